#include "dmath.h"

#include <cmath>

namespace songgen::dm {

namespace {

// sin on [-π/4, π/4] and cos on the same range, Taylor series to well below one ulp of audio.
double sinKernel(double x) {
    const double x2 = x * x;
    double term = x, sum = x;
    for (int k = 1; k <= 10; ++k) {
        term = -term * x2 / static_cast<double>((2 * k) * (2 * k + 1));
        sum += term;
    }
    return sum;
}

double cosKernel(double x) {
    const double x2 = x * x;
    double term = 1.0, sum = 1.0;
    for (int k = 1; k <= 10; ++k) {
        term = -term * x2 / static_cast<double>((2 * k - 1) * (2 * k));
        sum += term;
    }
    return sum;
}

} // namespace

double floor(double x) {
    // std::floor is exact on every IEEE implementation; kept here so callers use one namespace.
    return std::floor(x);
}

double round(double x) {
    return std::floor(x + 0.5);
}
double abs(double x) {
    return x < 0 ? -x : x;
}

double sin(double x) {
    const double quarter = pi / 2;
    const double n = round(x / quarter);
    const double r = x - n * quarter;
    const long q = static_cast<long>(n) & 3;
    switch (q) {
    case 0: return sinKernel(r);
    case 1: return cosKernel(r);
    case 2: return -sinKernel(r);
    default: return -cosKernel(r);
    }
}

double cos(double x) {
    return sin(x + pi / 2);
}

double exp(double x) {
    if (x < -700) return 0.0;
    if (x > 700) x = 700;
    const double k = round(x / ln2);
    const double r = x - k * ln2;
    double term = 1.0, sum = 1.0;
    for (int i = 1; i <= 16; ++i) {
        term = term * r / i;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double log(double x) {
    int e = 0;
    const double m = std::frexp(x, &e); // x = m·2^e, m in [0.5, 1)
    // log(m) = 2·atanh((m − 1)/(m + 1)), a fast series for m near 1.
    const double y = (m - 1.0) / (m + 1.0);
    const double y2 = y * y;
    double term = y, sum = 0.0;
    for (int k = 0; k < 40; ++k) {
        sum += term / (2 * k + 1);
        term *= y2;
    }
    return 2.0 * sum + e * ln2;
}

double pow2(double x) {
    return exp(x * ln2);
}
double log2(double x) {
    return log(x) / ln2;
}
double pow(double x, double y) {
    return exp(y * log(x));
}

double tanh(double x) {
    if (x > 20) return 1.0;
    if (x < -20) return -1.0;
    const double e = exp(2 * x);
    return (e - 1) / (e + 1);
}

} // namespace songgen::dm
