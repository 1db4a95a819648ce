/*
 * Keeps the compressed stream of each distinct member content met in a batch, so equal contents
 * are compressed once. Entries are found by a hash-and-size key and then confirmed by comparing
 * the bytes themselves. A caller that finds no entry inserts one under the mutex, compresses
 * outside the lock and publishes the result, waking every waiter on the shared condition variable.
 * heldBytes_ counts an entry's contents when it is inserted and its stream when it becomes ready;
 * ForgetLocked and DropUpTo subtract both.
 */
#include "StreamCache.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

namespace brisko {
namespace {

// Equal contents always give equal keys; two different contents sharing a key are told apart by
// the byte comparison in FindLocked.
std::uint64_t HashBytes(std::string_view bytes) {
    return std::hash<std::string_view>{}(bytes);
}

}  // namespace

// The entry owns a copy of the bytes, so it outlives the caller's buffer. A nullptr on allocation
// failure makes callers compress without keeping.
std::shared_ptr<StreamCache::Entry> StreamCache::MakeEntry(std::string_view bytes, int user) {
    try {
        auto entry = std::make_shared<Entry>();
        entry->bytes.assign(bytes);
        entry->lastUser = user;
        return entry;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Bound gives the largest stream the compressor can produce. `work` only grows, so it is reused
// across calls. A returned length of 0 counts as failure, and `stream` is resized to the exact
// length.
bool CompressBytes(std::string_view bytes, StreamCompressor& compressor, Buffer& work,
                   Buffer& stream) {
    try {
        const std::size_t bound = compressor.Bound(bytes.size());
        if (work.size() < bound) work.Resize(bound);
        const std::size_t length =
            compressor.Compress(bytes.data(), bytes.size(), work.data(), bound);
        if (length == 0) return false;
        stream.Resize(length);
        std::memcpy(stream.data(), work.data(), length);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

StreamCache::StreamCache(std::size_t byteLimit) : byteLimit_(byteLimit) {}

// Entries with the same hash and size sit in one bucket range; only an exact byte match counts.
std::shared_ptr<StreamCache::Entry> StreamCache::FindLocked(const Key& key,
                                                            std::string_view bytes) const {
    const auto [first, last] = entries_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (it->second->bytes == bytes) return it->second;
    }
    return nullptr;
}

bool StreamCache::Get(std::string_view bytes, bool table, int user, StreamCompressor& compressor,
                      Buffer& work, Buffer& stream, TableContribution& sum) {
    const Key key{HashBytes(bytes), bytes.size()};
    std::shared_ptr<Entry> fresh;  // made outside the lock, kept only when still new
    // The entry is allocated without holding the lock, so each pass looks the key up again.
    // Another thread may have inserted the same bytes meanwhile, and then its entry is used and
    // `fresh` is discarded.
    while (true) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (std::shared_ptr<Entry> found = FindLocked(key, bytes)) {
            found->lastUser = std::max(found->lastUser, user);
            readied_.wait(lock, [&] { return found->ready || found->failed; });
            if (!found->ready) break;  // its compression failed: try here, without keeping
            lock.unlock();
            return CopyOut(found, bytes, table, stream, sum);
        }
        // The limit test counts only the contents, not the stream to come. For example, with 500
        // MiB held and a 20 MiB content against the 512 MiB default, the content is compressed but
        // not kept.
        if (heldBytes_ + bytes.size() > byteLimit_) break;
        if (fresh) {
            heldBytes_ += fresh->bytes.size();
            entries_.emplace(key, fresh);
            lock.unlock();
            return CompressAndKeep(fresh, key, bytes, table, compressor, work, stream, sum);
        }
        lock.unlock();
        fresh = MakeEntry(bytes, user);
        if (!fresh) break;
    }
    if (table) {
        sum = TableContribution();
        sum.Add(bytes);
    }
    return CompressBytes(bytes, compressor, work, stream);
}

// Works like Get without an output. The lookup is repeated after the unlocked allocation, so a
// content inserted meanwhile by another thread is not kept twice.
void StreamCache::Warm(std::string_view bytes, bool table, int user, StreamCompressor& compressor,
                       Buffer& work) {
    const Key key{HashBytes(bytes), bytes.size()};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (std::shared_ptr<Entry> found = FindLocked(key, bytes)) {
            found->lastUser = std::max(found->lastUser, user);
            return;
        }
        if (heldBytes_ + bytes.size() > byteLimit_) return;
    }
    std::shared_ptr<Entry> fresh = MakeEntry(bytes, user);
    if (!fresh) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (std::shared_ptr<Entry> found = FindLocked(key, bytes)) {
            found->lastUser = std::max(found->lastUser, user);
            return;
        }
        heldBytes_ += fresh->bytes.size();
        entries_.emplace(key, fresh);
    }
    Buffer stream;
    TableContribution sum;
    CompressAndKeep(fresh, key, bytes, table, compressor, work, stream, sum);
}

// The table sum is taken from the raw bytes before compressing. On failure the entry is marked
// failed and removed, so that waiters in Get compress for themselves.
bool StreamCache::CompressAndKeep(const std::shared_ptr<Entry>& entry, const Key& key,
                                  std::string_view bytes, bool table, StreamCompressor& compressor,
                                  Buffer& work, Buffer& stream, TableContribution& sum) {
    if (table) {
        sum = TableContribution();
        sum.Add(bytes);
    }
    bool ok = CompressBytes(bytes, compressor, work, stream);
    std::string kept;
    if (ok) {
        try {
            kept.assign(stream.view());
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (ok) {
        entry->stream = std::move(kept);
        entry->sum = sum;
        entry->hasSum = table;
        entry->ready = true;
        heldBytes_ += entry->stream.size();
    } else {
        entry->failed = true;
        ForgetLocked(key, entry);
    }
    readied_.notify_all();
    return ok;
}

bool StreamCache::CopyOut(const std::shared_ptr<Entry>& entry, std::string_view bytes, bool table,
                          Buffer& stream, TableContribution& sum) {
    // The entry's bytes and stream never change once it is ready; its sum may be added later.
    bool hasSum;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hasSum = entry->hasSum;
        if (hasSum) sum = entry->sum;
    }
    // An entry first kept for a non-table request, or by Warm with table false, has no sum. The
    // first table request computes the sum and stores it for later callers.
    if (table && !hasSum) {
        sum = TableContribution();
        sum.Add(bytes);
        std::lock_guard<std::mutex> lock(mutex_);
        entry->sum = sum;
        entry->hasSum = true;
    }
    try {
        stream.Resize(entry->stream.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::memcpy(stream.data(), entry->stream.data(), entry->stream.size());
    return true;
}

// Several entries may share a key, so the entry is matched by pointer.
void StreamCache::ForgetLocked(const Key& key, const std::shared_ptr<Entry>& entry) {
    const auto [first, last] = entries_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (it->second != entry) continue;
        heldBytes_ -= entry->bytes.size() + entry->stream.size();
        entries_.erase(it);
        return;
    }
}

// Entries still being compressed stay, because their compressing thread still adds the stream's
// size when it finishes. The batch calls DropUpTo(index - 1) after scenario `index`, so an entry
// last needed by scenario 3 goes once scenario 4 is done.
void StreamCache::DropUpTo(int user) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& entry = *it->second;
        if (entry.lastUser <= user && (entry.ready || entry.failed)) {
            heldBytes_ -= entry.bytes.size() + entry.stream.size();
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t StreamCache::HeldBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return heldBytes_;
}

}  // namespace brisko
