// Replacing text in the table's cells: which cells hold the text (in letter case or not, anywhere
// in a cell or as the whole cell) and what each becomes, every occurrence replaced. Letter case
// is folded as the game's 8-bit texts fold ("É" finds "é").
#pragma once

#include <string>
#include <string_view>

#include "FindText.h"
#include "GridTable.h"

namespace tavrel {

struct ReplaceRule {
    std::string find;  // not empty
    std::string replacement;
    bool matchCase = false;
    bool wholeCell = false;
};

class CellReplacer {
public:
    explicit CellReplacer(ReplaceRule rule);

    bool Matches(std::string_view cell) const;
    // The cell's new text: every occurrence replaced, left to right, without overlaps (the
    // whole cell when it is the text). A cell that does not match stays as it is.
    std::string Apply(std::string_view cell) const;
    // The first of the columns from .. to - 1 of the row whose cell matches; -1 when none.
    int FirstMatch(const TableRow& row, int from, int to) const;

private:
    std::size_t Next(std::string_view bytes, std::size_t from) const;

    ReplaceRule rule_;
    CellMatcher folded_;  // for a search without regard to letter case
};

// The next cell that matches in the used extent of the table, as FindNextCell searches: from
// (startRow, startColumn) to the end of the used rows, then from the top down to the start row.
// `column` -1 searches every column, else that column only.
CellPosition FindNextMatch(const GridTable& table, const CellReplacer& replacer, int startRow,
                           int startColumn, int column);

}  // namespace tavrel
