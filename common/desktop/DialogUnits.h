// Dialog units: the programs' window layouts are given in units of the window font's average
// character (a quarter of its width, an eighth of its height), so that controls keep their
// proportions whatever font the desktop gives the window. Each toolkit measures its font's base
// units; the conversion is the same everywhere.
#pragma once

#include "Geometry.h"

namespace desktop {

class DialogUnits {
public:
    // baseX: the font's average character width, as (width of "A..Za..z" / 26 + 1) / 2;
    // baseY: the font's height.
    DialogUnits(int baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}

    // A rectangle given as x, y, width and height in dialog units, in pixels; its edges are
    // converted one by one, so that neighbouring controls keep their gaps.
    Rect ToPixels(int x, int y, int width, int height) const;
    int X(int units) const;
    int Y(int units) const;
    int BaseX() const { return baseX_; }
    int BaseY() const { return baseY_; }

    // The base width from the advance of the 52 letters "A..Za..z" together.
    static int BaseXFromLetters(int lettersWidth) { return (lettersWidth / 26 + 1) / 2; }

private:
    int baseX_;
    int baseY_;
};

}  // namespace desktop
