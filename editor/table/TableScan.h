// The one pass of the table checks over the rows: what each column holds (how many cells, how
// many of them plain integers, which are not), the first column's values as the game reads them,
// and every cell or title with a character the game's code page should not hold. Internal to the
// table checks.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "GridTable.h"
#include "TableText.h"

namespace tavrel {

// Whether `cell` is a plain integer (an optional "-" and decimal digits, within the signed 32-bit
// range), and its value in `value` when it is.
inline bool IsPlainInt(std::string_view cell, std::int32_t& value) {
    const char* p = cell.data();
    const char* end = p + cell.size();
    const bool negative = p < end && *p == '-';
    p += negative;
    if (p == end) return false;
    std::uint64_t magnitude = 0;
    for (; p < end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9) return false;
        magnitude = magnitude * 10 + digit;
        if (magnitude > 0x80000000ull) return false;
    }
    if (!negative && magnitude > 0x7FFFFFFFull) return false;
    value = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                               : static_cast<std::int64_t>(magnitude));
    return true;
}

// Whether a cell that lies in a longer text, whose bytes up to `limit` may be read, is a plain
// integer: a cell of at most eight digits (always in range) is looked at in one go.
inline bool IsPlainIntIn(std::string_view cell, const char* limit) {
    const bool negative = !cell.empty() && cell[0] == '-';
    const char* p = cell.data() + negative;
    const std::size_t digits = cell.size() - negative;
    std::uint64_t bytes;
    std::int32_t value;
    if (digits == 0 || digits > 8 || limit - p < 8) return IsPlainInt(cell, value);
    return base::LeadingDigits(p, bytes) >= static_cast<int>(digits);
}

// Where a cell starts in its line as a save writes it: every cell before it and a comma each.
std::uint64_t CellOffset(const TableRow& row, int column);

struct ColumnTally {
    std::uint64_t nonEmpty = 0;
    std::uint64_t plain = 0;
    // The rows of the non-empty cells that are no plain integers, in order, while there are few
    // enough of them for the column to be a number column; `tooMany` once there are not (the
    // counts stop there).
    std::vector<int> otherRows;
    bool tooMany = false;

    bool IsNumberColumn() const {
        return !tooMany && nonEmpty > 0 && (nonEmpty - plain) * 10 <= nonEmpty;
    }
};

// The first character of a cell (or title, row -1) that the code page check reports.
struct OddCharacter {
    int row = -1;
    int column = 0;
    std::uint32_t offset = 0;  // in the cell
    unsigned char byte = 0;
    std::uint32_t count = 0;  // such characters in the cell
};

struct TableScan {
    std::vector<ColumnTally> columns;
    // The first column's value in each row as the game reads it; kNoId for an empty cell.
    static constexpr std::int64_t kNoId = INT64_MIN;
    std::vector<std::int64_t> ids;
    std::vector<OddCharacter> odd;  // by row (titles first), then by column
    std::uint64_t binaryLine = 0;   // a NUL byte within the first 8000 bytes
};

// Reads every title and cell of `table` once, on up to `threads` threads. Throws std::bad_alloc.
TableScan ScanTable(const GridTable& table, unsigned threads);

}  // namespace tavrel
