#pragma once
// Elementary functions built from +, −, ×, ÷ and exact scaling only, so that every sample songgen
// computes comes out bit for bit the same whatever compiler or maths library builds it.
namespace songgen::dm {

inline constexpr double pi = 3.14159265358979323846;
inline constexpr double twoPi = 6.28318530717958647692;
inline constexpr double ln2 = 0.69314718055994530942;

double sin(double x);
double cos(double x);
double exp(double x);
double log(double x); // x > 0
double pow2(double x);
double pow(double x, double y); // x > 0
double log2(double x);
double tanh(double x);
double floor(double x);
double round(double x);
double abs(double x);

} // namespace songgen::dm
