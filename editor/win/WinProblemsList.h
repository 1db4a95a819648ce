// The problems of the last Check Table on the Windows API: a list view below the grid, one line a
// problem (where, which check, what is wrong), asked for as it paints them (there may be ten
// thousand). Choosing a line (a click, or Enter) is reported to the editor's logic, which shows
// the cell.
#pragma once

#include <string>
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
    // Enter on the list: its selected line is chosen.
    void ChooseSelected();

private:
    EditorWindow& editor_;
    desktop::ListView list_;
    std::vector<std::wstring> cells_;  // three a line: where, which check, what is wrong
    bool shown_ = false;
};

}  // namespace tavrel
