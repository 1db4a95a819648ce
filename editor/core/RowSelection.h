// The grid's selected rows, kept by the editor rather than by a list control: a sorted list of
// ranges, so that selecting every row of a million, or a run of thousands, costs one entry. Rows
// inserted or removed move the selection with them, as a list's items keep theirs.
#pragma once

#include <vector>

namespace tavrel {

class RowSelection {
public:
    struct Range {
        int first;
        int last;
        bool operator==(const Range&) const = default;
    };

    bool IsSelected(int row) const;
    bool Empty() const { return ranges_.empty(); }
    // The lowest selected row; -1 when none is.
    int First() const { return ranges_.empty() ? -1 : ranges_.front().first; }
    int Count() const;
    const std::vector<Range>& Ranges() const { return ranges_; }

    // Selects or deselects the rows first..last; other rows keep their state.
    void Set(int first, int last, bool selected);
    void Clear() { ranges_.clear(); }

    // `count` rows were inserted at `at`: the rows from `at` on move down, the new rows are not
    // selected.
    void RowsInserted(int at, int count);
    // The rows first..last were removed: their selection goes, the rows below move up.
    void RowsRemoved(int first, int last);
    // Runs of rows removed (each as the rows stood before any of them went, top first) or runs
    // inserted (each at its place in the rows that result, top first), in one pass.
    struct Run {
        int first;
        int count;
    };
    void RunsRemoved(const std::vector<Run>& runs);
    void RunsInserted(const std::vector<Run>& runs);
    // Selects the runs first..last given (top first, apart) in one pass.
    void SetAll(const std::vector<Range>& ranges);
    // Where a row moves when the runs are removed (a removed row: where the row after it goes) or
    // inserted.
    static int RowAfterRemoving(const std::vector<Run>& runs, int row);
    static int RowAfterInserting(const std::vector<Run>& runs, int row);

private:
    std::vector<Range> ranges_;  // sorted, disjoint and not touching
};

}  // namespace tavrel
