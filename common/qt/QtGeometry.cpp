/*
 * Measures a font's dialog base units with Qt: the advance of the 52 letters gives the width, the
 * metrics' height gives the height.
 */
#include "QtGeometry.h"

#include <QFontMetrics>

namespace desktop {

DialogUnits QtDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return DialogUnits(DialogUnits::BaseXFromLetters(letters), metrics.height());
}

}  // namespace desktop
