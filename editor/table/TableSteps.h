// The kinds of change the editor makes to the open table, each a step of its history: cells
// given new texts, rows inserted, rows deleted (onto the deleted-row history), and a deleted row
// taken back. A step keeps only what it changed: the cells' texts before and after, or the rows
// it inserted or removed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TableDocument.h"

namespace tavrel {

// Cells set to new texts: one cell edit, an import, a Replace All.
class CellsStep : public TableStep {
public:
    explicit CellsStep(std::string name) : name_(std::move(name)) {}
    // A cell and its text before and after; a cell whose text stays is left out.
    void Add(int row, int column, std::string_view before, std::string_view after);
    bool Empty() const { return cells_.empty(); }
    std::size_t Count() const { return cells_.size(); }

    std::string_view Name() const override { return name_; }
    void Redo(TableDocument& document) override { Write(document, true); }
    void Undo(TableDocument& document) override { Write(document, false); }
    std::size_t Bytes() const override;

private:
    struct Cell {
        int row;
        int column;
    };
    void Write(TableDocument& document, bool after);

    std::string name_;
    std::vector<Cell> cells_;
    // Each cell's old and new text in turn, each after its length (7 bits a byte, the high bit
    // set on all but the last): two bytes and the texts for a short cell.
    std::string texts_;
    bool trimmed_ = false;  // the lists hold no spare room
};

// Rows inserted at one place: Insert Blank Row, Paste Row.
class InsertRowsStep : public TableStep {
public:
    InsertRowsStep(std::string name, int at, std::vector<SavedRow> rows);
    std::string_view Name() const override { return name_; }
    void Redo(TableDocument& document) override;
    void Undo(TableDocument& document) override;
    std::size_t Bytes() const override;

private:
    std::string name_;
    int at_;
    std::vector<SavedRow> rows_;
};

// Rows deleted at any places: Delete Row, Cut Row. Each goes onto the deleted-row history, the
// bottom one first and the top one last, so that Undo Delete Row gives them back in order;
// taking the step back takes them off that history again.
class DeleteRowsStep : public TableStep {
public:
    // `indexes` ascending, each once.
    DeleteRowsStep(std::string name, const TableDocument& document, std::vector<int> indexes);
    std::string_view Name() const override { return name_; }
    void Redo(TableDocument& document) override;
    void Undo(TableDocument& document) override;
    std::size_t Bytes() const override;

private:
    std::string name_;
    std::vector<int> indexes_;
    std::vector<std::shared_ptr<const SavedRow>> rows_;  // shared with the deleted-row history
    std::vector<std::uint64_t> ids_;                      // their entries there
};

// The last row of the deleted-row history put back at its old index (or at the end).
class RestoreRowStep : public TableStep {
public:
    explicit RestoreRowStep(const TableDocument& document);
    std::string_view Name() const override { return "Restore Row"; }
    void Redo(TableDocument& document) override;
    void Undo(TableDocument& document) override;
    std::size_t Bytes() const override;
    int At() const { return at_; }

private:
    DeletedRow entry_;
    int at_;
};

}  // namespace tavrel
