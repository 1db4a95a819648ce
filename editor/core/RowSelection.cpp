#include "RowSelection.h"

#include <algorithm>
#include <utility>

namespace tavrel {

namespace {

// Adds a range to a sorted list, joining it to the last one when they touch.
void Append(std::vector<RowSelection::Range>& ranges, int first, int last) {
    if (first > last) return;
    if (!ranges.empty() && ranges.back().last + 1 >= first) {
        ranges.back().last = std::max(ranges.back().last, last);
    } else {
        ranges.push_back({first, last});
    }
}

}  // namespace

bool RowSelection::IsSelected(int row) const {
    const auto it = std::upper_bound(ranges_.begin(), ranges_.end(), row,
                                     [](int r, const Range& range) { return r < range.first; });
    return it != ranges_.begin() && std::prev(it)->last >= row;
}

int RowSelection::Count() const {
    int count = 0;
    for (const Range& r : ranges_)
        count += r.last - r.first + 1;
    return count;
}

void RowSelection::Set(int first, int last, bool selected) {
    if (first > last || last < 0) return;
    first = std::max(first, 0);
    std::vector<Range> result;
    result.reserve(ranges_.size() + 2);
    for (const Range& r : ranges_) {
        if (r.last < first || r.first > last) {
            result.push_back(r);
            continue;
        }
        // The part outside first..last keeps its state.
        if (r.first < first) result.push_back({r.first, first - 1});
        if (r.last > last) result.push_back({last + 1, r.last});
    }
    if (selected) result.push_back({first, last});
    std::sort(result.begin(), result.end(),
              [](const Range& a, const Range& b) { return a.first < b.first; });
    // Ranges that touch become one.
    ranges_.clear();
    for (const Range& r : result)
        Append(ranges_, r.first, r.last);
}

void RowSelection::RowsInserted(int at, int count) {
    if (count <= 0) return;
    std::vector<Range> result;
    result.reserve(ranges_.size() + 1);
    for (const Range& r : ranges_) {
        if (r.last < at) {
            result.push_back(r);
        } else if (r.first >= at) {
            result.push_back({r.first + count, r.last + count});
        } else {  // the new rows split the range
            result.push_back({r.first, at - 1});
            result.push_back({at + count, r.last + count});
        }
    }
    ranges_ = std::move(result);
}

void RowSelection::RowsRemoved(int first, int last) {
    if (first > last) return;
    const int count = last - first + 1;
    std::vector<Range> result;
    result.reserve(ranges_.size());
    // In order; a range moved up may touch the one before it, and joins it.
    for (const Range& r : ranges_) {
        if (r.last < first) {
            Append(result, r.first, r.last);
        } else if (r.first > last) {
            Append(result, r.first - count, r.last - count);
        } else {  // overlapping: what lies before `first` stays, what lies after `last` moves up
            Append(result, std::min(r.first, first), r.last > last ? r.last - count : first - 1);
        }
    }
    ranges_ = std::move(result);
}

void RowSelection::RunsRemoved(const std::vector<Run>& runs) {
    std::vector<Range> result;
    result.reserve(ranges_.size());
    std::size_t k = 0;   // the next run
    int removed = 0;     // rows of the runs before the current place
    for (const Range& r : ranges_) {
        int from = r.first;
        while (from <= r.last) {
            // Runs that end before `from` only shift it.
            while (k < runs.size() && runs[k].first + runs[k].count <= from) {
                removed += runs[k].count;
                ++k;
            }
            if (k < runs.size() && runs[k].first <= from) {  // `from` lies in a removed run
                from = runs[k].first + runs[k].count;
                continue;
            }
            const int to = k < runs.size() ? std::min(r.last, runs[k].first - 1) : r.last;
            Append(result, from - removed, to - removed);
            from = to + 1;
        }
    }
    ranges_ = std::move(result);
}

void RowSelection::RunsInserted(const std::vector<Run>& runs) {
    std::vector<Range> result;
    result.reserve(ranges_.size() + runs.size());
    std::size_t k = 0;
    int inserted = 0;  // rows of the runs placed before the current place
    for (const Range& r : ranges_) {
        int from = r.first;  // in the rows as they were
        while (from <= r.last) {
            // A run whose place comes at or before this row's new place pushes it down.
            while (k < runs.size() && runs[k].first <= from + inserted) {
                inserted += runs[k].count;
                ++k;
            }
            // The rows up to the next run's place keep together.
            const int to = k < runs.size() ? std::min(r.last, runs[k].first - inserted - 1)
                                           : r.last;
            Append(result, from + inserted, to + inserted);
            from = to + 1;
        }
    }
    ranges_ = std::move(result);
}

void RowSelection::SetAll(const std::vector<Range>& ranges) {
    std::vector<Range> result;
    result.reserve(ranges_.size() + ranges.size());
    std::size_t a = 0, b = 0;
    while (a < ranges_.size() || b < ranges.size()) {
        const bool takeOld = b >= ranges.size() ||
                             (a < ranges_.size() && ranges_[a].first <= ranges[b].first);
        const Range& next = takeOld ? ranges_[a++] : ranges[b++];
        Append(result, std::max(next.first, 0), next.last);
    }
    ranges_ = std::move(result);
}

int RowSelection::RowAfterRemoving(const std::vector<Run>& runs, int row) {
    int removed = 0;
    for (const Run& run : runs) {
        if (row < run.first) break;
        removed += std::min(run.count, row - run.first);
        if (row < run.first + run.count) break;
    }
    return row - removed;
}

int RowSelection::RowAfterInserting(const std::vector<Run>& runs, int row) {
    int inserted = 0;
    for (const Run& run : runs) {
        if (run.first > row + inserted) break;
        inserted += run.count;
    }
    return row + inserted;
}

}  // namespace tavrel
