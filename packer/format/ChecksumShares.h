// What each table member of a pack or folder adds to its checksum, in member order: its fields,
// the weight index its first field takes and the sum it adds, so that when a catalog value
// changes the table that changed it can be named.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Checksum.h"
#include "MemberSource.h"

namespace brisko {

struct TableShare {
    std::size_t member = 0;  // in its pack or folder
    std::string name;
    std::uint64_t fields = 0;
    int startWeight = 0;     // the index in ChecksumWeights of its first field
    std::uint64_t adds = 0;  // what it adds, modulo 2^64 (shown as a signed number)
};

class ChecksumShares {
public:
    // Adds the next table member, as summed already.
    void Add(std::size_t member, std::string name, const TableContribution& sum);

    const std::vector<TableShare>& Tables() const { return tables_; }
    // All tables together, without the seed.
    std::uint64_t TablesTotal() const { return state_.accumulator; }
    // The checksum with the seed of a creation time.
    std::uint64_t Checksum(std::uint64_t created) const {
        return ChecksumSeed(created) + state_.accumulator;
    }

private:
    std::vector<TableShare> tables_;
    ChecksumState state_;  // from 0 at weight index 0
};

// Reads and sums every table member of `source`, on up to `threads` threads (0: one per core).
// The first member that cannot be read fails it, with its reason.
Status ShareChecksum(const MemberSource& source, unsigned threads, ChecksumShares& shares);

}  // namespace brisko
