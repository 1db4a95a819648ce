// The checks of a loaded table: one scan of its cells (TableScan), the problems it shows, and the
// checks of the file's lines (TableLineCheck.cpp), gathered in line order.
#include "TableCheck.h"

#include <algorithm>
#include <new>
#include <thread>
#include <unordered_map>

#include "TableCheckParts.h"
#include "TableScan.h"
#include "TableText.h"

namespace tavrel {
namespace {

std::uint64_t LineOfRow(int row) {
    return static_cast<std::uint64_t>(row) + 2;
}

// Takes one uppercase hex digit from each half of the byte: 0x81 gives "0x81" and 13 gives "0x0D".
std::string Hex(unsigned char byte) {
    static const char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

// Only columns the scan judged to be number columns are checked, and one problem is made for each
// row in that column's otherRows. The problem's position is the cell's 1-based character, and its
// message gives the integer the game reads from the cell.
void CheckNumbers(const GridTable& table, const TableScan& scan, ProblemList& list) {
    for (int c = 0; c < static_cast<int>(scan.columns.size()); ++c) {
        const ColumnTally& tally = scan.columns[static_cast<std::size_t>(c)];
        if (!tally.IsNumberColumn()) continue;
        for (const int r : tally.otherRows) {
            // The loop continues instead of breaking, because Wanted also counts the problems past
            // the limit that it turns away.
            if (!list.Wanted(CheckKind::NUMBER)) continue;
            const TableRow& row = table.Row(r);
            const std::string_view cell = row.Cell(c);
            list.Add({CheckKind::NUMBER, r, c, LineOfRow(r), CellOffset(row, c) + 1,
                      Quoted(cell) + " in the number " + ColumnName(table, c) +
                          " is no plain integer: the game reads " +
                          std::to_string(base::LeadingInt(cell))});
        }
    }
}

// The CR text ends with a comma because the caller appends " in column ...". Bytes from 0x80 up
// are named as undefined bytes, and the rest as control characters.
std::string CharacterText(const OddCharacter& odd) {
    switch (odd.byte) {
        case 0x00:
            return "a NUL byte (0x00)";
        case 0x09:
            return "a tab (0x09)";
        case 0x0D:
            return "a CR (0x0D), which ends no line for the game,";
        default:
            break;
    }
    if (odd.byte >= 0x80) {
        return "the byte " + Hex(odd.byte) + ", which Windows-1252 leaves undefined,";
    }
    return "the control character " + Hex(odd.byte);
}

void CheckCodePage(const GridTable& table, const TableScan& scan, ProblemList& list) {
    int titlesBefore = 0;  // titles passed so far, and their bytes
    std::uint64_t titleBytes = 0;
    for (const OddCharacter& odd : scan.odd) {
        // This skips instead of breaking, for the same counting reason as in CheckNumbers.
        if (!list.Wanted(CheckKind::CODE_PAGE)) continue;
        const bool title = odd.row < 0;
        for (; title && titlesBefore < odd.column; ++titlesBefore)
            titleBytes += table.ColumnTitle(titlesBefore).size();
        const std::uint64_t start = title ? titleBytes + static_cast<std::uint64_t>(odd.column)
                                          : CellOffset(table.Row(odd.row), odd.column);
        std::string text = CharacterText(odd) + (title ? " in the title of " : " in ") +
                           ColumnName(table, odd.column);
        // Each entry becomes one problem at its first odd byte; the others are only counted. A
        // count of 3 adds ", and 2 more there".
        if (odd.count > 1) text += ", and " + std::to_string(odd.count - 1) + " more there";
        // odd.offset is taken from the cell's or title's start, and the 1 makes the position
        // 1-based.
        list.Add({CheckKind::CODE_PAGE, odd.row, odd.column, title ? 1 : LineOfRow(odd.row),
                  start + odd.offset + 1, std::move(text)});
    }
}

// A row whose id an earlier row holds, and the first row that holds it.
struct Repeat {
    int row;
    int first;
};

// Whether at most one in ten of `ids` (kNoId left out; `cells` of them) repeats an earlier one, as
// in a column of ids; and then the repeats, in row order. By bitmaps over the ids' range when it
// is small enough, else by sorting the ids with their rows.
bool FindRepeats(const std::vector<std::int64_t>& ids, std::uint64_t cells,
                 std::vector<Repeat>& repeats) {
    // Each kNoId is left out of the range. If every id is kNoId, least stays above most, and the
    // sorting path below finds nothing.
    std::int64_t least = INT64_MAX;
    std::int64_t most = INT64_MIN;
    for (const std::int64_t id : ids) {
        if (id == TableScan::kNoId) continue;
        least = std::min(least, id);
        most = std::max(most, id);
    }
    const int rows = static_cast<int>(ids.size());
    // Bitmaps are used only when the span is under 2^27 values, which is at most two bit vectors
    // of 16 MiB each.
    if (least <= most && most - least < (std::int64_t{1} << 27)) {
        std::vector<bool> seen(static_cast<std::size_t>(most - least + 1));
        std::vector<bool> repeated(seen.size());
        std::uint64_t count = 0;
        for (const std::int64_t id : ids) {
            if (id == TableScan::kNoId) continue;
            const auto bit = static_cast<std::size_t>(id - least);
            // count counts occurrences, not distinct ids, so ids 5, 5, 5 give a count of 2.
            if (seen[bit]) repeated[bit] = true, ++count;
            seen[bit] = true;
        }
        // When more than one cell in ten repeats, the column is not one of ids. For example, 3
        // repeats among 20 cells gives 30 > 20.
        if (count * 10 > cells) return false;
        std::unordered_map<std::int64_t, int> firstRow;
        // When count is 0 the walk is skipped.
        for (int r = 0; r < rows && count > 0; ++r) {
            const std::int64_t id = ids[static_cast<std::size_t>(r)];
            if (id == TableScan::kNoId || !repeated[static_cast<std::size_t>(id - least)]) continue;
            // Only repeated ids go into the map. The first emplace keeps the first row, and each
            // later row becomes a Repeat that points back to it.
            const auto [at, fresh] = firstRow.emplace(id, r);
            if (!fresh) repeats.push_back({r, at->second});
        }
        return true;
    }
    // The pairs sort by id and then by row, so the first pair of each group of equal ids holds the
    // earliest row.
    std::vector<std::pair<std::int64_t, int>> sorted;
    for (int r = 0; r < rows; ++r) {
        const std::int64_t id = ids[static_cast<std::size_t>(r)];
        if (id != TableScan::kNoId) sorted.emplace_back(id, r);
    }
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1, group = 0; i < sorted.size(); ++i) {
        if (sorted[i].first != sorted[group].first) {
            group = i;
        } else {
            repeats.push_back({sorted[i].second, sorted[group].second});
        }
    }
    // repeats holds one entry for each occurrence after the first, so the threshold is the same as
    // on the bitmap path.
    if (repeats.size() * 10 > cells) return false;
    // Groups come out in id order, so the repeats are put back in row order.
    std::sort(repeats.begin(), repeats.end(),
              [](const Repeat& a, const Repeat& b) { return a.row < b.row; });
    return true;
}

void CheckDuplicateIds(const GridTable& table, const TableScan& scan, ProblemList& list) {
    if (scan.columns.empty() || !scan.columns[0].IsNumberColumn()) return;
    const std::uint64_t cells = scan.columns[0].nonEmpty;
    std::vector<Repeat> repeats;
    // With fewer than two cells nothing can repeat. A false result means too many repeats, so the
    // column is not an id column and no problem is made.
    if (cells < 2 || !FindRepeats(scan.ids, cells, repeats)) return;  // no column of ids
    for (const Repeat& repeat : repeats) {
        if (!list.Wanted(CheckKind::DUPLICATE_ID)) continue;
        const std::string_view cell = table.Row(repeat.row).Cell(0);
        const std::string id = std::to_string(scan.ids[static_cast<std::size_t>(repeat.row)]);
        const std::string where = "on line " + std::to_string(LineOfRow(repeat.first)) +
                                  " already (" + ColumnName(table, 0) + ")";
        std::string text = "the id " + id + " is " + where;
        // When the cells' texts differ but read as the same id, the message quotes this cell's
        // text so the clash can be seen.
        if (cell != table.Row(repeat.first).Cell(0)) {
            text = Quoted(cell) + " reads as the id " + id + ", which is " + where;
        }
        // The position is character 1 because column 0 starts the line.
        list.Add(
            {CheckKind::DUPLICATE_ID, repeat.row, 0, LineOfRow(repeat.row), 1, std::move(text)});
    }
}

// Lone CRs in cells, as the code page check found them: how many cells, and the first line.
void CountLoneCrs(const TableScan& scan, std::uint64_t& cells, std::uint64_t& firstLine) {
    cells = firstLine = 0;
    for (const OddCharacter& odd : scan.odd) {
        if (odd.byte != 0x0D) continue;
        if (cells++ == 0) firstLine = odd.row < 0 ? 1 : LineOfRow(odd.row);
    }
}

}  // namespace

// LINE_END falls through to the return after the switch, so a value outside the listed cases also
// gets "line-end".
const char* CheckKindName(CheckKind kind) {
    switch (kind) {
        case CheckKind::PAST_HEADER:
            return "past-header";
        case CheckKind::NUMBER:
            return "number";
        case CheckKind::DUPLICATE_ID:
            return "duplicate-id";
        case CheckKind::CODE_PAGE:
            return "code-page";
        case CheckKind::LINE_END:
            break;
    }
    return "line-end";
}

namespace {

TableCheckResult CheckAll(const GridTable& table, const LineFacts& facts,
                          const TableCheckOptions& options) {
    // With no thread count given, the scan uses the core count, but at most 2.
    const unsigned threads =
        options.threads ? options.threads : std::min(2u, std::thread::hardware_concurrency());
    const TableScan scan = ScanTable(table, threads);
    ProblemList list(options.maxProblems);
    CheckPastHeader(facts, list);
    CheckNumbers(table, scan, list);
    CheckDuplicateIds(table, scan, list);
    // Each check adds its own kind in line order, and Finish puts them all in line order.
    CheckCodePage(table, scan, list);
    std::uint64_t loneCrCells = 0;
    std::uint64_t loneCrLine = 0;
    CountLoneCrs(scan, loneCrCells, loneCrLine);
    // Lone CRs come from the scan's odd bytes, and the line-end summary reports them.
    CheckLineEnds(table, facts, loneCrCells, loneCrLine, list);
    TableCheckResult result = list.Finish();
    // binaryLine is set after Finish, because Finish builds the result.
    result.binaryLine = scan.binaryLine;
    return result;
}

}  // namespace

TableCheckResult CheckTable(const GridTable& table, const LineFacts& facts,
                            const TableCheckOptions& options) {
    // A bad_alloc anywhere in the scan or the checks drops every problem found so far and returns
    // only the NO_MEMORY status.
    try {
        return CheckAll(table, facts, options);
    } catch (const std::bad_alloc&) {
        TableCheckResult result;
        result.status = base::Status::Error(base::Status::NO_MEMORY,
                                            "There is not enough memory to check the table.");
        return result;
    }
}

}  // namespace tavrel
