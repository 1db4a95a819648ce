// The single-line box laid over one cell of the grid while it is edited: an EDIT control made a
// child of the list view, so that it lives in the grid's coordinates. It keeps its selection
// visible, scrolls its text sideways, and lets in only what a cell of the game's files can hold
// (CellInput): a comma or a line break is left out with a note. Enter and Escape are the
// window's; the editor's logic hears of keys first and of the focus leaving. Texts go in and come
// out as the table's Windows-1252 bytes.
//
// An edit control takes seconds for each change of a text of millions of characters (and minutes
// for a cell of 50 MB): a cell longer than kLongestEditable is shown in part, read-only, and kept
// exactly as it is.
#pragma once

#include <optional>
#include <string>

#include "CellInput.h"
#include "WinControls.h"
#include "WinDialog.h"

namespace desktop {
class Timings;
class WinNote;
}

namespace tavrel {

class EditorWindow;

// What the box is to hold after it held `accepted` and now holds `text` with its caret at `caret`
// (CellInput, in the box's own UTF-16).
struct BoxText {
    std::wstring text;
    std::size_t caret;
    bool refused;  // a comma or a line break was left out
};
BoxText FilterBoxText(std::wstring_view accepted, std::wstring_view text, std::size_t caret);

class WinCellEditor : public desktop::WinSubclass {
public:
    static constexpr std::size_t kLongestEditable = 65536;

    WinCellEditor(EditorWindow& editor, desktop::Timings& timings, desktop::WinNote& note);

    // Takes over the edit control and makes it a child of the grid's list view.
    void Attach(HWND edit, HWND grid);
    HWND Handle() const { return box_.Handle(); }
    void Stop() { stopped_ = true; }

    // Shows the cell's text over `rect` (grid coordinates) with all of it selected, so that the
    // first character typed replaces it. Rows start below the grid's header (`rowsTop`): the part
    // of a box above it is not drawn, as the cells under the header are not.
    void Open(const desktop::Rect& rect, int rowsTop, const std::string& cellText);
    void MoveTo(const desktop::Rect& rect, int rowsTop);
    void Close();
    bool IsOpen() const { return box_.Visible(); }
    // The text the cell is to hold.
    std::string CellText() const;
    // Puts a text in without it counting as the user's typing.
    void SetCellText(const std::string& cellText);
    // Types one character from the grid's keys, in place of the whole text while the user has not
    // touched the box since it opened.
    void Type(wchar_t character);
    void Focus() { box_.Focus(); }

    // The box's text changed (EN_CHANGE, which reaches the window): what no cell can hold goes.
    void OnTextChanged();

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
    void SetText(const std::wstring& text);
    void ShowNote(const char* text);
    void Place(const desktop::Rect& rect, int rowsTop, UINT flags);

    EditorWindow& editor_;
    desktop::Timings& timings_;
    desktop::WinNote& note_;
    desktop::EditBox box_;
    HWND grid_ = nullptr;
    std::wstring accepted_;     // the text as last let in
    std::optional<std::string> longText_;  // a cell too long to edit, kept as it is
    bool settingText_ = false;  // a text put in by the program, not typed
    bool untouched_ = false;    // no key, click or edit of the user's since Open
    bool swallowChar_ = false;  // the last key was the window's: its character is not the box's
    bool stopped_ = false;
};

}  // namespace tavrel
