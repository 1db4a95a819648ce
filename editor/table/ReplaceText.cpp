/*
 * Applies a ReplaceRule to cells. Next uses a plain byte search when case matters and the folded
 * CellMatcher otherwise, and Matches, Apply and FirstMatch build on it. FindNextMatch walks the
 * used extent row by row, using FirstMatch or, for one column, Matches, and it wraps once to the
 * top.
 */
#include "ReplaceText.h"

#include <algorithm>

#include "Cp1252.h"

namespace tavrel {

CellReplacer::CellReplacer(ReplaceRule rule) : rule_(std::move(rule)), folded_(rule_.find) {}

std::size_t CellReplacer::Next(std::string_view bytes, std::size_t from) const {
    return rule_.matchCase ? bytes.find(rule_.find, from) : folded_.Next(bytes, from);
}

bool CellReplacer::Matches(std::string_view cell) const {
    if (rule_.find.empty()) return false;
    if (rule_.wholeCell) {
        if (cell.size() != rule_.find.size()) return false;
        return rule_.matchCase ? cell == rule_.find
                               : base::Cp1252FoldCase(cell) == base::Cp1252FoldCase(rule_.find);
    }
    return Next(cell, 0) != std::string_view::npos;
}

std::string CellReplacer::Apply(std::string_view cell) const {
    if (!Matches(cell)) return std::string(cell);
    if (rule_.wholeCell) return rule_.replacement;
    std::string result;
    std::size_t from = 0;
    for (std::size_t at; (at = Next(cell, from)) != std::string_view::npos;) {
        result.append(cell.substr(from, at - from));
        result.append(rule_.replacement);
        // The search goes on past the whole match, so matches never overlap: in "aaa", "aa" is
        // replaced once and the last "a" stays.
        from = at + rule_.find.size();
    }
    result.append(cell.substr(from));
    return result;
}

int CellReplacer::FirstMatch(const TableRow& row, int from, int to) const {
    from = std::max(from, 0);
    const int last = std::min(to, row.CellCount());
    // One look at the row's bytes first: most rows hold the text nowhere.
    if (from >= last || rule_.find.empty()) return -1;
    const std::string_view text = row.Text();
    // The byte search starts at the end of the cell before `from`. A hit only tells the loop below
    // that a check is worthwhile, and the loop decides for each cell.
    const std::size_t begin = from == 0 ? 0 : row.CellEnd(from - 1);
    if (!rule_.wholeCell &&
        Next(text.substr(0, row.CellEnd(last - 1)), begin) == std::string_view::npos) {
        return -1;
    }
    for (int c = from; c < last; ++c) {
        if (Matches(row.Cell(c))) return c;
    }
    return -1;
}

CellPosition FindNextMatch(const GridTable& table, const CellReplacer& replacer, int startRow,
                           int startColumn, int column) {
    const int columns = table.SavedColumnCount();
    if (columns <= 0 || column >= columns) return {};
    const int rows = std::min(table.SavedRowCount(columns), table.RowCount());
    const auto inRow = [&](int r, int from) {
        if (column < 0) return replacer.FirstMatch(table.Row(r), from, columns);
        // With one column, a start column past it skips that cell on the start row.
        return from <= column && replacer.Matches(table.Cell(r, column)) ? column : -1;
    };
    startRow = std::max(startRow, 0);
    for (int r = startRow; r < rows; ++r) {
        const int c = inRow(r, r == startRow ? startColumn : 0);
        if (c >= 0) return {r, c};
    }
    // The second pass takes the start row in full, so its cells before startColumn are searched
    // too. The min keeps the pass inside the used rows: with 5 used rows and startRow 7, rows 0 to
    // 4 are searched.
    const int wrapTo = std::min(startRow, rows - 1);
    for (int r = 0; r <= wrapTo; ++r) {
        const int c = inRow(r, 0);
        if (c >= 0) return {r, c};
    }
    return {};
}

}  // namespace tavrel
