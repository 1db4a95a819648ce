#include "TableDocument.h"

#include <algorithm>

namespace tavrel {

void TableDocument::AddListener(TableListener* listener) {
    listeners_.push_back(listener);
}

void TableDocument::RemoveListener(TableListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener),
                     listeners_.end());
}

void TableDocument::SetCell(int row, int column, std::string_view text) {
    if (row < 0 || row >= table_.RowCount() || !table_.ColumnExists(column)) return;
    if (table_.Cell(row, column) == text) return;
    table_.SetCell(row, column, text);
    modified_ = true;
    Tell([&](TableListener& l) { l.CellsChanged(row, row, column, column); });
}

void TableDocument::InsertRows(int at, const std::vector<TableRow>& rows) {
    if (rows.empty()) return;
    if (at < 0 || at > table_.RowCount()) at = table_.RowCount();
    const int last = at + static_cast<int>(rows.size()) - 1;
    Tell([&](TableListener& l) { l.BeforeRowsInserted(at, last); });
    table_.InsertRows(at, rows);
    modified_ = true;
    Tell([&](TableListener& l) { l.AfterRowsInserted(at, last); });
}

void TableDocument::InsertBlankRow(int at) {
    InsertRows(at, {TableRow()});
}

void TableDocument::DeleteRow(int row) {
    if (row < 0 || row >= table_.RowCount()) return;
    Tell([&](TableListener& l) { l.BeforeRowsRemoved(row, row); });
    table_.DeleteRow(row);
    modified_ = true;
    Tell([&](TableListener& l) { l.AfterRowsRemoved(row, row); });
}

void TableDocument::Reset(const std::function<void(GridTable&)>& change) {
    Tell([](TableListener& l) { l.BeforeReset(); });
    change(table_);
    modified_ = false;
    Tell([](TableListener& l) { l.AfterReset(); });
}

void TableDocument::CellsChanged(int first, int last, int firstColumn, int lastColumn) {
    modified_ = true;
    if (first <= last && firstColumn <= lastColumn) {
        Tell([&](TableListener& l) { l.CellsChanged(first, last, firstColumn, lastColumn); });
    }
}

}  // namespace tavrel
