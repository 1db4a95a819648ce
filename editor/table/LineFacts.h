// What a load saw of a table file's lines beyond the cells it kept: the fields past the header's
// last column, and the shape of every line (its end, its field count, the comma after its last
// field), so that the table checks can tell what the grid does not show and which lines a save
// would write differently.
#pragma once

#include <cstdint>
#include <vector>

namespace tavrel {

// How a line of the file ended.
enum class LineEnd : std::uint8_t {
    CR_LF,  // what the save writes
    LF,     // LF alone
    NONE,   // the file's last line, ended by the end of the file
};

// Lines in a row of the file that share one shape.
struct LineRun {
    std::uint64_t first = 0;   // 1-based line number; the header is line 1
    std::uint64_t count = 0;   // lines in the run
    std::uint32_t fields = 0;  // fields of each (a comma at the very end opens none)
    LineEnd end = LineEnd::CR_LF;
    bool lastComma = true;  // the last field is followed by a comma (an empty line counts)
};

// A line that held non-empty fields past the header's last column: no cell holds them.
struct PastHeaderFields {
    int row = 0;                 // grid row of the line when it was loaded
    std::uint32_t fields = 0;    // fields past the header, empty ones among them included
    std::uint32_t nonEmpty = 0;  // of those, the ones that hold text
    std::uint32_t offset = 0;    // byte offset in the line of the first field past the header
};

struct LineFacts {
    std::uint32_t headerFields = 0;
    std::uint64_t lineCount = 0;  // lines read, the header included
    std::vector<LineRun> runs;    // every line, in order
    std::vector<PastHeaderFields> pastHeader;

    // Adds the next line's shape, joining it to the last run when it has the same shape.
    void AddLine(std::uint32_t fields, LineEnd end, bool lastComma);
};

}  // namespace tavrel
