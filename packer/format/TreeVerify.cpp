/*
 * Verifies a data tree's scenario packs against its catalog. VerifyTree reads the catalog, lists
 * the "*.zpk" files in "Scenarios/", and sorts them into catalog slots or unlisted names. It then
 * opens each present slot's pack on the calling thread, in slot order. VerifyAll shares the checks
 * out over threads that take pack indices from one atomic counter. Entry k of the opened packs and
 * of result.packs describe the same pack, so each thread writes only its own entries and needs no
 * lock.
 */
#include "TreeVerify.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <new>
#include <thread>

#include "Catalog.h"
#include "FolderOps.h"
#include "HostPath.h"
#include "PackFile.h"
#include "ScenarioBatch.h"

namespace brisko {
namespace {

// The strict check and the checksum against the slot's value, as zpk verify makes them.
void VerifyPack(CPackFile& pack, std::uint64_t expected, bool checksumOnly, PackVerification& out) {
    // With checksumOnly the problems list stays empty, so Passed depends on the open and the
    // checksum alone.
    if (!checksumOnly) out.problems = pack.VerifyMembers();
    out.result = pack.VerifyChecksum(expected);
    out.checksumError = pack.Error();
}

// Verifies the opened packs on up to `threads` threads; each pack is verified by one thread.
void VerifyAll(std::vector<std::unique_ptr<CPackFile>>& packs, const CatalogSlots& slots,
               const TreeVerifyOptions& options, std::vector<PackVerification>& out) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // next++ hands each index to exactly one thread. The loop ends once the counter passes
        // out.size().
        for (std::size_t k; (k = next++) < out.size();) {
            if (!packs[k]) continue;  // it could not be opened
            try {
                VerifyPack(*packs[k], slots[static_cast<std::size_t>(out[k].slot)].Value(),
                           options.checksumOnly, out[k]);
            } catch (const std::bad_alloc&) {
                // The failure is kept to this pack and the others are still verified. If the throw
                // comes before VerifyChecksum returns, result keeps CHECK_FAILED_ALL, so the pack
                // does not pass.
                out[k].checksumError = Status::Error(
                    Status::NO_MEMORY, Format("Not enough memory to verify %1.", out[k].path));
            }
            packs[k].reset();  // its file is closed as soon as it is done
        }
    };
    // hardware_concurrency may return 0, hence the floor of one thread.
    const unsigned count =
        options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> helpers;
    // Starts at 1 because the calling thread is itself a worker. There are never more threads than
    // packs: with 8 cores and 3 packs, 2 helpers start.
    for (unsigned t = 1; t < count && t < out.size(); ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads: this one verifies the rest
        }
    }
    // Every helper is joined before returning, so packs and out outlive the threads that use them.
    work();
    for (std::thread& helper : helpers)
        helper.join();
}

}  // namespace

bool TreeVerification::Passed() const {
    return missingSlots.empty() && unlisted.empty() &&
           std::all_of(packs.begin(), packs.end(),
                       [](const PackVerification& pack) { return pack.Passed(); });
}

Status VerifyTree(const TreeVerifyOptions& options, TreeVerification& result) {
    FileLayer& files = options.files ? *options.files : FileLayer::System();
    const std::string catalog =
        options.catalogPath.empty() ? HostJoin(options.root, "catalog.txt") : options.catalogPath;
    CatalogSlots slots;
    Status status = ReadCatalog(catalog, slots, files);
    if (!status.ok()) return status;
    const std::string scenarios = HostJoin(options.root, "Scenarios");
    if (!FolderExists(scenarios, files)) {
        FileInfo info;
        // If Stat fails, errno says why the folder is missing. If the path exists but is no
        // folder, the error is ENOTDIR.
        const int error = files.Stat(scenarios, info) != 0 ? errno : ENOTDIR;
        return FileError(Status::CANNOT_OPEN, scenarios, error);
    }
    NameList names;
    ListMatchingFiles(AsFolder(scenarios) + "*.zpk", names, files);
    std::vector<bool> present(SCEN_COUNT);
    for (const std::string& name : names) {
        // A negative index means no slot names this file.
        const int slot = ScenarioIndex(name);
        if (slot < 0) {
            result.unlisted.push_back(name);
        } else {
            present[static_cast<std::size_t>(slot)] = true;
        }
    }
    // Opened here, in catalog order, on the calling thread (an open sets PackStamp).
    std::vector<std::unique_ptr<CPackFile>> packs;
    // Exactly one entry goes into packs for each entry in result.packs, keeping the two aligned by
    // index.
    for (int slot = 0; slot < SCEN_COUNT; ++slot) {
        if (!present[static_cast<std::size_t>(slot)]) {
            result.missingSlots.push_back(slot);
            continue;
        }
        PackVerification& pack = result.packs.emplace_back();
        pack.name = std::string(ScenarioPackNames[static_cast<std::size_t>(slot)]);
        pack.path = AsFolder(scenarios) + pack.name;
        pack.slot = slot;
        auto file = std::make_unique<CPackFile>(files);
        if (!file->Open(pack.path)) {
            pack.openError = file->Error();
            // A null entry keeps that alignment; VerifyAll skips it and leaves openError set.
            file.reset();
        }
        packs.push_back(std::move(file));
    }
    VerifyAll(packs, slots, options, result.packs);
    // Failed packs do not fail the call; Passed on the result tells whether the tree passed.
    return Status::Ok();
}

}  // namespace brisko
