// Where the grid and the problems list sit in the editor's window: the grid fills the client
// area; while there are problems to show, the list takes a strip below it.
#pragma once

#include "Geometry.h"

namespace tavrel {

struct EditorPanes {
    desktop::Rect grid;
    desktop::Rect problems;  // empty while the list is not shown
};

// `lineHeight`: the height of one line of the list, in pixels. The strip holds 4 to 10 lines, a
// third of the window when that lies between, and never more than half of it.
EditorPanes LayOutPanes(const desktop::Rect& client, bool problemsShown, int lineHeight);

}  // namespace tavrel
