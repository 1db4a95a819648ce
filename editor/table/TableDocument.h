// The open table as the editor holds it: the grid table, which file it came from, the history of
// its changes and the rows deleted so far. Every change to the table goes through here as a step
// of the history, so the table knows when it differs from its file and the views of it (the
// grid, the selection) are told before and after each change.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "GridTable.h"
#include "TableHistory.h"

namespace tavrel {

// The open table: which file, and how it was read.
struct TableState {
    std::string filePath;    // empty when no table is open
    int columnCount = 0;     // columns the last load made (header fields and blank margin)
    int loadedRowCount = 0;  // data lines the last load read
};

// Rows inserted or removed at one place, in the order they happened.
struct RowEdit {
    bool inserted;
    int first;
    int count;
};

// What a view of the table hears of its changes.
class TableListener {
public:
    // Each listener takes the hooks it needs; the others do nothing.
    virtual ~TableListener() = default;
    virtual void BeforeRowsInserted(int /*first*/, int /*last*/) {}
    virtual void AfterRowsInserted(int /*first*/, int /*last*/) {}
    virtual void BeforeRowsRemoved(int /*first*/, int /*last*/) {}
    virtual void AfterRowsRemoved(int /*first*/, int /*last*/) {}
    // Rows inserted or removed at many places in one change: the rows' contents moved
    // everywhere; `edits` says what happened, for what follows rows (a selection).
    virtual void BeforeManyRowEdits() {}
    virtual void AfterManyRowEdits(const std::vector<RowEdit>& /*edits*/) {}
    virtual void CellsChanged(int /*firstRow*/, int /*lastRow*/, int /*firstColumn*/,
                              int /*lastColumn*/) {}
    virtual void BeforeReset() {}
    virtual void AfterReset() {}
    // A step was recorded, taken back or done again, or the history's mark moved.
    virtual void HistoryChanged() {}
};

// A row taken out by Delete Row or Cut Row: the index it had and its cells, kept for Undo Delete
// Row as long as the window lives.
struct DeletedRow {
    int index = 0;
    std::shared_ptr<const SavedRow> cells;
    std::uint64_t id = 0;  // which deletion it was
};

// One cell to write.
struct CellWrite {
    int row;
    int column;
    std::string_view text;
};

class TableDocument {
public:
    const GridTable& Table() const { return table_; }
    // Listeners hear of changes in the order they were added.
    void AddListener(TableListener* listener);
    void RemoveListener(TableListener* listener);

    TableState state;
    // The deleted rows, last deleted last. A load keeps them.
    std::vector<DeletedRow> deletedRows;

    // Does a step and records it in the history.
    void Apply(std::unique_ptr<TableStep> step);
    // Takes back the last step, or does again the last one taken back; false when none.
    bool Undo();
    bool Redo();
    const TableHistory& History() const { return history_; }

    // Whether the table differs from its file, by the history's mark.
    bool Modified() const { return !history_.IsClean(); }
    void MarkSaved();

    // Replaces the whole table with a loaded (or a new) one; the history starts empty.
    void Reset(const std::function<void(GridTable&)>& change);

    // The changes themselves, which record nothing: for the history's steps only.
    void WriteCells(std::span<const CellWrite> cells);
    // Inserts copies of `rows` at `at`, in order; an index past the end appends.
    void PutRows(int at, const std::vector<TableRow>& rows);
    // Inserts copies of rows at their indices in the table that results (ascending).
    void PutRowsAt(std::span<const GridTable::PlacedRow> rows);
    // Removes the rows at `indexes` (ascending, each once).
    void TakeRows(std::span<const int> indexes);
    std::uint64_t NextDeletionId() { return ++lastDeletionId_; }

private:
    template <typename Call>
    void Tell(Call call) {
        for (TableListener* listener : listeners_)
            call(*listener);
    }

    GridTable table_;
    TableHistory history_;
    std::vector<TableListener*> listeners_;
    std::uint64_t lastDeletionId_ = 0;
};

}  // namespace tavrel
