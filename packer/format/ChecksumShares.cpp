/*
 * Sums the table members of a member source on several threads and records, in member order, what
 * each one adds to the running checksum state. ShareChecksum picks the members whose names are
 * tables. Threads claim them through a shared atomic counter, and each reads and sums a table into
 * its own slot. After all threads are joined, the slots are passed to Add in order. Add must be
 * called in member order because each contribution is applied from the weight index that the
 * earlier ones left.
 */
#include "ChecksumShares.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <thread>

namespace brisko {

void ChecksumShares::Add(std::size_t member, std::string name, const TableContribution& sum) {
    // The state before applying gives the share its start weight index and, by subtraction modulo
    // 2^64, what this table adds.
    const ChecksumState before = state_;
    sum.ApplyTo(state_);
    tables_.push_back({member, std::move(name), sum.Fields(), before.weightIndex,
                       state_.accumulator - before.accumulator});
}

Status ShareChecksum(const MemberSource& source, unsigned threads, ChecksumShares& shares) {
    std::vector<std::size_t> tables;
    for (std::size_t i = 0; i < source.Count(); ++i) {
        if (IsTableName(source.Name(i))) tables.push_back(i);
    }
    std::vector<TableContribution> sums(tables.size());
    std::vector<Status> problems(tables.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        Buffer bytes;
        Buffer compressed;
        // Each thread takes the next unclaimed index from the counter, so every table is read
        // exactly once, by whichever thread claims it.
        for (std::size_t k; (k = next++) < tables.size();) {
            try {
                problems[k] = source.Read(tables[k], bytes, compressed);
                if (problems[k].ok()) sums[k].Add(bytes.view());
            } catch (const std::bad_alloc&) {
                problems[k] = Status::Error(
                    Status::NO_MEMORY, "Not enough memory to read " + source.Name(tables[k]) + ".");
            }
        }
    };
    const unsigned count = threads ? threads : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    // t starts at 1 because the calling thread is the first worker, and no more helpers are
    // started than there are tables.
    for (unsigned t = 1; t < count && t < tables.size(); ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads: this one reads the rest
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    // The first failure in member order is returned, and the shares already added for the tables
    // before it stay in shares.
    for (std::size_t k = 0; k < tables.size(); ++k) {
        if (!problems[k].ok()) return problems[k];
        shares.Add(tables[k], source.Name(tables[k]), sums[k]);
    }
    return Status::Ok();
}

}  // namespace brisko
