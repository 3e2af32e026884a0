// Form1's place and client size. Forms measure in twips, 1/1440 of an inch, so the size in pixels
// follows the screen's resolution: at 96 dots per inch 15 twips make one pixel.
#pragma once

struct FormGeometry {
    int left;
    int top;
    int clientWidth;
    int clientHeight;
};

inline constexpr FormGeometry form1Twips{5745, 3975, 4680, 3195};

// Rounded to the nearest pixel, as MulDiv does.
constexpr int twipsToPixels(int twips, int dotsPerInch) {
    return (twips * dotsPerInch + 720) / 1440;
}

constexpr FormGeometry toPixels(FormGeometry twips, int dotsPerInchX, int dotsPerInchY) {
    return {twipsToPixels(twips.left, dotsPerInchX), twipsToPixels(twips.top, dotsPerInchY),
            twipsToPixels(twips.clientWidth, dotsPerInchX),
            twipsToPixels(twips.clientHeight, dotsPerInchY)};
}

static_assert(toPixels(form1Twips, 96, 96).clientWidth == 312);
static_assert(toPixels(form1Twips, 96, 96).clientHeight == 213);
static_assert(toPixels(form1Twips, 96, 96).left == 383);
static_assert(toPixels(form1Twips, 96, 96).top == 265);
