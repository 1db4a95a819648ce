// The editor's one window, without any toolkit: it owns the document (the table, its state and
// the deleted rows), the selection, the edit of one cell, the search text and the settings, and
// decides what every command, key, click and focus change does. A front-end draws it through
// EditorView and reports the user's input here; messages, file dialogs and the clipboard go
// through the Platform. Every command runs to its end on the user-interface thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "EditorCommands.h"
#include "EditorView.h"
#include "FindText.h"
#include "Keys.h"
#include "LineFacts.h"
#include "Platform.h"
#include "RowSelection.h"
#include "Status.h"
#include "TableDocument.h"
#include "TextMeasure.h"

namespace tavrel {

using base::Status;
using desktop::Platform;

// Where the window finds its files, set once at start by the application.
struct EditorSetup {
    std::string programFolder;  // the program file's folder, with its trailing separator
    std::string iniPath;  // the settings file; the copy of the last table opened goes beside it
    std::string filePath;       // the table named on the command line, or empty
    std::string caption;        // the program's name, the title of its message boxes
};

// Sets a flag for the length of a scope.
class BusyScope {
public:
    explicit BusyScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = was_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& flag_;
    bool was_;
};

// Whether a path names something; an empty path names nothing.
bool FileExists(const std::string& path);

// The cell the editor is over; -1 when none.
struct EditState {
    int editRow = -1;
    int editColumn = -1;
    Rect editRect;                 // the cell's rectangle where the editor was placed
    std::string editOriginalText;  // the cell's text when the edit began; Escape puts it back
};

class EditorWindow : private TableListener {
public:
    EditorWindow(Platform& platform, EditorView& view, EditorSetup setup);
    ~EditorWindow() override;
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // The widths of the grid font's characters, for the columns a load fits to their texts.
    void SetTextMeasure(const TextMeasure& measure) { this->measure = measure; }
    // Reads the settings, restores the window's place and opens the command-line or last table.
    void Start();

    // Runs a menu command by its id.
    void OnCommand(int id);

    // The menu bar as it stands (Undo and Redo name their step; the recent tables).
    std::vector<Menu> Menus() const;

    // What the front-end reports.
    void OnGridKey(const KeyPress& key);
    // A key pressed while the cell editor has the focus: true when it is a command of the
    // window's (Ctrl+S and the like), which the box then does not take.
    bool OnEditorKey(const KeyPress& key);
    // The window became the active one (the user came back to it).
    void OnWindowActivated();
    // The user chose a line of the problems list.
    void OnProblemChosen(int index);
    // Whether the last Check Table found a problem in a cell (drawn tinted).
    bool CellHasProblem(int row, int column) const;
    // Problems listed at most; the others are counted in a last line.
    static constexpr std::size_t kListedProblems = 10000;
    void OnGridClick(int row, int column, bool shift, bool ctrl);
    void OnDefaultAction();  // Enter, from the grid or the cell editor
    void OnCancelAction();   // Escape, the close box, the system menu's Close
    // The grid lost the focus to a window other than the cell editor, or the cell editor to one
    // other than the grid (a menu's popup is no such window).
    void OnFocusLeft();
    // The cells moved on screen: scrolling, a column resized, a layout change.
    void OnGridLayoutChanged();

    // The table.
    void LoadTable(const std::string& path);
    bool SaveTable();    // false when the table could not be written
    bool CloseEditor();  // false when the user chose to keep the window open

    // The history: Undo and Redo of every change. Ctrl+Z is Undo while the history has a step to
    // take back, else Undo Delete Row.
    void Undo();
    void Redo();
    void UndoKey();

    // The row commands: Insert Blank Row and Paste Row above the first selected row; Delete Row,
    // Cut Row and Copy Row on every selected row.
    void InsertBlankRow();
    void DeleteRow();
    void UndoDeleteRow();
    void CopyRow();
    void CutRow();
    void PasteRow();
    // The selected rows, in table order.
    std::vector<int> SelectedRows() const;

    // Finding and replacing text, going to a row, and the unit locations import.
    void Find();
    void FindAgain();
    void ShowFoundCell(int row, int column);
    void Replace();
    void GoToRow();
    void ImportUnitLocations();
    // Checks the table for what the grid does not show, lists the problems beside the grid and
    // tints their cells until the next check or load.
    void CheckTable();

    // The recent tables, most recent first (at most four).
    const std::vector<std::string>& RecentFiles() const { return recentFiles; }
    void OpenRecent(int index);

    // The cell editor and the selection.
    void BeginEdit(int row, int column);
    void CommitEdit();
    bool EditOpen() const { return editOpen; }
    int FirstSelectedRow() const { return selection.First(); }
    void SetRowSelected(int row, bool selected);
    bool IsRowSelected(int row) const { return selection.IsSelected(row); }
    const RowSelection& Selection() const { return selection; }
    int FocusRow() const { return focusRow; }

    // For the front-ends and the tests.
    const TableState& State() const { return document.state; }
    const EditState& Edit() const { return edit; }
    const GridTable& Table() const { return document.Table(); }
    TableDocument& Document() { return document; }
    const TableDocument& Document() const { return document; }
    const std::string& SearchText() const { return findText; }
    const EditorSetup& Setup() const { return setup; }
    // The last short note shown under a row (a refused paste), for tests.
    const std::string& LastNote() const { return lastNote; }

    // What the editor knows of its table's file on disk, to tell when another program wrote it.
    struct FileStamp {
        bool exists = false;
        std::uint64_t size = 0;
        std::int64_t modified = 0;
        std::uint64_t device = 0;
        std::uint64_t node = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp StampOf(const std::string& path);

private:
    // TableListener: the selection follows rows inserted and removed.
    void AfterRowsInserted(int first, int last) override;
    void AfterRowsRemoved(int first, int last) override;
    void AfterManyRowEdits(const std::vector<RowEdit>& edits) override;
    void HistoryChanged() override;
    void AfterReset() override;

    void RestoreRectangle();
    void StoreRectangle();

    void ReportFileError(const Status& status);
    void ReportDroppedFields(std::uint64_t fields, std::uint64_t lines);
    void OpenFile();
    void SaveFileAs();
    // Asks whether to save a changed table first; false when the command is to stop there.
    bool SaveChangesFirst();
    bool ConfirmFind(const std::vector<std::string>& entries, const std::string& text);
    bool ConfirmGoTo(const std::string& text);
    // Where Find Again and the Replace dialog's Find Next go on from: the cell after the one
    // being edited (the one found last), else the start of the selected row.
    CellPosition SearchStart() const;
    // The Replace dialog's buttons: each returns the line the dialog shows.
    std::string ReplaceFindNext(const ReplaceOptions& options);
    std::string ReplaceOne(const ReplaceOptions& options);
    std::string ReplaceAll(const ReplaceOptions& options);
    std::string RefusedReplacement(const ReplaceOptions& options) const;
    void RememberReplaceTexts(const ReplaceOptions& options);
    // Shows the rows a step of the history touched.
    void ShowStep(const TableStep* step);
    void RememberRecent(const std::string& path);
    void ReadRecentFiles();
    void WriteRecentFiles();
    void RememberFile(const std::string& path);
    // Before a save over the table's own file: true when it may be written (unchanged on disk,
    // gone, or the user says so).
    bool MayOverwrite();

    void CancelEdit();
    void HideEditor();
    void MoveEditSideways(int column);
    void MoveEditVertically(int row);
    void ScrollCellIntoView(int row, int column);
    void ShowNote(const std::string& text, int row);
    void SelectRows(int first, int last);
    // The list's own movement of the selection by a key; false for a key that is none.
    bool NavigateRows(const KeyPress& key);
    void SelectByClick(int row, bool shift, bool ctrl);
    void SetSelection(int first, int last, bool selected);

    Platform::Answer Message(const std::string& text,
                             Platform::Buttons buttons = Platform::Buttons::OK,
                             Platform::Icon icon = Platform::Icon::EXCLAMATION);

    Platform& platform;
    EditorView& view;
    const EditorSetup setup;
    TableDocument document;
    EditState edit;
    bool editOpen = false;  // the cell editor is shown
    RowSelection selection;
    int focusRow = -1;   // the row the keys move from
    int anchorRow = -1;  // where a Shift selection starts
    std::string findText;  // the current search text, as typed
    int lastColumn = -1;  // the column of the cell last edited: "the selected column"
    std::vector<std::string> recentFiles;
    // The table's file as last loaded or saved, and a change already told to the user.
    std::string stampPath;
    FileStamp stamp;
    FileStamp toldStamp;
    bool busy = false;  // a command is running: activation is no time to ask
    TextMeasure measure = TextMeasure::Uniform(7);
    std::string lastNote;
    LineFacts loadFacts;  // what the last load saw of the file's lines, for Check Table
    // The problems listed (grid row and column of each, -1 when none) and the cells tinted,
    // sorted; both follow rows inserted and removed.
    struct Spot {
        int row;
        int column;
        bool operator<(const Spot& o) const { return row != o.row ? row < o.row : column < o.column; }
        bool operator==(const Spot&) const = default;
    };
    std::vector<Spot> problemSpots;
    std::vector<Spot> tintedCells;
    void ClearProblems();
    void MoveProblemRows(const std::function<int(int)>& moved);
};

}  // namespace tavrel
