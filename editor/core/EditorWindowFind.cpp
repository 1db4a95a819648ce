// Find and Find Again, Replace, and Go to Row: what they look for is the table library's; here
// is how they show what they found, and the dialogs' histories.
#include <algorithm>
#include <charconv>

#include "EditorWindow.h"
#include "FindText.h"
#include "ReplaceText.h"
#include "Status.h"
#include "TableSteps.h"

namespace tavrel {
namespace {

constexpr const char* kOptions = "Options";
constexpr std::size_t kMaxEntryChars = 1023;
constexpr const char* kNotFound = "String not found!";

std::string HistoryKey(const char* name, std::size_t i) {
    return name + std::to_string(i);
}

bool SplitsCell(const std::string& text) {
    return text.find_first_of(",\r\n") != std::string::npos;
}

}  // namespace

// The dialog is modal, and the focus it takes would commit an open edit; not every platform
// moves the focus, so the edit is committed here first.
void EditorWindow::Find() {
    CommitEdit();
    FindDialogRequest request;
    for (std::size_t i = 0; i < kFindHistorySize; ++i) {
        const std::string entry = platform.ReadProfileString(setup.iniPath, kOptions,
                                                             HistoryKey("find", i), "", kMaxEntryChars);
        if (entry.empty()) continue;
        if (i == 0) request.text = entry;
        request.entries.push_back(entry);
    }
    const std::vector<std::string> entries = request.entries;
    request.confirm = [this, entries](const std::string& text) {
        return ConfirmFind(entries, text);
    };
    const std::optional<std::string> text = view.RunFindDialog(request);
    if (!text) return;
    findText = *text;
    FindAgain();
}

// The dialog's OK: an empty text is refused with a message (the dialog stays); any other goes to
// the top of the history, which keeps ten texts at most.
bool EditorWindow::ConfirmFind(const std::vector<std::string>& entries, const std::string& text) {
    if (text.empty()) {
        Message("You need to type in or select a string.");
        return false;
    }
    const std::vector<std::string> updated = UpdatedFindHistory(entries, text);
    for (std::size_t k = 0; k < updated.size(); ++k)
        platform.WriteProfileString(setup.iniPath, kOptions, HistoryKey("find", k), updated[k]);
    return true;
}

CellPosition EditorWindow::SearchStart() const {
    if (editOpen) return {edit.editRow, edit.editColumn + 1};
    return {std::max(FirstSelectedRow(), 0), 0};
}

void EditorWindow::FindAgain() {
    const CellPosition start = SearchStart();
    CommitEdit();
    const CellPosition found = FindNextCell(document.Table(), findText, start.row, start.column);
    if (found.Found()) {
        ShowFoundCell(found.row, found.column);
    } else {
        Message("String not found!");
    }
}

// The found row becomes the only selected row and the editor opens over the cell, its text
// selected; the keyboard focus stays where it is.
void EditorWindow::ShowFoundCell(int row, int column) {
    CommitEdit();
    SetRowSelected(-1, false);
    view.EnsureRowVisible(row);
    ScrollCellIntoView(row, column);
    BeginEdit(row, column);
    SetRowSelected(row, true);
    focusRow = anchorRow = row;
}

// The cell's right edge to the grid's right edge when it lies beyond it (so a cell wider than
// the grid shows its end), else its left edge to the grid's left edge when it lies before it.
void EditorWindow::ScrollCellIntoView(int row, int column) {
    const std::optional<Rect> cell = view.CellRect(row, column);
    if (!cell) return;
    const Rect client = view.GridClientRect();
    if (cell->right > client.right) {
        view.ScrollHorizontally(cell->right - client.right);
    } else if (cell->left < 0) {
        view.ScrollHorizontally(cell->left);
    }
}

// The Replace dialog: the find and replacement histories offered, the column of the cell being
// edited (or last edited) as "the selected column".
void EditorWindow::Replace() {
    CommitEdit();
    ReplaceDialogRequest request;
    for (const char* name : {"find", "replace"}) {
        std::vector<std::string>& entries =
            name[0] == 'f' ? request.findEntries : request.replacementEntries;
        for (std::size_t i = 0; i < kFindHistorySize; ++i) {
            std::string entry = platform.ReadProfileString(setup.iniPath, kOptions,
                                                           HistoryKey(name, i), "", kMaxEntryChars);
            if (!entry.empty()) entries.push_back(std::move(entry));
        }
    }
    if (!request.findEntries.empty()) request.initial.find = request.findEntries.front();
    if (!request.replacementEntries.empty()) {
        request.initial.replacement = request.replacementEntries.front();
    }
    request.findNext = [this](const ReplaceOptions& o) { return ReplaceFindNext(o); };
    request.replace = [this](const ReplaceOptions& o) { return ReplaceOne(o); };
    request.replaceAll = [this](const ReplaceOptions& o) { return ReplaceAll(o); };
    view.RunReplaceDialog(request);
}

// Why the options cannot be used, or nothing.
std::string EditorWindow::RefusedReplacement(const ReplaceOptions& options) const {
    if (options.find.empty()) return "Type the text to find.";
    if (SplitsCell(options.replacement)) {
        return "A cell cannot hold a comma or a line break: nothing was replaced.";
    }
    if (options.selectedColumnOnly && lastColumn < 0) {
        return "Click a cell of the column to search first.";
    }
    return {};
}

// The texts go to the top of the find and replacement histories, ten of each at most.
void EditorWindow::RememberReplaceTexts(const ReplaceOptions& options) {
    const auto remember = [this](const char* name, const std::string& text) {
        if (text.empty()) return;
        std::vector<std::string> entries;
        for (std::size_t i = 0; i < kFindHistorySize; ++i) {
            entries.push_back(platform.ReadProfileString(setup.iniPath, kOptions,
                                                         HistoryKey(name, i), "", kMaxEntryChars));
        }
        const std::vector<std::string> updated = UpdatedFindHistory(entries, text);
        for (std::size_t k = 0; k < updated.size(); ++k)
            platform.WriteProfileString(setup.iniPath, kOptions, HistoryKey(name, k), updated[k]);
    };
    remember("find", options.find);
    remember("replace", options.replacement);
}

std::string EditorWindow::ReplaceFindNext(const ReplaceOptions& options) {
    if (options.find.empty()) return "Type the text to find.";
    if (options.selectedColumnOnly && lastColumn < 0) return RefusedReplacement(options);
    RememberReplaceTexts(options);
    const CellPosition start = SearchStart();
    CommitEdit();
    const CellReplacer replacer({options.find, options.replacement, options.matchCase,
                                 options.wholeCell});
    const CellPosition found =
        FindNextMatch(document.Table(), replacer, start.row, start.column,
                      options.selectedColumnOnly ? lastColumn : -1);
    if (!found.Found()) return kNotFound;
    ShowFoundCell(found.row, found.column);
    return {};
}

// The cell being edited, when it holds the text, gets its replacement (one step); then the next
// cell is found.
std::string EditorWindow::ReplaceOne(const ReplaceOptions& options) {
    if (std::string refused = RefusedReplacement(options); !refused.empty()) return refused;
    if (editOpen && (!options.selectedColumnOnly || edit.editColumn == lastColumn)) {
        const int row = edit.editRow;
        const int column = edit.editColumn;
        CommitEdit();
        const CellReplacer replacer({options.find, options.replacement, options.matchCase,
                                     options.wholeCell});
        const std::string_view cell = document.Table().Cell(row, column);
        if (replacer.Matches(cell)) {
            auto step = std::make_unique<CellsStep>("Replace");
            step->Add(row, column, cell, replacer.Apply(cell));
            document.Apply(std::move(step));
        }
        BeginEdit(row, column);
    }
    return ReplaceFindNext(options);
}

// Every matching cell of the used extent (or of the column), in one step.
std::string EditorWindow::ReplaceAll(const ReplaceOptions& options) {
    if (std::string refused = RefusedReplacement(options); !refused.empty()) return refused;
    RememberReplaceTexts(options);
    CommitEdit();
    const GridTable& table = document.Table();
    const CellReplacer replacer({options.find, options.replacement, options.matchCase,
                                 options.wholeCell});
    const int columns = table.SavedColumnCount();
    const int rows = columns > 0 ? std::min(table.SavedRowCount(columns), table.RowCount()) : 0;
    const int onlyColumn = options.selectedColumnOnly ? lastColumn : -1;
    auto step = std::make_unique<CellsStep>("Replace All");
    for (int r = 0; r < rows; ++r) {
        if (onlyColumn >= 0) {
            const std::string_view cell = table.Cell(r, onlyColumn);
            if (replacer.Matches(cell)) step->Add(r, onlyColumn, cell, replacer.Apply(cell));
            continue;
        }
        for (int c = replacer.FirstMatch(table.Row(r), 0, columns); c >= 0;
             c = replacer.FirstMatch(table.Row(r), c + 1, columns)) {
            const std::string_view cell = table.Cell(r, c);
            step->Add(r, c, cell, replacer.Apply(cell));
        }
    }
    const std::size_t changed = step->Count();
    if (changed == 0) return "No cell holds the text.";
    document.Apply(std::move(step));
    return base::Counted(changed, "cell") + " changed.";
}

// Go to Row: the row's number as the user counts them, 1 for the first row below the titles.
void EditorWindow::GoToRow() {
    CommitEdit();
    GoToDialogRequest request;
    request.rows = document.Table().RowCount();
    request.confirm = [this](const std::string& text) { return ConfirmGoTo(text); };
    const std::optional<std::string> text = view.RunGoToDialog(request);
    if (!text) return;
    int number = 0;
    std::string_view digits(*text);
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    ShowFoundCell(number - 1, std::max(lastColumn, 0));
}

bool EditorWindow::ConfirmGoTo(const std::string& text) {
    const int rows = document.Table().RowCount();
    std::string_view digits(text);
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    const bool whole = !digits.empty() && error == std::errc() && end == digits.data() + digits.size();
    if (rows == 0) {
        Message("The table has no rows.");
        return false;
    }
    if (!whole || number < 1 || number > rows) {
        Message("Type a row number from 1 to " + std::to_string(rows) + ".");
        return false;
    }
    return true;
}

}  // namespace tavrel
