// The window as a whole: set-up, the menu's dispatch, the window's place, closing.
#include "EditorWindow.h"

#include <algorithm>
#include <cstdint>

#include "DisplayText.h"
#include "FileLayer.h"

namespace tavrel {
namespace {

constexpr const char* kChangedReloadText =
    " has been changed by another program. Reload it? (The table shown here has no changes of "
    "its own.)";
constexpr const char* kChangedKeptText =
    " has been changed by another program. The table shown here has changes that are not "
    "saved, so it is left as it is; a save will ask before it overwrites the file.";

constexpr const char* kOptions = "Options";
constexpr int kPositionColumnWidth = 110;

// A stored rectangle is used only when it is not empty, no larger than the screens together and
// overlapping them: any other (a hand-edited or damaged "Tavrel.ini") would put the window where
// no one can see or reach it. When the window system tells no screens, only emptiness counts.
bool ScreenCanShow(const Rect& desktop, std::int64_t left, std::int64_t top, std::int64_t right,
                   std::int64_t bottom) {
    if (right <= left || bottom <= top) return false;
    if (desktop.Empty()) return true;
    if (right - left > desktop.Width() || bottom - top > desktop.Height()) return false;
    return left < desktop.right && right > desktop.left && top < desktop.bottom &&
           bottom > desktop.top;
}

// A path as a menu item shows it: "&" stands for itself, not for the access key.
std::string MenuText(const std::string& path) {
    std::string text;
    for (const char c : desktop::DisplayText(path)) {
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

}  // namespace

EditorWindow::EditorWindow(Platform& platformServices, EditorView& editorView,
                           EditorSetup editorSetup)
    : platform(platformServices), view(editorView), setup(std::move(editorSetup)) {
    // The column shown before a table is loaded; the window hears of changes only after it.
    document.Reset([](GridTable& t) { t.InsertColumn(0, "Position", kPositionColumnWidth); });
    document.AddListener(this);
}

EditorWindow::~EditorWindow() {
    document.RemoveListener(this);
}

void EditorWindow::OnCommand(int id) {
    const BusyScope scope(busy);
    if (id >= ID_FILE_RECENT_FIRST && id <= ID_FILE_RECENT_LAST) {
        OpenRecent(id - ID_FILE_RECENT_FIRST);
        return;
    }
    switch (id) {
        case ID_EDIT_UNDO:
            Undo();
            break;
        case ID_EDIT_REDO:
            Redo();
            break;
        case ID_REPLACE:
            Replace();
            break;
        case ID_GO_TO_ROW:
            GoToRow();
            break;
        case ID_CHECK_TABLE:
            CheckTable();
            break;
        case ID_FILE_OPEN:
            OpenFile();
            break;
        case ID_FILE_SAVE:
            SaveTable();
            break;
        case ID_FILE_SAVE_AS:
            SaveFileAs();
            break;
        case ID_APP_EXIT:
            if (CloseEditor()) view.EndWindow();
            break;
        case ID_APP_ABOUT:
            view.ShowAbout();
            break;
        case ID_INSERT_ROW:
            InsertBlankRow();
            break;
        case ID_DELETE_ROW:
            DeleteRow();
            break;
        case ID_UNDO_DELETE_ROW:
            UndoDeleteRow();
            break;
        case ID_COPY_ROW:
            CopyRow();
            break;
        case ID_PASTE_ROW:
            PasteRow();
            break;
        case ID_CUT_ROW:
            CutRow();
            break;
        case ID_IMPORT_UNITLOCS:
            ImportUnitLocations();
            break;
        case ID_FIND:
            Find();
            break;
        case ID_FIND_AGAIN:
            FindAgain();
            break;
        default:
            break;
    }
}

// Undo and Redo name the step they would take; the recent tables follow Save As.
std::vector<Menu> EditorWindow::Menus() const {
    const TableHistory& history = document.History();
    std::vector<Menu> menus;
    for (const CommandItem& item : CommandTable()) {
        if (menus.empty() || menus.back().title != item.menu) menus.push_back({item.menu, {}});
        std::vector<MenuItem>& items = menus.back().items;
        if (item.id == ID_EDIT_UNDO || item.id == ID_EDIT_REDO) {
            const bool undo = item.id == ID_EDIT_UNDO;
            const TableStep* step = undo ? history.NextUndo() : history.NextRedo();
            std::string text = undo ? "&Undo" : "&Redo";
            if (step) text += " " + std::string(step->Name());
            items.push_back({item.id, text + (undo ? "\tCtrl+Z" : "\tCtrl+Y")});
            continue;
        }
        items.push_back({item.id, item.text});
        if (item.id == ID_FILE_SAVE_AS && !recentFiles.empty()) {
            items.push_back({0, ""});
            for (std::size_t i = 0; i < recentFiles.size(); ++i) {
                items.push_back({ID_FILE_RECENT_FIRST + static_cast<int>(i),
                                 "&" + std::to_string(i + 1) + " " + MenuText(recentFiles[i])});
            }
        }
    }
    return menus;
}

bool EditorWindow::OnEditorKey(const KeyPress& key) {
    const int command = EditorCommandForKey(key);
    if (command == 0) return false;
    OnCommand(command);
    return true;
}

// When the user comes back to the window, a table another program wrote meanwhile is offered
// for reloading, or, with changes of its own here, the user is told once.
void EditorWindow::OnWindowActivated() {
    if (busy || stampPath.empty()) return;
    const FileStamp now = StampOf(stampPath);
    if (now == stamp || now == toldStamp) return;
    toldStamp = now;  // asked once, whatever the answer
    if (!now.exists) return;  // a removed file is written again by the next save
    const BusyScope scope(busy);
    const std::string path = desktop::DisplayText(stampPath);
    if (!document.Modified()) {
        if (Message(path + kChangedReloadText, Platform::Buttons::YES_NO) ==
            Platform::Answer::YES) {
            LoadTable(stampPath);
        }
        return;
    }
    Message(path + kChangedKeptText);
}

void EditorWindow::Start() {
    RestoreRectangle();
    ReadRecentFiles();
    const std::string lastOpen =
        platform.ReadProfileString(setup.iniPath, kOptions, "lastopen", "", 1023);
    if (FileExists(setup.filePath)) {
        LoadTable(setup.filePath);
    } else if (FileExists(lastOpen)) {
        LoadTable(lastOpen);
    }
    view.FocusGrid();
}

void EditorWindow::RestoreRectangle() {
    const std::string& ini = setup.iniPath;
    const std::int64_t left = platform.ReadProfileInt(ini, kOptions, "left", 0);
    const std::int64_t top = platform.ReadProfileInt(ini, kOptions, "top", 0);
    const std::int64_t right = platform.ReadProfileInt(ini, kOptions, "right", 0);
    const std::int64_t bottom = platform.ReadProfileInt(ini, kOptions, "bottom", 0);
    if (ScreenCanShow(view.DesktopArea(), left, top, right, bottom)) {
        view.PlaceWindow({static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                          static_cast<int>(bottom)});
    }
}

// The outer rectangle, frame included; a maximized or minimized window keeps its normal one.
void EditorWindow::StoreRectangle() {
    const Rect outer = view.OuterRect();
    const std::string& ini = setup.iniPath;
    platform.WriteProfileString(ini, kOptions, "left", std::to_string(outer.left));
    platform.WriteProfileString(ini, kOptions, "top", std::to_string(outer.top));
    platform.WriteProfileString(ini, kOptions, "right", std::to_string(outer.right));
    platform.WriteProfileString(ini, kOptions, "bottom", std::to_string(outer.bottom));
}

bool EditorWindow::CloseEditor() {
    CommitEdit();
    if (!SaveChangesFirst()) return false;
    StoreRectangle();
    return true;
}

Platform::Answer EditorWindow::Message(const std::string& text, Platform::Buttons buttons,
                                       Platform::Icon icon) {
    return platform.ShowMessage(setup.caption, text, buttons, icon);
}

void EditorWindow::AfterRowsInserted(int first, int last) {
    const int count = last - first + 1;
    selection.RowsInserted(first, count);
    if (focusRow >= first) focusRow += count;
    if (anchorRow >= first) anchorRow += count;
    MoveProblemRows([first, count](int row) { return row >= first ? row + count : row; });
}

void EditorWindow::AfterRowsRemoved(int first, int last) {
    selection.RowsRemoved(first, last);
    const int count = last - first + 1;
    const auto follow = [&](int& row) {
        if (row > last) {
            row -= count;
        } else if (row >= first) {
            row = std::min(first, document.Table().RowCount() - 1);
        }
    };
    follow(focusRow);
    follow(anchorRow);
    MoveProblemRows([first, last, count](int row) {
        return row > last ? row - count : row >= first ? -1 : row;
    });
}

// Rows removed at many places come bottom first, each where it stood before any went; rows
// inserted at many places come top first, each where it stands now. The selection follows in
// one pass.
void EditorWindow::AfterManyRowEdits(const std::vector<RowEdit>& edits) {
    std::vector<RowSelection::Run> runs;
    runs.reserve(edits.size());
    const bool inserted = !edits.empty() && edits.front().inserted;
    for (const RowEdit& edit : edits)
        runs.push_back({edit.first, edit.count});
    if (inserted) {
        selection.RunsInserted(runs);
        for (int* row : {&focusRow, &anchorRow}) {
            if (*row >= 0) *row = RowSelection::RowAfterInserting(runs, *row);
        }
        // Each run's place as a row of the old table, and the rows inserted before it.
        std::vector<int> from, before;
        int sum = 0;
        for (const RowSelection::Run& run : runs) {
            from.push_back(run.first - sum);
            before.push_back(sum);
            sum += run.count;
        }
        MoveProblemRows([&](int row) {
            const auto k = std::upper_bound(from.begin(), from.end(), row) - from.begin();
            return k == 0 ? row : row + before[k - 1] + runs[k - 1].count;
        });
        return;
    }
    std::reverse(runs.begin(), runs.end());
    selection.RunsRemoved(runs);
    std::vector<int> starts, removedBefore;
    int sum = 0;
    for (const RowSelection::Run& run : runs) {
        starts.push_back(run.first);
        removedBefore.push_back(sum);
        sum += run.count;
    }
    MoveProblemRows([&](int row) {
        const auto k = std::upper_bound(starts.begin(), starts.end(), row) - starts.begin();
        if (k == 0) return row;
        const RowSelection::Run& run = runs[static_cast<std::size_t>(k - 1)];
        if (row < run.first + run.count) return -1;
        return row - removedBefore[static_cast<std::size_t>(k - 1)] - run.count;
    });
    const int last = document.Table().RowCount() - 1;
    for (int* row : {&focusRow, &anchorRow}) {
        if (*row >= 0) *row = std::min(RowSelection::RowAfterRemoving(runs, *row), last);
    }
}

void EditorWindow::AfterReset() {
    selection.Clear();
    focusRow = anchorRow = -1;
}

// Undo and Redo name another step now.
void EditorWindow::HistoryChanged() {
    view.MenusChanged();
}

}  // namespace tavrel
