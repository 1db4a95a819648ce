// The open table as the editor holds it: the grid table, which file it came from and whether it
// changed since, and the rows deleted so far. Every change to the table goes through here, so the
// table knows when it differs from its file and the views of it (the grid, the selection) are
// told before and after each one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GridTable.h"

namespace tavrel {

// The open table: which file, and how it was read.
struct TableState {
    std::string filePath;    // empty when no table is open
    int columnCount = 0;     // columns the last load made (header fields and blank margin)
    int loadedRowCount = 0;  // data lines the last load read
};

// What a view of the table hears of its changes.
class TableListener {
public:
    virtual ~TableListener() = default;
    virtual void BeforeRowsInserted(int first, int last) = 0;
    virtual void AfterRowsInserted(int first, int last) = 0;
    virtual void BeforeRowsRemoved(int first, int last) = 0;
    virtual void AfterRowsRemoved(int first, int last) = 0;
    virtual void CellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) = 0;
    virtual void BeforeReset() = 0;
    virtual void AfterReset() = 0;
};

// A row taken out by Delete Row or Cut Row: the index it had and its cells.
struct DeletedRow {
    int index = 0;
    SavedRow cells;
};

class TableDocument {
public:
    const GridTable& Table() const { return table_; }
    // Listeners hear of changes in the order they were added.
    void AddListener(TableListener* listener);
    void RemoveListener(TableListener* listener);

    TableState state;
    // The deleted rows, last deleted last. Nothing but the row commands changes them; a load
    // keeps them.
    std::vector<DeletedRow> deletedRows;

    // Whether the table differs from its file: set by every change below, cleared by a load and
    // by a save.
    bool Modified() const { return modified_; }
    void MarkSaved() { modified_ = false; }
    // For a command that counts as a change even when it changed no cell.
    void MarkModified() { modified_ = true; }

    // Sets a cell; a changed text makes the table modified. A cell of a row or column that does
    // not exist is not stored.
    void SetCell(int row, int column, std::string_view text);
    // Inserts copies of `rows` at `at`, in order, in one step; an index past the end appends.
    void InsertRows(int at, const std::vector<TableRow>& rows);
    void InsertBlankRow(int at);
    void DeleteRow(int row);
    // Replaces the whole table with a loaded (or a new) one; the table is then unchanged.
    void Reset(const std::function<void(GridTable&)>& change);
    // For changing many cells at once: the table itself, and then one word to the views about
    // the rows first..last and columns firstColumn..lastColumn that may have changed, which
    // makes the table modified.
    GridTable& CellsToChange() { return table_; }
    void CellsChanged(int first, int last, int firstColumn, int lastColumn);

private:
    template <typename Call>
    void Tell(Call call) {
        for (TableListener* listener : listeners_)
            call(*listener);
    }

    GridTable table_;
    bool modified_ = false;
    std::vector<TableListener*> listeners_;
};

}  // namespace tavrel
