#include "dialog_units.h"

#include <QFontMetrics>

namespace {

// value × numerator / denominator, rounded to the nearest integer, as MulDiv does.
int scale(int value, int numerator, int denominator) {
    return static_cast<int>((static_cast<long long>(value) * numerator + denominator / 2) /
                            denominator);
}

} // namespace

// The average width is that of the 52 Latin letters, rounded as the dialog manager rounds it.
DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseWidth_ = (letters / 26 + 1) / 2;
    baseHeight_ = metrics.height();
}

QRect DialogUnits::toPixels(const QRect& units) const {
    return {scale(units.x(), baseWidth_, 4), scale(units.y(), baseHeight_, 8),
            scale(units.width(), baseWidth_, 4), scale(units.height(), baseHeight_, 8)};
}

QSize DialogUnits::toPixels(const QSize& units) const {
    return {scale(units.width(), baseWidth_, 4), scale(units.height(), baseHeight_, 8)};
}
