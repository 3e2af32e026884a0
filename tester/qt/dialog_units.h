// Dialog units: the measure of dialog templates. A horizontal unit is a quarter of the dialog
// font's average character width, a vertical unit an eighth of its height, so a dialog keeps its
// proportions whatever the font.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class DialogUnits {
  public:
    explicit DialogUnits(const QFont& font);

    QRect toPixels(const QRect& units) const;
    QSize toPixels(const QSize& units) const;

    int baseWidth() const { return baseWidth_; }
    int baseHeight() const { return baseHeight_; }

  private:
    int baseWidth_;  // average character width, pixels
    int baseHeight_; // character height, pixels
};
