// The row commands of the editor on the open table: insert a blank row, delete rows onto the
// deleted-row history and take them back one by one, and rows as clipboard text, out and in.
// Each change is one step of the table's history; the selection is the window's business.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TableDocument.h"

namespace tavrel {

// Inserts a row of empty cells at `row`; false when `row` is no row.
bool InsertBlankRowAt(TableDocument& document, int row);

// Deletes `row`, keeping its index and cells on the deleted-row history; false when `row` is no
// row.
bool DeleteRowAt(TableDocument& document, int row);
// Deletes the rows (ascending, each once) in one step named `name` ("Delete Row", "Cut Row");
// false when one of them is no row (nothing is deleted then).
bool DeleteRowsAt(TableDocument& document, const std::vector<int>& rows,
                  const std::string& name = "Delete Row");

// Takes the last deleted row back, at its old index or at the end when the table is now shorter;
// cells past the table's columns are not stored. Returns where it went, -1 when the history is
// empty.
int RestoreDeletedRow(TableDocument& document);

// The row as clipboard text: the cell of each saved column followed by a tab, no line end.
std::string RowClipboardText(const GridTable& table, int row);
// Several rows, in the order given, one line each, with CR LF between them.
std::string RowsClipboardText(const GridTable& table, const std::vector<int>& rows);

struct PasteResult {
    int rows = 0;        // rows inserted, from the row pasted at
    bool comma = false;  // a field held a comma, which no cell can keep: nothing was pasted
};

// Inserts the rows of a clipboard text above `row`, in one step: one row a line (a line ends at
// CR LF, LF or CR; one line end at the very end is dropped), its fields cut at tabs. An empty
// text pastes one blank row.
PasteResult PasteRowsAt(TableDocument& document, int row, std::string_view text);

}  // namespace tavrel
