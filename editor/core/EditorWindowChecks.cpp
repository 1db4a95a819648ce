// Check Table: the problems a grid does not show, listed beside it, their cells tinted.
#include <algorithm>

#include "Cp1252.h"
#include "EditorWindow.h"
#include "Status.h"
#include "TableCheck.h"

namespace tavrel {
namespace {

// Where a problem lies, as the list says it: the file's line and character, and the column's
// title when it has one.
std::string Where(const GridTable& table, const TableProblem& problem) {
    if (problem.line == 0) return "the file";
    std::string where = "line " + std::to_string(problem.line);
    if (problem.column >= 0) {
        where += ", field " + std::to_string(problem.column + 1);
        const std::string_view title = table.ColumnTitle(problem.column);
        if (!title.empty()) where += " (" + base::Cp1252ToUtf8(title) + ")";
    }
    return where;
}

}  // namespace

void EditorWindow::CheckTable() {
    CommitEdit();
    desktop::WaitCursor wait(platform);
    TableCheckOptions options;
    options.maxProblems = kListedProblems;
    const TableCheckResult result = tavrel::CheckTable(document.Table(), loadFacts, options);
    wait.Release();
    ClearProblems();
    if (result.problems.empty()) {
        view.ShowProblems({});
        view.RowsSelectionChanged(-1, -1);  // the tints go
        Message("No problems found.");
        return;
    }
    std::vector<ProblemLine> lines;
    lines.reserve(result.problems.size() + 1);
    for (const TableProblem& problem : result.problems) {
        lines.push_back({problem.row, problem.column, Where(document.Table(), problem),
                         CheckKindName(problem.kind), base::Cp1252ToUtf8(problem.message)});
        problemSpots.push_back({problem.row, problem.column});
        if (problem.row >= 0 && problem.column >= 0) {
            tintedCells.push_back({problem.row, problem.column});
        }
    }
    if (result.notListed > 0) {
        lines.push_back({-1, -1, "", "",
                         base::Counted(result.notListed, "more problem") +
                             (result.notListed == 1 ? " is" : " are") + " not listed."});
        problemSpots.push_back({-1, -1});
    }
    std::sort(tintedCells.begin(), tintedCells.end());
    tintedCells.erase(std::unique(tintedCells.begin(), tintedCells.end()), tintedCells.end());
    view.ShowProblems(lines);
    view.RowsSelectionChanged(-1, -1);  // the tints show
}

void EditorWindow::ClearProblems() {
    problemSpots.clear();
    tintedCells.clear();
}

// A cell's problem opens the cell editor on it; a line's selects its row.
void EditorWindow::OnProblemChosen(int index) {
    if (index < 0 || index >= static_cast<int>(problemSpots.size())) return;
    const Spot spot = problemSpots[static_cast<std::size_t>(index)];
    if (spot.row < 0 || spot.row >= document.Table().RowCount()) return;
    if (spot.column >= 0 && document.Table().ColumnExists(spot.column)) {
        ShowFoundCell(spot.row, spot.column);
        return;
    }
    CommitEdit();
    SetRowSelected(-1, false);
    SetRowSelected(spot.row, true);
    focusRow = anchorRow = spot.row;
    view.EnsureRowVisible(spot.row);
}

bool EditorWindow::CellHasProblem(int row, int column) const {
    return std::binary_search(tintedCells.begin(), tintedCells.end(), Spot{row, column});
}

// Rows inserted or removed carry their problems along; a removed row's problems go.
void EditorWindow::MoveProblemRows(const std::function<int(int)>& moved) {
    if (problemSpots.empty() && tintedCells.empty()) return;
    for (Spot& spot : problemSpots) {
        if (spot.row >= 0) spot.row = moved(spot.row);
    }
    for (Spot& spot : tintedCells)
        spot.row = moved(spot.row);
    std::erase_if(tintedCells, [](const Spot& spot) { return spot.row < 0; });
}

}  // namespace tavrel
