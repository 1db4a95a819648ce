#include "RowCommands.h"

#include "TableSteps.h"
#include "TakeField.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tavrel {
namespace {

bool IsRow(const TableDocument& document, int row) {
    return row >= 0 && row < document.Table().RowCount();
}

// Drops one line end (CR LF, LF or CR) from the end of the text.
std::string_view WithoutLastLineEnd(std::string_view text) {
    // A CR before a dropped LF belongs to it; a CR alone is a line end of its own.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return lines;
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
}

// Rows made from the lines, their fields cut at tabs.
std::vector<SavedRow> PastedRows(const std::vector<std::string_view>& lines) {
    std::vector<SavedRow> rows;
    rows.reserve(lines.size());
    for (const std::string_view line : lines)
        rows.push_back(SavedRow::Adopt(TableRow::FromLine(line, '\t', GridTable::kMaxColumns)));
    return rows;
}

}  // namespace

bool InsertBlankRowAt(TableDocument& document, int row) {
    if (!IsRow(document, row)) return false;
    std::vector<SavedRow> rows;
    rows.emplace_back();
    document.Apply(std::make_unique<InsertRowsStep>("Insert Blank Row", row, std::move(rows)));
    return true;
}

bool DeleteRowAt(TableDocument& document, int row) {
    return DeleteRowsAt(document, {row});
}

bool DeleteRowsAt(TableDocument& document, const std::vector<int>& rows,
                  const std::string& name) {
    if (rows.empty()) return false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!IsRow(document, rows[i]) || (i > 0 && rows[i] <= rows[i - 1])) return false;
    }
    // The whole rows: every non-empty cell lies in the columns a save writes.
    document.Apply(std::make_unique<DeleteRowsStep>(name, document, rows));
    return true;
}

int RestoreDeletedRow(TableDocument& document) {
    if (document.deletedRows.empty()) return -1;
    auto step = std::make_unique<RestoreRowStep>(document);
    const int at = step->At();
    document.Apply(std::move(step));
    return at;
}

std::string RowsClipboardText(const GridTable& table, const std::vector<int>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += RowClipboardText(table, rows[i]);
    }
    return text;
}

std::string RowClipboardText(const GridTable& table, int row) {
    std::string text;
    if (row < 0 || row >= table.RowCount()) return text;
    const int columns = table.SavedColumnCount();
    const TableRow& cells = table.Row(row);
    for (int c = 0; c < columns; ++c) {
        text.append(cells.Cell(c));
        text.push_back('\t');
    }
    return text;
}

PasteResult PasteRowsAt(TableDocument& document, int row, std::string_view text) {
    PasteResult result;
    if (!IsRow(document, row)) return result;
    const std::vector<std::string_view> lines = SplitLines(WithoutLastLineEnd(text));
    for (const std::string_view line : lines) {
        // Only the cells the table keeps matter; a comma past them is dropped with its field.
        std::string_view rest = line;
        for (int c = 0; !rest.empty() && c < document.Table().ColumnCount(); ++c) {
            if (TakeField(rest, '\t').find(',') != std::string_view::npos) {
                result.comma = true;
                return result;
            }
        }
    }
    if (lines.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() - 16 -
                                                document.Table().RowCount())) {
        return result;  // more rows than a table can hold
    }
    document.Apply(std::make_unique<InsertRowsStep>("Paste Row", row, PastedRows(lines)));
    result.rows = static_cast<int>(lines.size());
    return result;
}

}  // namespace tavrel
