// How two versions of a game table differ: the header's titles, and the lines added, removed or
// changed, with the columns that changed by the header's titles. Lines are matched by the first
// column's value when no two lines of either version share one (a column of ids), else by line
// number. Lines and fields are cut as the game and the checksum cut them: a line ends at LF (a CR
// before it belongs to the line end), fields at commas, and a comma at the end of a line opens no
// field; so "1,2," and "1,2" hold the same fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisko {

struct CellChange {
    std::uint32_t column = 0;  // the field's position, from 0
    std::string title;         // the header's title of that column (B's, else A's; may be empty)
    // The field's text in A and in B (cut after kShownBytes bytes, "..." added), or none when the
    // line holds no such field.
    std::optional<std::string> before;
    std::optional<std::string> after;
};

struct LineChange {
    enum Kind { ADDED, REMOVED, CHANGED };
    Kind kind = CHANGED;
    std::uint64_t lineA = 0;        // 1-based, the header being line 1; 0 when only in B
    std::uint64_t lineB = 0;        // 0 when only in A
    std::string key;                // the first field, when lines were matched by it
    std::vector<CellChange> cells;  // CHANGED: every field that differs
};

struct TableDiff {
    // Either version holds a NUL byte within its first 8000 bytes: no table, not compared.
    bool binary = false;
    bool byKey = false;
    std::string keyTitle;            // the first column's title (B's, else A's)
    std::vector<CellChange> header;  // the titles that differ
    // CHANGED and ADDED lines in B's order, then REMOVED lines in A's order.
    std::vector<LineChange> lines;
    // Lines matched by their first field stand in another order (the checksum weighs each field
    // by its place, so the order counts).
    bool reordered = false;

    // No field differs: only line ends, commas after the last fields or the lines' order do.
    bool SameFields() const { return header.empty() && lines.empty(); }
};

// Field texts longer than this are cut in a CellChange.
constexpr std::size_t kShownBytes = 256;

TableDiff DiffTables(std::string_view a, std::string_view b);

}  // namespace brisko
