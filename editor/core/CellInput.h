// What may enter a cell while it is edited. The table holds 8-bit text: a character outside the
// code page becomes "?" at once, as the platform would store it, so the box shows what the cell
// will hold. A comma or a line break would split the row in the file: one line end at the end of
// a pasted text (a spreadsheet cell copied with its line end) is dropped silently; any other is
// left out, with a note. Only what came in since the last accepted text is looked at, so a cell
// read from a file keeps what it holds. Texts are UTF-16, as both toolkits' edit boxes hold them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrel {

// Shown below the box when a typed or pasted comma or line break was left out.
constexpr const char* kCellRefusedNote = "A cell cannot hold a comma or a line break.";

struct CellInput {
    std::u16string text;  // what the box is to hold
    std::size_t caret;    // where its caret goes
    bool refused;         // a comma or a line break was left out: show kCellRefusedNote
};

// The box held `accepted` and now holds `input` with its caret at `caret`.
CellInput FilterCellInput(std::u16string_view accepted, std::u16string_view input,
                          std::size_t caret);

}  // namespace tavrel
