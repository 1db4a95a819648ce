// Checks of a loaded game table for what the grid does not show. A game table has no quoting, so
// one stray comma shifts every later field of its line; the game reads "12a" or "1.5" in a number
// column as 12 or 1, and a number past 2,147,483,647 wraps; a repeated id, a control character or
// a byte the game's code page leaves undefined look like nothing in a cell; and a save rewrites
// every line that does not end as it writes them. No toolkit: the editor's window and
// tavrel-table call the same checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "GridTable.h"
#include "LineFacts.h"
#include "Status.h"

namespace tavrel {

enum class CheckKind : std::uint8_t {
    PAST_HEADER,   // non-empty fields past the header's last column: a save leaves them out
    NUMBER,        // a cell of a number column that is no plain integer
    DUPLICATE_ID,  // a repeated value in a first column of ids
    CODE_PAGE,     // a control character, or a byte Windows-1252 leaves undefined
    LINE_END,      // the lines a save would write differently, one summary per file
};

// The kind's short name, as problem lines show it: "past-header", "number", "duplicate-id",
// "code-page", "line-end".
const char* CheckKindName(CheckKind kind);

struct TableProblem {
    CheckKind kind = CheckKind::LINE_END;
    int row = -1;     // grid row; -1 for the header line and for the file as a whole
    int column = -1;  // grid column; -1 when the problem is no single cell's
    // Where it lies in the file: the 1-based line (the header is line 1) and the 1-based
    // character in that line (one a byte), as a save writes the grid's lines.
    std::uint64_t line = 0;
    std::uint64_t position = 0;
    std::string message;  // for the user, in the game's code page like the cells; names no file
};

struct TableCheckOptions {
    // Problems listed at most, the first ones by line; the others are only counted.
    std::size_t maxProblems = std::numeric_limits<std::size_t>::max();
    // Threads that read the rows; 0 means one per core (at most two).
    unsigned threads = 0;
};

struct TableCheckResult {
    // OK, or NO_MEMORY with the user's text when the table was too large to check (no problems
    // then).
    base::Status status;
    std::vector<TableProblem> problems;  // by line, then by character, then by kind
    std::uint64_t notListed = 0;         // problems found beyond maxProblems
    // The line of a NUL byte within the table's first 8000 bytes: the file is binary, no table
    // (0 when there is none). Its cells are checked all the same.
    std::uint64_t binaryLine = 0;
};

// Checks `table` as it stands and the file it was loaded from as `facts` describe it (a table
// edited since its load keeps the line shapes and the fields past the header of its file). A
// number column is one where at least nine in ten of the non-empty cells below the header are
// plain integers (an optional "-" and digits, within the signed 32-bit range); empty cells are
// never problems. The first column holds ids when it is a number column and at least nine in ten
// of its non-empty cells hold distinct values, as the game reads them.
TableCheckResult CheckTable(const GridTable& table, const LineFacts& facts,
                            const TableCheckOptions& options = {});

}  // namespace tavrel
