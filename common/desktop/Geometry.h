// Rectangles of the windows' screens and grids, in pixels: left and top inclusive, right and
// bottom exclusive, as the platform's window rectangles are.
#pragma once

namespace desktop {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    // Grown by d pixels on every side (shrunk for negative d).
    Rect Grown(int d) const { return {left - d, top - d, right + d, bottom + d}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace desktop
