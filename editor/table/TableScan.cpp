#include "TableScan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>

#include "TableText.h"

namespace tavrel {
namespace {

// The bytes the code page check reports: the control characters, and the five bytes that
// Windows-1252 leaves undefined.
constexpr std::array<bool, 256> MakeOddTable() {
    std::array<bool, 256> odd{};
    for (int b = 0; b < 0x20; ++b)
        odd[b] = true;
    for (int b : {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D})
        odd[b] = true;
    return odd;
}
constexpr std::array<bool, 256> kOdd = MakeOddTable();

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

// Whether any of the 8 bytes may be odd: one below 0x20, one that is 0x7F, or one of 0x80 and
// above (then the bytes themselves tell).
bool MayHoldOdd(std::uint64_t word) {
    const std::uint64_t below = (word - 0x20 * kOnes) & ~word;
    const std::uint64_t del = word ^ (0x7F * kOnes);
    return ((below | ((del - kOnes) & ~del) | word) & kHighs) != 0;
}

// The offset of the first odd byte of `text` at or after `from`, or text.size().
std::size_t NextOdd(std::string_view text, std::size_t from) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        if (!MayHoldOdd(word)) continue;
        for (std::size_t k = i; k < i + 8; ++k) {
            if (kOdd[bytes[k]]) return k;
        }
    }
    for (; i < text.size(); ++i) {
        if (kOdd[bytes[i]]) return i;
    }
    return text.size();
}

// Adds the odd characters of one cell (or title) of `text`, which runs from `begin` to `end`.
void NoteOdd(std::string_view text, std::size_t begin, std::size_t end, std::size_t first, int row,
             int column, std::vector<OddCharacter>& odd) {
    OddCharacter found{row, column, static_cast<std::uint32_t>(first - begin),
                       static_cast<unsigned char>(text[first]), 0};
    for (std::size_t at = first; at < end; at = NextOdd(text, at + 1))
        ++found.count;
    odd.push_back(found);
}

// What one thread finds in a range of rows.
struct PartScan {
    std::vector<ColumnTally> columns;
    std::vector<OddCharacter> odd;
};

class RowScanner {
public:
    RowScanner(const GridTable& table, TableScan& scan, PartScan& part)
        : table_(table),
          ids_(scan.ids),
          part_(part),
          mostOthers_(static_cast<std::uint64_t>(table.RowCount()) / 10) {
        part_.columns.resize(static_cast<std::size_t>(table.ColumnCount()));
    }

    void Rows(int first, int last) {
        for (int r = first; r < last; ++r)
            Row(r);
    }

private:
    void Row(int r);
    void Cell(int r, int c, std::string_view cell, const char* limit);

    const GridTable& table_;
    std::vector<std::int64_t>& ids_;
    PartScan& part_;
    const std::uint64_t mostOthers_;   // more cells than this that are no integers: no numbers
    std::vector<std::uint32_t> ends_;  // of the row at hand
};

// Counts a non-empty cell; a column known to be no number column needs nothing more.
void RowScanner::Cell(int r, int c, std::string_view cell, const char* limit) {
    ColumnTally& tally = part_.columns[static_cast<std::size_t>(c)];
    if (tally.tooMany) return;
    ++tally.nonEmpty;
    if (IsPlainIntIn(cell, limit)) {
        ++tally.plain;
    } else {
        tally.otherRows.push_back(r);
        tally.tooMany = tally.otherRows.size() > mostOthers_;
        if (tally.tooMany) tally.otherRows = {};
    }
    // A plain integer reads as its value.
    if (c == 0) ids_[static_cast<std::size_t>(r)] = base::LeadingInt(cell);
}

void RowScanner::Row(int r) {
    const TableRow& row = table_.Row(r);
    const std::string_view text = row.Text();
    const int cells = std::min(row.CellCount(), table_.ColumnCount());
    if (ends_.size() < static_cast<std::size_t>(cells))
        ends_.resize(static_cast<std::size_t>(cells));
    row.CellEnds(ends_.data(), cells);
    std::size_t odd = NextOdd(text, 0);
    std::size_t begin = 0;
    for (int c = 0; c < cells; ++c) {
        const std::size_t end = ends_[static_cast<std::size_t>(c)];
        if (end == begin) continue;
        Cell(r, c, text.substr(begin, end - begin), text.data() + text.size());
        if (odd < end) {
            NoteOdd(text, begin, end, odd, r, c, part_.odd);
            odd = NextOdd(text, end);
        }
        begin = end;
    }
}

void ScanTitles(const GridTable& table, std::vector<OddCharacter>& odd) {
    for (int c = 0; c < table.ColumnCount(); ++c) {
        const std::string_view title = table.ColumnTitle(c);
        const std::size_t first = NextOdd(title, 0);
        if (first < title.size()) NoteOdd(title, 0, title.size(), first, -1, c, odd);
    }
}

// The line of a NUL byte within the first 8000 bytes of the lines a save writes, or 0.
std::uint64_t BinaryLine(const GridTable& table) {
    constexpr std::uint64_t kLooked = 8000;
    std::uint64_t bytes = 0;
    for (int c = 0; c < table.ColumnCount() && bytes < kLooked; ++c) {
        const std::string_view title = table.ColumnTitle(c);
        if (title.find('\0') != std::string_view::npos) return 1;
        bytes += title.size() + 1;
    }
    for (int r = 0; r < table.RowCount() && bytes < kLooked; ++r) {
        const std::string_view text = table.Row(r).Text();
        if (text.find('\0') != std::string_view::npos) return static_cast<std::uint64_t>(r) + 2;
        bytes += text.size() + static_cast<std::uint64_t>(table.Row(r).CellCount()) + 2;
    }
    return 0;
}

void Merge(PartScan& part, TableScan& scan) {
    for (std::size_t c = 0; c < scan.columns.size(); ++c) {
        ColumnTally& to = scan.columns[c];
        ColumnTally& from = part.columns[c];
        to.nonEmpty += from.nonEmpty;
        to.plain += from.plain;
        to.tooMany = to.tooMany || from.tooMany ||
                     (to.otherRows.size() + from.otherRows.size()) * 10 > scan.ids.size();
        if (to.tooMany) {
            to.otherRows = {};
        } else {
            to.otherRows.insert(to.otherRows.end(), from.otherRows.begin(), from.otherRows.end());
        }
    }
    scan.odd.insert(scan.odd.end(), part.odd.begin(), part.odd.end());
}

}  // namespace

std::uint64_t CellOffset(const TableRow& row, int column) {
    const std::uint64_t before = column == 0 ? 0 : row.CellEnd(column - 1);
    return before + static_cast<std::uint64_t>(column);
}

TableScan ScanTable(const GridTable& table, unsigned threads) {
    TableScan scan;
    const int rows = table.RowCount();
    scan.columns.resize(static_cast<std::size_t>(table.ColumnCount()));
    scan.ids.assign(static_cast<std::size_t>(rows), TableScan::kNoId);
    ScanTitles(table, scan.odd);
    scan.binaryLine = BinaryLine(table);
    // Two halves on two threads pay for the thread only on a big table.
    const bool split = threads > 1 && rows >= 20000;
    const int half = split ? rows / 2 : rows;
    PartScan first;
    PartScan second;
    std::thread helper;
    bool helperFailed = false;  // out of memory on the helper thread
    if (split) {
        try {
            helper = std::thread([&] {
                try {
                    RowScanner(table, scan, second).Rows(half, rows);
                } catch (const std::bad_alloc&) {
                    helperFailed = true;
                }
            });
        } catch (const std::system_error&) {
            RowScanner(table, scan, second).Rows(half, rows);  // no thread: here, after all
        }
    }
    struct Join {
        std::thread& thread;
        ~Join() {
            if (thread.joinable()) thread.join();
        }
    } join{helper};
    RowScanner(table, scan, first).Rows(0, half);
    if (helper.joinable()) helper.join();
    if (helperFailed) throw std::bad_alloc();
    Merge(first, scan);
    if (split) Merge(second, scan);
    return scan;
}

}  // namespace tavrel
