// The problems of the last Check Table on the Windows API: a list view below the grid, one line a
// problem (where, which check, what is wrong). Choosing a line (a click, or Enter) is reported to
// the editor's logic, which shows the cell.
#pragma once

#include <vector>

#include "EditorView.h"
#include "WinControls.h"

namespace tavrel {

class EditorWindow;

class WinProblemsList {
public:
    explicit WinProblemsList(EditorWindow& editor) : editor_(editor) {}

    void Attach(HWND list);
    desktop::ListView& List() { return list_; }
    // Shows the lines; empty: none, and the list is hidden.
    void Show(const std::vector<ProblemLine>& problems);
    bool Shown() const { return shown_; }
    int LineHeight() const;
    // The list view's notifications, which reach the window.
    LRESULT OnNotify(const NMHDR& header);

private:
    EditorWindow& editor_;
    desktop::ListView list_;
    bool shown_ = false;
};

}  // namespace tavrel
