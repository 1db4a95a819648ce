/*
 * Keeps the table's columns and rows, and changes them in place while each row owns its cells.
 * Rows and titles are released by hand through Release, ReplaceRow or ReplaceTitles, and moves
 * reset the source so that nothing is released twice. Rows added by edits are copies cut to the
 * column count, while rows read from a file take the arena's memory. The batch row methods shift
 * the row list once, and the saved-extent methods measure what a save writes.
 */
#include "GridTable.h"

#include <algorithm>
#include <cstring>

#include "TakeField.h"

namespace tavrel {
namespace {

// Widths are stored in 16 bits, so clamping keeps a negative or huge width from wrapping: 70000
// becomes 65535 and -5 becomes 0.
std::uint16_t ClampWidth(int width) {
    return static_cast<std::uint16_t>(std::clamp(width, 0, GridTable::kMaxColumnWidth));
}

}  // namespace

// Rows and titles are released here, before the members, the arena among them, are destroyed.
GridTable::~GridTable() {
    DeleteAllRows();
    titles_.Release();
}

GridTable::GridTable(GridTable&& other) noexcept
    : titles_(other.titles_),
      widths_(std::move(other.widths_)),
      rows_(std::move(other.rows_)),
      arena_(std::move(other.arena_)) {
    // The source is reset to an empty row and an empty row list, so its destructor does not
    // release what this table now owns.
    other.titles_ = TableRow();
    other.rows_.clear();
}

GridTable& GridTable::operator=(GridTable&& other) noexcept {
    if (this != &other) {
        DeleteAllRows();
        ReplaceTitles(other.titles_);
        other.titles_ = TableRow();
        widths_ = std::move(other.widths_);
        rows_ = std::move(other.rows_);
        other.rows_.clear();
        arena_ = std::move(other.arena_);
    }
    return *this;
}

void GridTable::DeleteAllRows() {
    for (TableRow& row : rows_)
        row.Release();
    rows_.clear();
}

// The old row is released before the slot takes `fresh`, which the table owns from then on.
void GridTable::ReplaceRow(std::size_t row, TableRow fresh) {
    rows_[row].Release();
    rows_[row] = fresh;
}

void GridTable::ReplaceTitles(TableRow fresh) {
    titles_.Release();
    titles_ = fresh;
}

void GridTable::InsertColumn(int i, std::string_view title, int width) {
    // With 4 columns, an i of 9 or -1 becomes 4, which is an append.
    if (i < 0 || i > ColumnCount()) i = ColumnCount();
    // A title past the stored ones is appended for nothing: empty titles at the end are not kept.
    if (i < titles_.CellCount() || !title.empty()) {
        TableRow titles = titles_.WithCellInserted(i);
        ReplaceTitles(titles);
        if (!title.empty()) ReplaceTitles(titles_.WithCell(i, title));
    }
    widths_.insert(widths_.begin() + i, ClampWidth(width));
    if (i == ColumnCount() - 1) return;  // appended: no row holds cells there yet
    // A row with i cells or fewer holds nothing at i or to its right, so it stays as it is.
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (rows_[r].CellCount() > i) ReplaceRow(r, rows_[r].WithCellInserted(i));
    }
}

void GridTable::DeleteColumn(int i) {
    if (!ColumnExists(i)) return;
    if (i < titles_.CellCount()) ReplaceTitles(titles_.WithCellRemoved(i));
    widths_.erase(widths_.begin() + i);
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (rows_[r].CellCount() > i) ReplaceRow(r, rows_[r].WithCellRemoved(i));
    }
}

void GridTable::AppendColumnsFromLine(std::string_view line, int width, int spare) {
    if (ColumnCount() > 0) {  // after other columns: one by one
        for (std::string_view rest = line; !rest.empty();)
            InsertColumn(ColumnCount(), TakeField(rest, ','), width);
        return;
    }
    std::size_t fields = 0;
    // On a table without columns, the whole header is split in one call, and `fields` receives how
    // many widths to make.
    ReplaceTitles(TableRow::FromLine(line, ',', kMaxColumns, nullptr, &fields));
    widths_.reserve(fields + static_cast<std::size_t>(std::max(spare, 0)));
    widths_.assign(fields, ClampWidth(width));
}

std::string_view GridTable::ColumnTitle(int i) const {
    return titles_.Cell(i);
}

int GridTable::ColumnWidth(int i) const {
    return ColumnExists(i) ? widths_[static_cast<std::size_t>(i)] : 0;
}

void GridTable::SetColumnWidth(int i, int width) {
    if (ColumnExists(i)) widths_[static_cast<std::size_t>(i)] = ClampWidth(width);
}

void GridTable::DeleteRow(int i) {
    if (i < 0 || i >= RowCount()) return;
    rows_[static_cast<std::size_t>(i)].Release();
    rows_.erase(rows_.begin() + i);
}

void GridTable::InsertRow(int i) {
    if (i < 0 || i > RowCount()) i = RowCount();
    rows_.insert(rows_.begin() + i, TableRow());
}

void GridTable::InsertRow(int i, const TableRow& cells) {
    InsertRows(i, {cells});
}

// A heap copy of `cells` cut to the table's columns.
TableRow GridTable::CopyForTable(const TableRow& cells) const {
    // The copy is cut to the columns: with 3 columns, a row of 5 cells keeps cells 0 to 2.
    const int stored = std::min(cells.CellCount(), ColumnCount());
    std::vector<std::string_view> kept(static_cast<std::size_t>(std::max(stored, 0)));
    for (int c = 0; c < stored; ++c)
        kept[static_cast<std::size_t>(c)] = cells.Cell(c);
    return TableRow::Make(kept);
}

void GridTable::InsertRows(int i, const std::vector<TableRow>& rows) {
    if (i < 0 || i > RowCount()) i = RowCount();
    std::vector<TableRow> copies;
    copies.reserve(rows.size());
    // If a copy or the insert throws, the copies made so far are released before the exception
    // goes on, and the table holds none of them.
    try {
        for (const TableRow& row : rows)
            copies.push_back(CopyForTable(row));
        rows_.insert(rows_.begin() + i, copies.data(), copies.data() + copies.size());
    } catch (...) {
        for (TableRow& copy : copies)
            copy.Release();
        throw;
    }
}

void GridTable::DeleteRows(std::span<const int> indexes) {
    if (indexes.empty()) return;
    // The rows before the first one stay where they are; each run of kept rows after a removed
    // one moves up in one go.
    TableRow* rows = rows_.begin();
    const std::size_t count = rows_.size();
    // Example: with indexes {2, 5} and 8 rows, rows 3 and 4 move to slots 2 and 3, and rows 6 and
    // 7 move to slots 4 and 5. The list is then cut to 6 rows.
    std::size_t write = static_cast<std::size_t>(indexes[0]);
    for (std::size_t k = 0; k < indexes.size(); ++k) {
        const std::size_t removed = static_cast<std::size_t>(indexes[k]);
        rows[removed].Release();
        const std::size_t next =
            k + 1 < indexes.size() ? static_cast<std::size_t>(indexes[k + 1]) : count;
        const std::size_t kept = next - removed - 1;
        std::memmove(rows + write, rows + removed + 1, kept * sizeof(TableRow));
        write += kept;
    }
    rows_.resize(write);
}

void GridTable::InsertRowsAt(std::span<const PlacedRow> rows) {
    std::vector<TableRow> copies;
    copies.reserve(rows.size());
    try {
        for (const PlacedRow& placed : rows)
            copies.push_back(CopyForTable(*placed.row));
        // The room is taken inside the try, so a failure to get it also releases the copies.
        rows_.reserve(rows_.size() + copies.size());
    } catch (...) {
        for (TableRow& copy : copies)
            copy.Release();
        throw;
    }
    // From the end backwards: each old row moves once, to its final place.
    const std::size_t total = rows_.size() + copies.size();
    std::size_t old = rows_.size();
    rows_.resize(total);
    std::size_t next = copies.size();
    for (std::size_t at = total; at-- > 0;) {
        // Example: with old rows A B C and copies X at 1 and Y at 4, the loop fills slots 4 to 0
        // with Y, C, B, X, A.
        if (next > 0 && (old == 0 || static_cast<std::size_t>(rows[next - 1].index) >= at)) {
            rows_[at] = copies[--next];
        } else {
            rows_[at] = rows_[--old];
        }
    }
}

void GridTable::AppendRow(const std::vector<std::string_view>& cells) {
    const std::size_t stored = std::min(cells.size(), widths_.size());
    rows_.push_back(TableRow::Make(std::span(cells.data(), stored), &arena_));
}

void GridTable::AppendRowFromFieldEnds(std::string_view line, std::span<const std::uint32_t> ends) {
    const std::size_t kept = std::min(ends.size(), widths_.size());
    rows_.push_back(TableRow::FromFieldEnds(line, ends.first(kept), &arena_));
}

void GridTable::SetCell(int row, int column, std::string_view text) {
    if (row < 0 || row >= RowCount() || !ColumnExists(column)) return;
    const std::size_t r = static_cast<std::size_t>(row);
    // When the text is unchanged, no new row is built and views into the old row stay valid.
    if (rows_[r].Cell(column) == text) return;
    ReplaceRow(r, rows_[r].WithCell(column, text));
}

std::string_view GridTable::Cell(int row, int column) const {
    if (row < 0 || row >= RowCount()) return {};
    return rows_[static_cast<std::size_t>(row)].Cell(column);
}

int GridTable::SavedColumnCount() const {
    // Rows keep no empty cells at their end, so a row's last used column is its cell count - 1.
    int used = 0;
    for (const TableRow& row : rows_)
        used = std::max(used, row.CellCount());
    // Titles keep no empty ones at their end either.
    const int titled = std::min(titles_.CellCount(), ColumnCount());
    // Rows with at most 3 cells and 5 titles give 5. Rows with 4 cells and 2 titles give 4, cut to
    // ColumnCount.
    if (titled > used) return titled;
    return used > 0 ? std::min(used, ColumnCount()) : -1;
}

int GridTable::SavedRowCount(int columns) const {
    // The scan runs from the bottom up. When the last row with text in the first `columns` columns
    // is row 6, the count is 7.
    for (int r = RowCount() - 1; r >= 0; --r) {
        if (rows_[static_cast<std::size_t>(r)].HasTextBefore(columns)) return r + 1;
    }
    return -1;
}

}  // namespace tavrel
