// The editor's commands in one table: the menus of both front-ends are built from it, the grid's
// keys are looked up in it, and the tests walk it.
#pragma once

#include <span>

#include "Keys.h"

namespace tavrel {

// Menu command ids.
enum Command {
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 32773,
    ID_FILE_RECENT_FIRST = 57616,  // the recent tables, one id each, four in all
    ID_FILE_RECENT_LAST = 57619,
    ID_APP_EXIT = 57602,
    ID_APP_ABOUT = 32776,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_INSERT_ROW = 32778,
    ID_DELETE_ROW = 32779,
    ID_UNDO_DELETE_ROW = 32783,
    ID_COPY_ROW = 32780,
    ID_PASTE_ROW = 32781,
    ID_CUT_ROW = 32784,
    ID_IMPORT_UNITLOCS = 32777,
    ID_FIND = 57636,
    ID_FIND_AGAIN = 32790,
    ID_REPLACE = 57637,
    ID_GO_TO_ROW = 32791,
    ID_CHECK_TABLE = 32792,
};

// One menu item: a command, or a separator (id 0).
struct CommandItem {
    const char* menu;  // the menu it is in, "&File" or "&Edit"
    int id;
    const char* text;  // as the menu shows it; the shortcut after the tab is shown only
    Key key;           // the key that runs it, OTHER for none
    char letter;       // for a LETTER key, the letter
    bool ctrl;         // the key counts only with Ctrl held; other modifiers are not examined
    bool fromEditor;   // the key runs it also while the cell editor has the focus
};

std::span<const CommandItem> CommandTable();

// The command a key pressed on the grid runs, 0 for none. Delete is one of them; the grid takes
// it for itself while a cell is being edited. Ctrl+Shift+Z is Redo.
int CommandForKey(const KeyPress& key);
// The command a key pressed in the cell editor runs, 0 for none (the box's own keys).
int EditorCommandForKey(const KeyPress& key);

}  // namespace tavrel
