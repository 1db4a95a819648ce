/*
 * kCommands lists every menu item in menu order, with separators between them. CommandTable hands
 * out this list. CommandForKey and EditorCommandForKey scan it from the top and return the id of
 * the first item whose key matches, or 0 when none does.
 */
#include "EditorCommands.h"

namespace tavrel {
namespace {

constexpr const char* kFile = "&File";
constexpr const char* kEdit = "&Edit";
constexpr Key kNone = Key::OTHER;
constexpr Key kLetter = Key::LETTER;

// The recent tables go between Save As and Exit (EditorWindow::Menus).
constexpr CommandItem kCommands[] = {
    {kFile, ID_FILE_OPEN, "&Open...\tCtrl+O", kLetter, 'O', true, true},
    {kFile, ID_FILE_SAVE, "&Save\tCtrl+S", kLetter, 'S', true, true},
    {kFile, ID_FILE_SAVE_AS, "Save &As...", kNone, 0, false, false},
    {kFile, 0, "", kNone, 0, false, false},
    {kFile, ID_APP_EXIT, "&Exit", kNone, 0, false, false},
    {kFile, 0, "", kNone, 0, false, false},
    {kFile, ID_APP_ABOUT, "A&bout...", kNone, 0, false, false},
    {kEdit, ID_EDIT_UNDO, "&Undo\tCtrl+Z", kLetter, 'Z', true, false},
    {kEdit, ID_EDIT_REDO, "&Redo\tCtrl+Y", kLetter, 'Y', true, false},
    {kEdit, 0, "", kNone, 0, false, false},
    {kEdit, ID_INSERT_ROW, "&Insert Blank Row\tInsert", Key::INSERT, 0, false, false},
    {kEdit, ID_DELETE_ROW, "&Delete Row\tDelete", Key::DELETE_KEY, 0, false, false},
    {kEdit, ID_UNDO_DELETE_ROW, "&Undo Delete Row", kNone, 0, false, false},
    {kEdit, 0, "", kNone, 0, false, false},
    {kEdit, ID_COPY_ROW, "&Copy Row\tCtrl+C", kLetter, 'C', true, false},
    {kEdit, ID_PASTE_ROW, "&Paste Row\tCtrl+V", kLetter, 'V', true, false},
    {kEdit, ID_CUT_ROW, "C&ut Row\tCtrl+X", kLetter, 'X', true, false},
    {kEdit, 0, "", kNone, 0, false, false},
    {kEdit, ID_IMPORT_UNITLOCS, "&Import Unitlocs.csv", kNone, 0, false, false},
    {kEdit, 0, "", kNone, 0, false, false},
    {kEdit, ID_FIND, "&Find\tCtrl+F", kLetter, 'F', true, false},
    {kEdit, ID_FIND_AGAIN, "Find A&gain\tF3", Key::F3, 0, false, false},
    {kEdit, ID_REPLACE, "R&eplace...\tCtrl+H", kLetter, 'H', true, true},
    {kEdit, ID_GO_TO_ROW, "Go to R&ow...\tCtrl+G", kLetter, 'G', true, true},
    {kEdit, 0, "", kNone, 0, false, false},
    {kEdit, ID_CHECK_TABLE, "Chec&k Table\tF7", Key::F7, 0, false, true},
};

bool Matches(const CommandItem& item, const KeyPress& key) {
    // Separators and items without a key never match.
    if (item.id == 0 || item.key == kNone || item.key != key.key) return false;
    // The letter is compared exactly, so key.character must hold the upper-case letter given in
    // the table.
    if (item.key == kLetter && item.letter != key.character) return false;
    // Ctrl is required only where the item asks for it. Extra modifiers are ignored, so
    // Ctrl+Insert still runs Insert Blank Row and Ctrl+Shift+S runs Save.
    return !item.ctrl || key.ctrl;
}

}  // namespace

std::span<const CommandItem> CommandTable() {
    return kCommands;
}

int CommandForKey(const KeyPress& key) {
    // This is tested before the scan because Shift is not examined, so the Ctrl+Z row would
    // otherwise match and run Undo.
    if (key.key == kLetter && key.character == 'Z' && key.ctrl && key.shift) return ID_EDIT_REDO;
    for (const CommandItem& item : kCommands) {
        if (Matches(item, key)) return item.id;
    }
    return 0;
}

int EditorCommandForKey(const KeyPress& key) {
    for (const CommandItem& item : kCommands) {
        // Only Open, Save, Replace, Go to Row and Check Table carry fromEditor. Ctrl+Z and
        // Ctrl+Shift+Z therefore give 0 here and stay with the box.
        if (item.fromEditor && Matches(item, key)) return item.id;
    }
    return 0;
}

}  // namespace tavrel
