// What the grid draws: the cells' texts as the list view asks for them, the tips of cells too
// narrow for their text, and the rows the editor's logic holds selected.
#include <algorithm>

#include "Cp1252.h"
#include "EditorWindow.h"
#include "WinGridView.h"
#include "WinText.h"

namespace tavrel {
namespace {

// Cells with a problem of the last Check Table: a light red behind the text.
constexpr COLORREF kProblemTint = RGB(0xFF, 0xD8, 0xD0);

}  // namespace

LRESULT WinGridView::OnNotify(const NMHDR& header) {
    switch (header.code) {
        case LVN_GETDISPINFOW:
            FillText(*reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
            return 0;
        case NM_CUSTOMDRAW:
            return OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&header)));
        default:
            return 0;
    }
}

// The cell's text as far as the list's buffer holds it: each byte of the code page is one unit.
void WinGridView::FillText(NMLVDISPINFOW& info) const {
    LVITEMW& item = info.item;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
    const GridTable& table = editor_.Table();
    std::string_view text;
    if (item.iItem >= 0 && item.iItem < table.RowCount()) text = table.Cell(item.iItem, item.iSubItem);
    const std::size_t length =
        std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    for (std::size_t i = 0; i < length; ++i) {
        item.pszText[i] = static_cast<wchar_t>(base::Cp1252Char(static_cast<unsigned char>(text[i])));
    }
    item.pszText[length] = L'\0';
}

// A tip shows at most this many characters of a long cell.
constexpr std::size_t kTipCharacters = 1024;

std::wstring WinGridView::CellTipText(POINT cell, const desktop::Rect& rect) const {
    const std::wstring text = desktop::WideFromCp1252(
        editor_.Table().Cell(cell.x, cell.y).substr(0, kTipCharacters));
    HDC dc = GetDC(list_.Handle());
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(list_.Send(WM_GETFONT)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(list_.Handle(), dc);
    constexpr int kMargins = 12;  // the list's own space left and right of a cell's text
    return size.cx + kMargins <= rect.Width() ? std::wstring() : text;
}

// Under the cell, where the mouse rests.
void WinGridView::ShowCellTip(POINT at) {
    const POINT cell = list_.CellAt(at);
    const std::optional<desktop::Rect> rect = list_.CellRect(cell.x, cell.y);
    if (!rect || rect->top < RowsTop()) return;
    const std::wstring text = CellTipText(cell, *rect);
    if (text.empty()) return;
    POINT corner{rect->left, rect->bottom + 2};
    ClientToScreen(list_.Handle(), &corner);
    cellTip_.Show(list_.Handle(), text, corner);
}

void WinGridView::HideCellTip() {
    cellTip_.Hide();
}

// Rows are drawn selected as the editor's logic holds them; the list's own selection and focus
// marks are left out. Cells with problems are tinted while the problems list is up.
LRESULT WinGridView::OnCustomDraw(NMLVCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
            const int row = static_cast<int>(draw.nmcd.dwItemSpec);
            draw.nmcd.uItemState &= ~(CDIS_SELECTED | CDIS_FOCUS);
            if (editor_.IsRowSelected(row)) {
                draw.clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
                draw.clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
            } else {
                draw.clrText = GetSysColor(COLOR_WINDOWTEXT);
                draw.clrTextBk = (draw.nmcd.dwDrawStage & CDDS_SUBITEM) &&
                                         editor_.CellHasProblem(row, draw.iSubItem)
                                     ? kProblemTint
                                     : GetSysColor(COLOR_WINDOW);
            }
            const bool perCell = tinted_ && !(draw.nmcd.dwDrawStage & CDDS_SUBITEM);
            return CDRF_NEWFONT | (perCell ? CDRF_NOTIFYSUBITEMDRAW : 0);
        }
        default:
            return CDRF_DODEFAULT;
    }
}

}  // namespace tavrel
