// How two packs, a pack and a folder, or two scenario folders differ: the members only in one,
// the members whose bytes differ (for a table, line by line), and which table members change the
// checksum. Members are matched by name; a name that differs only in letter case matches too,
// as the game's file system takes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ChecksumShares.h"
#include "MemberSource.h"
#include "TableDiff.h"

namespace brisko {

struct MemberDifference {
    enum Kind { ONLY_IN_A, ONLY_IN_B, DIFFERENT };
    Kind kind = DIFFERENT;
    std::string name;     // A's name of it (B's when only in B)
    std::string nameInB;  // B's name, when it differs from A's in letter case
    std::uint64_t sizeA = 0;
    std::uint64_t sizeB = 0;
    bool sameBytes = false;  // DIFFERENT only by the letter case of its name
    bool table = false;      // a table whose lines were compared (`lines`)
    TableDiff lines;
};

// A table member whose share of the checksum differs between A and B.
struct ShareChange {
    std::string name;
    std::optional<TableShare> a;  // none: the table is not in A
    std::optional<TableShare> b;
};

struct SourcesDiff {
    std::vector<MemberDifference> members;  // in A's member order, then what only B holds
    // The creation times the checksums take: a pack's own; a folder takes the other side's.
    std::optional<std::uint64_t> createdA;
    std::optional<std::uint64_t> createdB;
    std::optional<std::uint64_t> storedA;  // a pack's stored checksum
    std::optional<std::uint64_t> storedB;
    ChecksumShares sharesA;
    ChecksumShares sharesB;
    std::vector<ShareChange> checksumChanges;  // tables in A's order, then B's

    // The checksums recomputed from the members (with the seed when there is a time).
    std::uint64_t ChecksumA() const;
    std::uint64_t ChecksumB() const;
    bool SeedsDiffer() const { return createdA != createdB; }
    // Nothing differs: the same members with the same bytes, the same checksums (for two packs,
    // so the same creation time) and a pack's stored checksum the one its members give.
    bool Same() const;
};

// Compares `a` and `b`, reading their members on up to `threads` threads (0: one per core). A
// member that cannot be read fails it, with the reason CPackFile::ReadMember gives.
Status DiffSources(const MemberSource& a, const MemberSource& b, unsigned threads,
                   SourcesDiff& diff);

}  // namespace brisko
