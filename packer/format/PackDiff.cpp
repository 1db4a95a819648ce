// DiffSources: members matched by name, each pair read, compared and summed on the threads, and
// the results put in member order.
#include "PackDiff.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <new>
#include <thread>

#include "HostPath.h"
#include "PackErrors.h"

namespace brisko {
namespace {

// Marks the side of a pair that has no member; it is the largest size_t, never a valid index.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// One member of A and its match in B (either may be kNone), and what their reading found.
struct Pair {
    std::size_t a = kNone;
    std::size_t b = kNone;
    Status status;
    bool differ = false;
    TableDiff lines;
    TableContribution sumA;
    TableContribution sumB;
};

// A's members matched with B's: the same name first, else the same name in another letter case;
// then B's members that A lacks.
std::vector<Pair> MatchMembers(const MemberSource& a, const MemberSource& b) {
    std::map<std::string, std::vector<std::size_t>> exact;
    std::map<std::string, std::vector<std::size_t>> folded;
    // Walking B backwards leaves each name's indices in descending order, so back() is B's
    // earliest unused member of that name. Example: B holds x at 2 and 5, giving [5, 2]; A's first
    // x takes 2 and its second takes 5.
    for (std::size_t j = b.Count(); j-- > 0;) {
        exact[b.Name(j)].push_back(j);
        folded[FoldCase(b.Name(j))].push_back(j);
    }
    std::vector<bool> taken(b.Count());
    const auto take = [&taken](std::vector<std::size_t>& candidates) {
        // Candidates already taken through the other map are dropped before choosing; a name with
        // none left gives kNone.
        while (!candidates.empty() && taken[candidates.back()])
            candidates.pop_back();
        if (candidates.empty()) return kNone;
        taken[candidates.back()] = true;
        return candidates.back();
    };
    std::vector<Pair> pairs(a.Count());
    for (std::size_t i = 0; i < a.Count(); ++i) {
        pairs[i].a = i;
        pairs[i].b = take(exact[a.Name(i)]);
        if (pairs[i].b == kNone) pairs[i].b = take(folded[FoldCase(a.Name(i))]);
    }
    for (std::size_t j = 0; j < b.Count(); ++j) {
        // Each B member ends up in exactly one pair, either matched above or appended here, which
        // is what DiffSources relies on for byB.
        if (!taken[j]) pairs.emplace_back().b = j;
    }
    return pairs;
}

// Reads one pair, compares it and sums its tables.
void ComparePair(const MemberSource& a, const MemberSource& b, Pair& pair, Buffer (&work)[3]) {
    Buffer& bytesA = work[0];
    Buffer& bytesB = work[1];
    // work[2] holds the compressed bytes of both reads in turn, and B is read only if A's read
    // succeeded.
    if (pair.a != kNone) pair.status = a.Read(pair.a, bytesA, work[2]);
    if (pair.status.ok() && pair.b != kNone) pair.status = b.Read(pair.b, bytesB, work[2]);
    if (!pair.status.ok()) return;
    const bool tableA = pair.a != kNone && IsTableName(a.Name(pair.a));
    const bool tableB = pair.b != kNone && IsTableName(b.Name(pair.b));
    if (tableA) pair.sumA.Add(bytesA.view());
    if (pair.a == kNone || pair.b == kNone) {
        if (tableB) pair.sumB.Add(bytesB.view());
        return;
    }
    pair.differ = bytesA.view() != bytesB.view();
    if (!pair.differ) {
        // Equal bytes give an equal sum, so when both are tables B reuses A's sum instead of
        // summing again; B starts empty when only B's name is a table.
        if (tableB) pair.sumB = tableA ? pair.sumA : TableContribution();
        if (tableB && !tableA) pair.sumB.Add(bytesB.view());
        return;
    }
    if (tableB) pair.sumB.Add(bytesB.view());
    if (tableA && tableB) pair.lines = DiffTables(bytesA.view(), bytesB.view());
}

void CompareAll(const MemberSource& a, const MemberSource& b, unsigned threads,
                std::vector<Pair>& pairs) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        Buffer buffers[3];
        // The atomic counter hands each pair to exactly one thread, and each thread keeps its own
        // three buffers.
        for (std::size_t k; (k = next++) < pairs.size();) {
            try {
                ComparePair(a, b, pairs[k], buffers);
            } catch (const std::bad_alloc&) {
                const std::size_t i = pairs[k].a != kNone ? pairs[k].a : pairs[k].b;
                const MemberSource& side = pairs[k].a != kNone ? a : b;
                pairs[k].status = Status::Error(
                    Status::NO_MEMORY, Format("Not enough memory to compare the member %1 of %2.",
                                              MemberText(side.Name(i)), side.Path()));
            }
        }
    };
    // Example: threads 0 on 8 cores with 3 pairs starts helpers t = 1 and 2, making three workers
    // together with the calling thread.
    const unsigned count = threads ? threads : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < count && t < pairs.size(); ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads: this one compares the rest
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
}

MemberDifference Difference(const MemberSource& a, const MemberSource& b, Pair& pair) {
    MemberDifference d;
    if (pair.b == kNone || pair.a == kNone) {
        d.kind = pair.b == kNone ? MemberDifference::ONLY_IN_A : MemberDifference::ONLY_IN_B;
        d.name = pair.b == kNone ? a.Name(pair.a) : b.Name(pair.b);
        (pair.b == kNone ? d.sizeA : d.sizeB) = pair.b == kNone ? a.Size(pair.a) : b.Size(pair.b);
        return d;
    }
    d.name = a.Name(pair.a);
    // Matched names are either equal or equal when case is folded, so nameInB is set only for a
    // difference in letter case.
    if (b.Name(pair.b) != d.name) d.nameInB = b.Name(pair.b);
    d.sizeA = a.Size(pair.a);
    d.sizeB = b.Size(pair.b);
    // With equal bytes, the pair is listed only because its names differ in letter case.
    d.sameBytes = !pair.differ;
    d.table = IsTableName(d.name) && IsTableName(b.Name(pair.b));
    d.lines = std::move(pair.lines);
    return d;
}

// The table members whose share differs: A's tables in order, then the tables only B holds.
void FindShareChanges(const std::vector<Pair>& pairs, SourcesDiff& diff) {
    std::map<std::size_t, const TableShare*> inA;
    std::map<std::size_t, const TableShare*> inB;
    for (const TableShare& share : diff.sharesA.Tables())
        inA[share.member] = &share;
    for (const TableShare& share : diff.sharesB.Tables())
        inB[share.member] = &share;
    for (const Pair& pair : pairs) {
        const TableShare* a = pair.a != kNone && inA.count(pair.a) ? inA[pair.a] : nullptr;
        const TableShare* b = pair.b != kNone && inB.count(pair.b) ? inB[pair.b] : nullptr;
        if (!a && !b) continue;
        // A share counts as unchanged only when both sides hold it with the same fields, start
        // weight and adds.
        const bool same = a && b && a->fields == b->fields && a->startWeight == b->startWeight &&
                          a->adds == b->adds;
        if (same) continue;
        ShareChange change{a ? a->name : b->name, std::nullopt, std::nullopt};
        if (a) change.a = *a;
        if (b) change.b = *b;
        diff.checksumChanges.push_back(std::move(change));
    }
}

}  // namespace

std::uint64_t SourcesDiff::ChecksumA() const {
    // With a creation time this is the seeded checksum; otherwise it is the plain total of the
    // tables, as for two folders.
    return createdA ? sharesA.Checksum(*createdA) : sharesA.TablesTotal();
}

std::uint64_t SourcesDiff::ChecksumB() const {
    return createdB ? sharesB.Checksum(*createdB) : sharesB.TablesTotal();
}

bool SourcesDiff::Same() const {
    const std::uint64_t a = ChecksumA();
    const std::uint64_t b = ChecksumB();
    // A side without a stored checksum, such as a folder, uses its recomputed checksum in the last
    // comparison.
    return members.empty() && a == b && storedA.value_or(a) == storedB.value_or(b);
}

Status DiffSources(const MemberSource& a, const MemberSource& b, unsigned threads,
                   SourcesDiff& diff) {
    std::vector<Pair> pairs = MatchMembers(a, b);
    CompareAll(a, b, threads, pairs);
    for (const Pair& pair : pairs) {
        // The first failure in pair order is returned: A's members in order, then those only in B.
        if (!pair.status.ok()) return pair.status;
    }
    std::vector<const Pair*> byB(b.Count(), nullptr);
    for (Pair& pair : pairs) {
        if (pair.a != kNone && IsTableName(a.Name(pair.a))) {
            diff.sharesA.Add(pair.a, a.Name(pair.a), pair.sumA);
        }
        if (pair.b != kNone) byB[pair.b] = &pair;
        const bool differs =
            pair.a == kNone || pair.b == kNone || pair.differ || a.Name(pair.a) != b.Name(pair.b);
        if (differs) diff.members.push_back(Difference(a, b, pair));
    }
    for (std::size_t j = 0; j < b.Count(); ++j) {
        // byB[j] is never null, because MatchMembers puts every B member in a pair.
        if (IsTableName(b.Name(j))) diff.sharesB.Add(j, b.Name(j), byB[j]->sumB);
    }
    // A folder takes the other side's creation time, so a pack and a folder are summed with the
    // same seed; two folders get no time.
    diff.createdA = a.IsPack() ? a.Created() : b.Created();
    diff.createdB = b.IsPack() ? b.Created() : a.Created();
    if (a.IsPack()) diff.storedA = a.Pack().StoredChecksum();
    if (b.IsPack()) diff.storedB = b.Pack().StoredChecksum();
    FindShareChanges(pairs, diff);
    return Status::Ok();
}

}  // namespace brisko
