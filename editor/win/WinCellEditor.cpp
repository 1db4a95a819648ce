/*
 * Keeps a Windows edit box over the grid as the cell editor: Open loads a cell's text and shows
 * the box at the cell, and every change made in the box passes through the shared cell-input
 * filter, which undoes refused input and shows a note. Cells longer than kLongestEditable are held
 * aside and shown cut short and read-only. Enter, Escape and keys the editor claims go to the
 * EditorWindow, and focus moving anywhere but the grid tells it the focus left.
 */
#include "WinCellEditor.h"

#include <algorithm>

#include "EditorWindow.h"
#include "WinKeys.h"
#include "WinNote.h"
#include "WinProgram.h"
#include "WinText.h"

namespace tavrel {
namespace {

// What the box shows of a cell too long to edit.
constexpr std::size_t kShownOfLong = 4096;
constexpr const char* kLongCellNote =
    "This cell is too long to edit here; it is kept as it is (Delete empties it).";

}  // namespace

BoxText FilterBoxText(std::wstring_view accepted, std::wstring_view text, std::size_t caret) {
    // The wide text is copied unit by unit into UTF-16 strings, as the filter takes them; on
    // Windows both use 16-bit units.
    const std::u16string before(accepted.begin(), accepted.end());
    const std::u16string after(text.begin(), text.end());
    const CellInput filtered = FilterCellInput(before, after, caret);
    return {std::wstring(filtered.text.begin(), filtered.text.end()), filtered.caret,
            filtered.refused};
}

WinCellEditor::WinCellEditor(EditorWindow& editor, desktop::Timings& timings,
                             desktop::WinNote& note)
    : editor_(editor), timings_(timings), note_(note) {}

void WinCellEditor::Attach(HWND edit, HWND grid) {
    box_ = desktop::EditBox(edit);
    grid_ = grid;
    // Parented to the grid, the box moves and is clipped with it.
    SetParent(edit, grid);
    box_.Unlimited();  // a cell may be far longer than a box's usual 32,767 characters
    WinSubclass::Attach(edit);
}

// The caret goes to the start of the selected text, so that a text longer than the box shows
// from its beginning.
void WinCellEditor::Open(const desktop::Rect& rect, int rowsTop, const std::string& cellText) {
    SetCellText(cellText);
    box_.SetSelection(accepted_.size(), 0);
    box_.ScrollCaret();
    // While untouched, focus or the first typed character selects all, so that typing replaces the
    // cell instead of adding to it.
    untouched_ = true;
    Place(rect, rowsTop, SWP_SHOWWINDOW);
    RedrawWindow(box_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    if (longText_) ShowNote(kLongCellNote);
}

std::string WinCellEditor::CellText() const {
    return longText_ ? *longText_ : desktop::Cp1252FromWide(box_.Text());
}

void WinCellEditor::SetCellText(const std::string& cellText) {
    // A cell that is too long is kept whole in longText_, and only its first 4,096 characters are
    // shown, read-only, so CellText still returns it unchanged.
    if (cellText.size() > kLongestEditable) {
        longText_ = cellText;
        SetText(desktop::WideFromCp1252(std::string_view(cellText).substr(0, kShownOfLong)));
    } else {
        longText_.reset();
        SetText(desktop::WideFromCp1252(cellText));
    }
    box_.SetReadOnly(longText_.has_value());
}

void WinCellEditor::MoveTo(const desktop::Rect& rect, int rowsTop) {
    Place(rect, rowsTop, 0);
}

void WinCellEditor::Place(const desktop::Rect& rect, int rowsTop, UINT flags) {
    // The part of the cell above rowsTop is cut off by a window region. For example, rect.top 30,
    // height 20 and rowsTop 40 give hidden 10, so y 10 to 20 shows; a null region shows all of it.
    const int hidden = std::clamp(rowsTop - rect.top, 0, rect.Height());
    SetWindowRgn(box_.Handle(),
                 hidden > 0 ? CreateRectRgn(0, hidden, rect.Width(), rect.Height()) : nullptr,
                 FALSE);
    SetWindowPos(box_.Handle(), HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(),
                 flags | SWP_NOACTIVATE);
}

// The keys go back to the grid, unless the focus is leaving the pair for another window.
void WinCellEditor::Close() {
    note_.Hide();
    if (box_.HasFocus()) SetFocus(grid_);
    box_.Show(false);
}

void WinCellEditor::SetText(const std::wstring& text) {
    accepted_ = text;
    // The flag stops OnTextChanged from treating this change as the user's and filtering it again.
    settingText_ = true;
    box_.SetText(text);
    settingText_ = false;
}

void WinCellEditor::Type(wchar_t character) {
    box_.Focus();
    // A long cell takes no typing; the note says why.
    if (longText_) {
        ShowNote(kLongCellNote);
        return;
    }
    if (untouched_) box_.SelectAll();
    untouched_ = false;
    box_.ReplaceSelection(std::wstring(1, character));
}

void WinCellEditor::OnTextChanged() {
    if (settingText_) return;
    untouched_ = false;
    const std::wstring text = box_.Text();
    if (text == accepted_) return;
    const BoxText filtered = FilterBoxText(accepted_, text, box_.Caret());
    // The box is rewritten only when the filter changed the text, and the caret goes where the
    // filter says, so plain typing keeps the box's own caret.
    if (filtered.text != text) {
        SetText(filtered.text);
        box_.SetSelection(filtered.caret, filtered.caret);
    }
    accepted_ = filtered.text;
    if (filtered.refused) ShowNote(kCellRefusedNote);
}

void WinCellEditor::ShowNote(const char* text) {
    RECT box;
    GetWindowRect(box_.Handle(), &box);
    note_.Show(box_.Handle(), desktop::WideFromUtf8(text), {box.left + 8, box.bottom});
}

LRESULT WinCellEditor::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            return OnKeyDown(wParam, lParam);
        case WM_CHAR:
            // Enter, Escape and keys the editor took set swallowChar_ in OnKeyDown, so the
            // character message that follows them never reaches the box.
            if (swallowChar_) {
                swallowChar_ = false;
                return 0;
            }
            untouched_ = false;
            return Default(message, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
            note_.Notice(message, lParam);
            if (message == WM_LBUTTONDOWN) untouched_ = false;  // the user places the caret
            return Default(message, wParam, lParam);
        case WM_SETFOCUS: {
            // Selecting all once the box has taken focus makes an untouched cell's text the target
            // of the first key.
            const LRESULT result = Default(message, wParam, lParam);
            if (untouched_) box_.SelectAll();
            return result;
        }
        case WM_KILLFOCUS:
            return OnKillFocus(wParam, lParam);
        case WM_PAINT: {
            const LRESULT result = Default(message, wParam, lParam);
            timings_.Painted();
            return result;
        }
        default:
            return Default(message, wParam, lParam);
    }
}

// Enter and Escape are the window's (they reach it as its default and cancel actions when the
// dialog's keyboard handling runs; here when it does not); the window's own commands are the
// window's; every other key is the box's.
LRESULT WinCellEditor::OnKeyDown(WPARAM wParam, LPARAM lParam) {
    timings_.InputArrived("editor key");
    note_.Notice(WM_KEYDOWN, lParam);
    swallowChar_ = false;
    if (stopped_) return Default(WM_KEYDOWN, wParam, lParam);
    if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        swallowChar_ = true;
        if (wParam == VK_RETURN) {
            editor_.OnDefaultAction();
        } else {
            editor_.OnCancelAction();
        }
        return 0;
    }
    // A key the editor handles is not also given to the box.
    if (editor_.OnEditorKey(TranslateKey(wParam, lParam, CtrlHeld(), ShiftHeld()))) {
        swallowChar_ = true;
        return 0;
    }
    return Default(WM_KEYDOWN, wParam, lParam);
}

LRESULT WinCellEditor::OnKillFocus(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = Default(WM_KILLFOCUS, wParam, lParam);
    // Focus moving into the grid keeps the pair active, so the editor hears of it only when focus
    // goes to another window.
    if (!stopped_ && reinterpret_cast<HWND>(wParam) != grid_) editor_.OnFocusLeft();
    return result;
}

}  // namespace tavrel
