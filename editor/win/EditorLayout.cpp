/*
 * Splits the client area into the grid above and, only while problems are shown, a problems strip
 * along its bottom.
 */
#include "EditorLayout.h"

#include <algorithm>

namespace tavrel {

EditorPanes LayOutPanes(const desktop::Rect& client, bool problemsShown, int lineHeight) {
    EditorPanes panes{client, {}};
    if (!problemsShown) return panes;
    // A header line and a frame besides the lines.
    const int lines = std::clamp(client.Height() / 3 / std::max(1, lineHeight), 4, 10);
    const int height = std::min((lines + 1) * lineHeight + 4, client.Height() / 2);
    panes.grid.bottom = client.bottom - height;
    panes.problems = {client.left, panes.grid.bottom, client.right, client.bottom};
    return panes;
}

}  // namespace tavrel
