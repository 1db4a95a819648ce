/*
 * Carries out the document's changes and tells the listeners about them. Apply, Undo and Redo run
 * a step's Redo or Undo on the document, move the history, and then send HistoryChanged.
 * WriteCells, PutRows, PutRowsAt and TakeRows change the grid table between Before and After
 * notifications and record nothing; they are for the history's steps.
 */
#include "TableDocument.h"

#include <algorithm>
#include <climits>

namespace tavrel {

// Duplicates are not checked: a listener added twice is told twice, and RemoveListener removes
// every copy.
void TableDocument::AddListener(TableListener* listener) {
    listeners_.push_back(listener);
}

void TableDocument::RemoveListener(TableListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener),
                     listeners_.end());
}

// The step runs before Push, so a Redo that throws records nothing in the history.
void TableDocument::Apply(std::unique_ptr<TableStep> step) {
    step->Redo(*this);
    history_.Push(std::move(step));
    Tell([](TableListener& l) { l.HistoryChanged(); });
}

bool TableDocument::Undo() {
    TableStep* step = history_.NextUndo();
    if (!step) return false;
    step->Undo(*this);
    history_.StepBack();
    Tell([](TableListener& l) { l.HistoryChanged(); });
    return true;
}

bool TableDocument::Redo() {
    TableStep* step = history_.NextRedo();
    if (!step) return false;
    step->Redo(*this);
    history_.StepForward();
    Tell([](TableListener& l) { l.HistoryChanged(); });
    return true;
}

void TableDocument::MarkSaved() {
    history_.MarkClean();
    Tell([](TableListener& l) { l.HistoryChanged(); });
}

// BeforeReset comes first, so listeners still see the old table and its history.
void TableDocument::Reset(const std::function<void(GridTable&)>& change) {
    Tell([](TableListener& l) { l.BeforeReset(); });
    history_.Clear();  // the steps refer to the rows of the table that goes
    change(table_);
    Tell([](TableListener& l) { l.AfterReset(); });
    Tell([](TableListener& l) { l.HistoryChanged(); });
}

// Listeners get one CellsChanged for the bounding box of the stored cells. Writes at (2,5) and
// (7,1) report rows 2..7 and columns 1..5. When nothing was stored, no listener is told.
void TableDocument::WriteCells(std::span<const CellWrite> cells) {
    int firstRow = INT_MAX, lastRow = -1, firstColumn = INT_MAX, lastColumn = -1;
    for (const CellWrite& cell : cells) {
        if (cell.row < 0 || cell.row >= table_.RowCount() || !table_.ColumnExists(cell.column)) {
            continue;  // a cell of a row or column that does not exist is not stored
        }
        table_.SetCell(cell.row, cell.column, cell.text);
        firstRow = std::min(firstRow, cell.row);
        lastRow = std::max(lastRow, cell.row);
        firstColumn = std::min(firstColumn, cell.column);
        lastColumn = std::max(lastColumn, cell.column);
    }
    if (lastRow < 0) return;
    Tell([&](TableListener& l) { l.CellsChanged(firstRow, lastRow, firstColumn, lastColumn); });
}

void TableDocument::PutRows(int at, const std::vector<TableRow>& rows) {
    if (rows.empty()) return;
    // An index out of range appends. Three rows at -1 in a 10-row table report rows 10..12.
    if (at < 0 || at > table_.RowCount()) at = table_.RowCount();
    const int last = at + static_cast<int>(rows.size()) - 1;
    Tell([&](TableListener& l) { l.BeforeRowsInserted(at, last); });
    table_.InsertRows(at, rows);
    Tell([&](TableListener& l) { l.AfterRowsInserted(at, last); });
}

// Rows at one place are told as such; rows at many places as many edits, which views take in
// one go.
void TableDocument::PutRowsAt(std::span<const GridTable::PlacedRow> rows) {
    if (rows.empty()) return;
    // The indices are in the resulting table and ascending, so the span equals the count only when
    // they are contiguous: 4, 5, 6 gives 6 - 4 + 1 = 3.
    const bool together = rows.back().index - rows.front().index + 1 ==
                          static_cast<int>(rows.size());
    if (together) {
        const int first = rows.front().index;
        const int last = rows.back().index;
        Tell([&](TableListener& l) { l.BeforeRowsInserted(first, last); });
        table_.InsertRowsAt(rows);
        Tell([&](TableListener& l) { l.AfterRowsInserted(first, last); });
        return;
    }
    std::vector<RowEdit> edits;
    for (const GridTable::PlacedRow& placed : rows) {
        // Adjacent indices merge into one edit, so 2, 3, 7 give {inserted, 2, 2} and {inserted, 7,
        // 1}.
        if (!edits.empty() && edits.back().first + edits.back().count == placed.index) {
            ++edits.back().count;
        } else {
            edits.push_back({true, placed.index, 1});
        }
    }
    Tell([](TableListener& l) { l.BeforeManyRowEdits(); });
    table_.InsertRowsAt(rows);
    Tell([&](TableListener& l) { l.AfterManyRowEdits(edits); });
}

void TableDocument::TakeRows(std::span<const int> indexes) {
    if (indexes.empty()) return;
    // This is the same contiguity test as in PutRowsAt: 3, 4, 5 is told as a single removal of
    // rows 3..5.
    const bool together = indexes.back() - indexes.front() + 1 == static_cast<int>(indexes.size());
    if (together) {
        const int first = indexes.front();
        const int last = indexes.back();
        Tell([&](TableListener& l) { l.BeforeRowsRemoved(first, last); });
        table_.DeleteRows(indexes);
        Tell([&](TableListener& l) { l.AfterRowsRemoved(first, last); });
        return;
    }
    // From the bottom up, so that each edit's rows are where they were.
    std::vector<RowEdit> edits;
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        // Walking downward, a run grows by lowering its first index, so 2, 3, 7 give {removed, 7,
        // 1} and then {removed, 2, 2}.
        if (!edits.empty() && edits.back().first == *it + 1) {
            --edits.back().first;
            ++edits.back().count;
        } else {
            edits.push_back({false, *it, 1});
        }
    }
    Tell([](TableListener& l) { l.BeforeManyRowEdits(); });
    table_.DeleteRows(indexes);
    Tell([&](TableListener& l) { l.AfterManyRowEdits(edits); });
}

}  // namespace tavrel
