// The pieces of the table checks: where problems are gathered, how a message quotes a cell and
// names a column, and the checks that work from what the load saw of the file's lines. Internal to
// the table checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "GridTable.h"
#include "LineFacts.h"
#include "TableCheck.h"

namespace tavrel {

// Problems as they are found, each kind in line order; past the limit of a kind only counted.
class ProblemList {
public:
    explicit ProblemList(std::size_t limit) : limit_(limit) {}

    // Whether a problem of `kind` is still listed (it is counted either way).
    bool Wanted(CheckKind kind);
    void Add(TableProblem problem) { problems_.push_back(std::move(problem)); }
    // All listed problems by line, character and kind, at most `limit` of them.
    TableCheckResult Finish();

private:
    std::size_t limit_;
    std::size_t counts_[5] = {};
    std::uint64_t notListed_ = 0;
    std::vector<TableProblem> problems_;
};

// A cell's or title's text for a message: in double quotes, control characters and undefined
// bytes written as \xNN, cut after 32 characters with "...".
std::string Quoted(std::string_view text);

// 'column 5 "men"', or 'column 5' for a column without a title.
std::string ColumnName(const GridTable& table, int column);

// The lines that held fields past the header (past-header).
void CheckPastHeader(const LineFacts& facts, ProblemList& list);

// One summary of the lines a save would write differently (line-end): a line not ended by
// CR LF, a last field without its comma, more or fewer fields than the save writes, a title the
// save cuts, lines after the last row with text, which the save leaves out; and the lone CRs,
// which the game reads as part of a field (`loneCrCells` cells hold one, the first on
// `loneCrLine`).
void CheckLineEnds(const GridTable& table, const LineFacts& facts, std::uint64_t loneCrCells,
                   std::uint64_t loneCrLine, ProblemList& list);

}  // namespace tavrel
