/*
 * Converts dialog units to pixels by scaling with the font's base units and rounding to the
 * nearest pixel.
 */
#include "DialogUnits.h"

#include <cmath>

namespace desktop {

int DialogUnits::X(int units) const {
    // With baseX 7, 10 units give lround(17.5), which is 18 pixels.
    return static_cast<int>(std::lround(units * baseX_ / 4.0));
}

int DialogUnits::Y(int units) const {
    return static_cast<int>(std::lround(units * baseY_ / 8.0));
}

Rect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    return {X(x), Y(y), X(x + width), Y(y + height)};
}

}  // namespace desktop
