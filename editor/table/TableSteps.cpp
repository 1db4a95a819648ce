/*
 * Records each edit of the open table as an undoable step that keeps only what it changed, and
 * replays it either way through the document's cell and row writers. A cell step packs every old
 * and new text into one string. Row steps keep saved rows and put them in or take them out at
 * remembered indexes. Deleted rows go onto the document's deleted-row history under ids from
 * NextDeletionId; undoing the delete or restoring a row removes those entries again by id. Every
 * Redo and Undo refills `touched`.
 */
#include "TableSteps.h"

#include <algorithm>
#include <limits>

namespace tavrel {

namespace {

// The length goes first, low 7 bits first, with the high bit on while more bytes follow, then the
// text. A length of 300 gives 0xAC (44 | 0x80), then 0x02; an empty text is the one byte 0.
void PutText(std::string& texts, std::string_view text) {
    std::size_t size = text.size();
    do {
        const unsigned char low = static_cast<unsigned char>(size & 0x7F);
        size >>= 7;
        texts.push_back(static_cast<char>(size ? low | 0x80 : low));
    } while (size);
    texts.append(text);
}

// Reverses PutText and leaves `at` just past the text: 0xAC 0x02 give 44 | 2 << 7 = 300. Calls
// must follow the order of the PutText calls.
std::string_view TakeText(std::string_view texts, std::size_t& at) {
    std::size_t size = 0;
    for (int shift = 0;; shift += 7) {
        const unsigned char byte = static_cast<unsigned char>(texts[at++]);
        size |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80)) break;
    }
    const std::string_view text = texts.substr(at, size);
    at += size;
    return text;
}

}  // namespace

void CellsStep::Add(int row, int column, std::string_view before, std::string_view after) {
    if (before == after) return;
    cells_.push_back({row, column});
    PutText(texts_, before);
    PutText(texts_, after);
}

void CellsStep::Write(TableDocument& document, bool after) {
    // Spare capacity goes once, on the first Write, so that Bytes then reports what the step
    // holds.
    if (!trimmed_) {
        cells_.shrink_to_fit();
        texts_.shrink_to_fit();
        trimmed_ = true;
    }
    std::vector<CellWrite> writes;
    writes.reserve(cells_.size());
    std::size_t at = 0;
    // Both texts are taken for every cell so that `at` reaches the next cell's pair.
    for (const Cell& cell : cells_) {
        const std::string_view before = TakeText(texts_, at);
        const std::string_view afterText = TakeText(texts_, at);
        writes.push_back({cell.row, cell.column, after ? afterText : before});
    }
    document.WriteCells(writes);
    // The first changed cell's row.
    touched.clear();
    // This is the smallest row, not the first one added: cells in rows 5, 2 and 9 report 2 to 2.
    if (!cells_.empty()) {
        const auto first = std::min_element(cells_.begin(), cells_.end(),
                                            [](const Cell& a, const Cell& b) {
                                                return a.row < b.row;
                                            });
        touched.push_back({first->row, first->row});
    }
}

std::size_t CellsStep::Bytes() const {
    return sizeof(*this) + cells_.capacity() * sizeof(Cell) + texts_.capacity();
}

namespace {

std::size_t RowBytes(const TableRow& row) {
    return sizeof(SavedRow) + row.TextSize() + 4u * static_cast<std::size_t>(row.CellCount()) + 8;
}

}  // namespace

InsertRowsStep::InsertRowsStep(std::string name, int at, std::vector<SavedRow> rows)
    : name_(std::move(name)), at_(at), rows_(std::move(rows)) {}

void InsertRowsStep::Redo(TableDocument& document) {
    // A shorter table gets the rows at its end: `at_` 10 in a 7-row table becomes 7. The clamped
    // value is kept so that Undo takes out the same rows.
    at_ = std::clamp(at_, 0, document.Table().RowCount());
    std::vector<TableRow> rows;
    rows.reserve(rows_.size());
    for (const SavedRow& row : rows_)
        rows.push_back(row.Row());
    document.PutRows(at_, rows);
    touched = {{at_, at_ + static_cast<int>(rows_.size()) - 1}};
}

namespace {

// The row at `row`, or the last row when the table is shorter; none for an empty table.
std::vector<TableStep::Rows> RowAt(const TableDocument& document, int row) {
    const int last = document.Table().RowCount() - 1;
    if (last < 0) return {};
    const int at = std::min(row, last);
    return {{at, at}};
}

}  // namespace

void InsertRowsStep::Undo(TableDocument& document) {
    std::vector<int> indexes(rows_.size());
    for (std::size_t i = 0; i < indexes.size(); ++i)
        indexes[i] = at_ + static_cast<int>(i);
    document.TakeRows(indexes);
    touched = RowAt(document, at_);
}

std::size_t InsertRowsStep::Bytes() const {
    std::size_t bytes = sizeof(*this) + name_.capacity();
    for (const SavedRow& row : rows_)
        bytes += RowBytes(row.Row());
    return bytes;
}

DeleteRowsStep::DeleteRowsStep(std::string name, const TableDocument& document,
                               std::vector<int> indexes)
    : name_(std::move(name)), indexes_(std::move(indexes)) {
    // The rows are copied now, so `indexes` must name rows of the document as it is at
    // construction.
    rows_.reserve(indexes_.size());
    for (const int index : indexes_)
        rows_.push_back(std::make_shared<const SavedRow>(document.Table().Row(index)));
}

void DeleteRowsStep::Redo(TableDocument& document) {
    document.TakeRows(indexes_);
    ids_.clear();
    // ids_ fill bottom-first too, so ids_.front() is the bottom row's id and ids_.back() the top
    // row's.
    for (std::size_t i = indexes_.size(); i-- > 0;) {
        const std::uint64_t id = document.NextDeletionId();
        document.deletedRows.push_back({indexes_[i], rows_[i], id});
        ids_.push_back(id);
    }
    touched = indexes_.empty() ? std::vector<Rows>{} : RowAt(document, indexes_.front());
}

void DeleteRowsStep::Undo(TableDocument& document) {
    std::vector<GridTable::PlacedRow> placed;
    placed.reserve(indexes_.size());
    for (std::size_t i = 0; i < indexes_.size(); ++i)
        placed.push_back({indexes_[i], &rows_[i]->Row()});
    document.PutRowsAt(placed);
    // Rows back in the table are no longer waiting on the deleted-row history.
    // Its entries were numbered one after another.
    if (!ids_.empty()) {
        const std::uint64_t first = ids_.front();
        const std::uint64_t last = ids_.back();
        // Entries whose ids lie from the first to the last this step handed out are removed: ids
        // 7, 8 and 9 remove three entries. One already restored is simply not found.
        std::erase_if(document.deletedRows, [first, last](const DeletedRow& entry) {
            return entry.id >= first && entry.id <= last;
        });
    }
    touched.clear();
    // Neighbouring indexes merge into ranges, which relies on the ascending order: 2, 3, 4 and 8
    // give 2 to 4 and 8 to 8.
    for (const int index : indexes_) {
        if (!touched.empty() && touched.back().last + 1 == index) {
            touched.back().last = index;
        } else {
            touched.push_back({index, index});
        }
    }
}

std::size_t DeleteRowsStep::Bytes() const {
    std::size_t bytes = sizeof(*this) + name_.capacity() + indexes_.capacity() * sizeof(int) +
                        ids_.capacity() * sizeof(std::uint64_t);
    for (const auto& row : rows_)
        bytes += RowBytes(row->Row()) + sizeof(row);
    return bytes;
}

// The history must not be empty. The index is clamped to the current row count: index 12 in a
// 9-row table puts the row at 9, the end.
RestoreRowStep::RestoreRowStep(const TableDocument& document)
    : entry_(document.deletedRows.back()),
      at_(std::clamp(entry_.index, 0, document.Table().RowCount())) {}

void RestoreRowStep::Redo(TableDocument& document) {
    // The entry is removed by id, not from the back, so only this step's entry goes, wherever it
    // lies.
    std::erase_if(document.deletedRows,
                  [this](const DeletedRow& entry) { return entry.id == entry_.id; });
    at_ = std::clamp(at_, 0, document.Table().RowCount());
    document.PutRows(at_, {entry_.cells->Row()});
    touched = {{at_, at_}};
}

void RestoreRowStep::Undo(TableDocument& document) {
    const int at = at_;
    document.TakeRows(std::span<const int>(&at, 1));
    // The same entry, id included, goes back on the end of the history, where the next Restore Row
    // finds it.
    document.deletedRows.push_back(entry_);
    touched = RowAt(document, at_);
}

std::size_t RestoreRowStep::Bytes() const {
    return sizeof(*this);  // the row is the deleted-row history's
}

}  // namespace tavrel
