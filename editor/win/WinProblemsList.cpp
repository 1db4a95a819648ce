/*
 * Backs the problems list view with a flat array of texts, three per problem, which Show rebuilds
 * and the list view's display notifications read from. Clicks and Enter report the chosen line's
 * index to the editor window. Attach must come first, because the other methods work through the
 * list view it wraps.
 */
#include "WinProblemsList.h"

#include "EditorWindow.h"
#include "WinText.h"

namespace tavrel {

void WinProblemsList::Attach(HWND list) {
    list_ = desktop::ListView(list);
    list_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    list_.InsertColumn(0, L"Where", 160);
    list_.InsertColumn(1, L"Check", 100);
    list_.InsertColumn(2, L"Problem", 400);
}

namespace {

constexpr int kColumns = 3;

}  // namespace

void WinProblemsList::Show(const std::vector<ProblemLine>& problems) {
    cells_.clear();
    cells_.reserve(problems.size() * kColumns);
    for (const ProblemLine& line : problems) {
        cells_.push_back(desktop::WideFromUtf8(line.where));
        cells_.push_back(desktop::WideFromUtf8(line.kind));
        cells_.push_back(desktop::WideFromUtf8(line.text));
    }
    list_.SelectOnly(-1);
    // The list is virtual: only the row count is set here, and the texts are asked for later
    // through LVN_GETDISPINFOW.
    list_.SetVirtualRowCount(static_cast<int>(problems.size()), false);
    InvalidateRect(list_.Handle(), nullptr, TRUE);
    shown_ = !problems.empty();
    list_.Show(shown_);
}

int WinProblemsList::LineHeight() const {
    const int height = list_.RowHeight();
    // When the list gives no row height (zero or less), the height is measured from its font
    // instead: the text height plus 3 pixels.
    if (height > 0) return height;
    HDC dc = GetDC(list_.Handle());
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(list_.Send(WM_GETFONT)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(list_.Handle(), dc);
    return static_cast<int>(metrics.tmHeight) + 3;
}

LRESULT WinProblemsList::OnNotify(const NMHDR& header) {
    switch (header.code) {
        case LVN_GETDISPINFOW: {
            LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(header)).item;
            const std::size_t at = static_cast<std::size_t>(item.iItem) * kColumns +
                                   static_cast<std::size_t>(item.iSubItem);
            if ((item.mask & LVIF_TEXT) && item.iItem >= 0 && item.iSubItem >= 0 &&
                item.iSubItem < kColumns && at < cells_.size() && item.cchTextMax > 0) {
                lstrcpynW(item.pszText, cells_[at].c_str(), item.cchTextMax);
            }
            return 0;
        }
        case NM_CLICK:
        case LVN_ITEMACTIVATE: {
            const int index = reinterpret_cast<const NMITEMACTIVATE&>(header).iItem;
            if (index >= 0) editor_.OnProblemChosen(index);
            return 0;
        }
        default:
            return 0;
    }
}

void WinProblemsList::ChooseSelected() {
    const int index = static_cast<int>(
        list_.Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    if (index >= 0) editor_.OnProblemChosen(index);
}

}  // namespace tavrel
