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

void WinProblemsList::Show(const std::vector<ProblemLine>& problems) {
    list_.SetRedraw(false);
    list_.Clear();
    for (const ProblemLine& line : problems) {
        const std::wstring cells[] = {desktop::WideFromUtf8(line.where),
                                      desktop::WideFromUtf8(line.kind),
                                      desktop::WideFromUtf8(line.text)};
        list_.AddRow(cells, 3);
    }
    list_.SetRedraw(true);
    shown_ = !problems.empty();
    list_.Show(shown_);
}

int WinProblemsList::LineHeight() const {
    const int height = list_.RowHeight();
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
    if (header.code == NM_CLICK || header.code == LVN_ITEMACTIVATE) {
        const int index = reinterpret_cast<const NMITEMACTIVATE&>(header).iItem;
        if (index >= 0) editor_.OnProblemChosen(index);
    }
    return 0;
}

}  // namespace tavrel
