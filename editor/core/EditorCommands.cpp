#include "EditorCommands.h"

namespace tavrel {
namespace {

constexpr const char* kFile = "&File";
constexpr const char* kEdit = "&Edit";

constexpr CommandItem kCommands[] = {
    {kFile, ID_FILE_OPEN, "&Open...", Key::OTHER, 0, false},
    {kFile, ID_FILE_SAVE, "&Save", Key::OTHER, 0, false},
    {kFile, ID_FILE_SAVE_AS, "Save &As...", Key::OTHER, 0, false},
    {kFile, 0, "", Key::OTHER, 0, false},
    {kFile, ID_APP_EXIT, "&Exit", Key::OTHER, 0, false},
    {kFile, 0, "", Key::OTHER, 0, false},
    {kFile, ID_APP_ABOUT, "A&bout...", Key::OTHER, 0, false},
    {kEdit, ID_INSERT_ROW, "&Insert Blank Row\tInsert", Key::INSERT, 0, false},
    {kEdit, ID_DELETE_ROW, "&Delete Row\tDelete", Key::DELETE_KEY, 0, false},
    {kEdit, ID_UNDO_DELETE_ROW, "&Undo Delete Row\tCtrl+Z", Key::LETTER, 'Z', true},
    {kEdit, 0, "", Key::OTHER, 0, false},
    {kEdit, ID_COPY_ROW, "&Copy Row\tCtrl+C", Key::LETTER, 'C', true},
    {kEdit, ID_PASTE_ROW, "&Paste Row\tCtrl+V", Key::LETTER, 'V', true},
    {kEdit, ID_CUT_ROW, "C&ut Row\tCtrl+X", Key::LETTER, 'X', true},
    {kEdit, 0, "", Key::OTHER, 0, false},
    {kEdit, ID_IMPORT_UNITLOCS, "&Import Unitlocs.csv", Key::OTHER, 0, false},
    {kEdit, 0, "", Key::OTHER, 0, false},
    {kEdit, ID_FIND, "&Find\tCtrl+F", Key::LETTER, 'F', true},
    {kEdit, ID_FIND_AGAIN, "Find A&gain\tF3", Key::F3, 0, false},
};

}  // namespace

std::span<const CommandItem> CommandTable() {
    return kCommands;
}

int CommandForKey(const KeyPress& key) {
    for (const CommandItem& item : kCommands) {
        if (item.id == 0 || item.key == Key::OTHER || item.key != key.key) continue;
        if (item.key == Key::LETTER && item.letter != key.character) continue;
        if (item.ctrl && !key.ctrl) continue;
        return item.id;
    }
    return 0;
}

}  // namespace tavrel
