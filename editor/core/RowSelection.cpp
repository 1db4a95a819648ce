#include "RowSelection.h"

#include <algorithm>

namespace tavrel {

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
    for (const Range& r : result) {
        if (!ranges_.empty() && ranges_.back().last + 1 >= r.first) {
            ranges_.back().last = std::max(ranges_.back().last, r.last);
        } else {
            ranges_.push_back(r);
        }
    }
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
    for (const Range& r : ranges_) {
        Range kept = r;
        if (r.last < first) {
            result.push_back(r);
            continue;
        }
        if (r.first > last) {
            result.push_back({r.first - count, r.last - count});
            continue;
        }
        // Overlapping: what lies before `first` stays, what lies after `last` moves up.
        kept.first = std::min(r.first, first);
        kept.last = r.last > last ? r.last - count : first - 1;
        if (kept.first <= kept.last) {
            if (!result.empty() && result.back().last + 1 >= kept.first) {
                result.back().last = std::max(result.back().last, kept.last);
            } else {
                result.push_back(kept);
            }
        }
    }
    // A range moved up may now touch the one before it.
    ranges_.clear();
    for (const Range& r : result) {
        if (!ranges_.empty() && ranges_.back().last + 1 >= r.first) {
            ranges_.back().last = std::max(ranges_.back().last, r.last);
        } else {
            ranges_.push_back(r);
        }
    }
}

}  // namespace tavrel
