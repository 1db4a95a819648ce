#include "TableHistory.h"

namespace tavrel {

void TableHistory::Push(std::unique_ptr<TableStep> step) {
    // A new change ends what could be done again; a file it led to can no longer be reached.
    if (clean_ && *clean_ > done_) clean_.reset();
    steps_.resize(done_);
    steps_.push_back(std::move(step));
    ++done_;
}

void TableHistory::Clear() {
    steps_.clear();
    done_ = 0;
    clean_ = 0;
}

std::size_t TableHistory::Bytes() const {
    std::size_t bytes = steps_.capacity() * sizeof(steps_[0]);
    for (const auto& step : steps_)
        bytes += step->Bytes();
    return bytes;
}

}  // namespace tavrel
