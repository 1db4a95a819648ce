// The open table's history of changes: every change is a step that can take itself back and do
// itself again, a change of many cells or rows being one step. The table differs from its file
// exactly when the history stands elsewhere than where it stood at the last load or save.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

class TableDocument;

class TableStep {
public:
    virtual ~TableStep() = default;
    // What the step is called in the menu ("Delete Row", "Paste Row").
    virtual std::string_view Name() const = 0;
    virtual void Redo(TableDocument& document) = 0;
    virtual void Undo(TableDocument& document) = 0;
    // The bytes the step keeps, for measuring the history.
    virtual std::size_t Bytes() const = 0;
    // The rows a step touched, as the table stands after its last Redo or Undo (for showing
    // the user what changed): runs of rows, top first; none when no row is left to show.
    struct Rows {
        int first;
        int last;
    };
    std::vector<Rows> touched;
};

class TableHistory {
public:
    // Records a step that has been done.
    void Push(std::unique_ptr<TableStep> step);
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    // The step Undo and Redo would take; null when none.
    TableStep* NextUndo() const { return CanUndo() ? steps_[done_ - 1].get() : nullptr; }
    TableStep* NextRedo() const { return CanRedo() ? steps_[done_].get() : nullptr; }
    // Moves over the next step (the caller has run its Undo or Redo).
    void StepBack() { --done_; }
    void StepForward() { ++done_; }

    // Where the table equals its file.
    void MarkClean() { clean_ = done_; }
    bool IsClean() const { return clean_ == done_; }
    // Forgets every step; the table equals its file (a load).
    void Clear();

    std::size_t Bytes() const;

private:
    std::vector<std::unique_ptr<TableStep>> steps_;
    std::size_t done_ = 0;               // steps done; the rest can be done again
    std::optional<std::size_t> clean_ = 0;  // none: no undo or redo leads back to the file
};

}  // namespace tavrel
