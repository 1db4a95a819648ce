// Rectangles and dialog units between the desktop base and Qt.
#pragma once

#include <QFont>
#include <QRect>

#include "DialogUnits.h"
#include "Geometry.h"

namespace desktop {

inline QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

inline Rect FromQRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The dialog units of a font, measured with Qt's metrics.
DialogUnits QtDialogUnits(const QFont& font);

}  // namespace desktop
