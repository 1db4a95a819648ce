#include "UnitLocations.h"

#include "LineReader.h"
#include "TableSteps.h"
#include "TakeField.h"

namespace tavrel {
namespace {

// Puts the line's first four fields into the location columns of `row`; cells the table lacks
// are not stored.
void SetLocations(const GridTable& table, CellsStep& step, int row, std::string_view line) {
    for (int j = 0; j < kLocationFields; ++j) {
        const int column = kFirstLocationColumn + j;
        const std::string_view field = TakeField(line, ',');
        if (row < table.RowCount() && table.ColumnExists(column)) {
            step.Add(row, column, table.Cell(row, column), field);
        }
    }
}

// Reads the lines after the header into rows 0, 1, ...
void ReadLocations(LineReader& reader, const GridTable& table, CellsStep& step, int rowLimit) {
    std::string_view line;
    if (!reader.Next(line)) return;  // the header, whatever it holds
    int row = 0;
    while (reader.Next(line)) {
        if (line.empty()) continue;
        SetLocations(table, step, row, line);
        if (++row >= rowLimit) break;
    }
}

}  // namespace

base::Status ImportUnitLocations(TableDocument& document, const std::string& path,
                                 base::FileLayer& files) {
    int fd = path.empty() ? -1 : files.Open(path, base::kRead | base::kPlainFile);
    if (fd < 0) return base::Status::Error(base::Status::CANNOT_OPEN, "Error opening file.");
    LineReader reader(files, fd);
    auto step = std::make_unique<CellsStep>("Import Unitlocs.csv");
    ReadLocations(reader, document.Table(), *step, document.state.loadedRowCount);
    base::CloseQuietly(files, fd);
    // One step, a change even when no cell changed; also when a read failed part-way.
    document.Apply(std::move(step));
    return reader.Failed() ? LineReadError(path) : base::Status::Ok();
}

}  // namespace tavrel
