/*
 * Runs the build command: it copies the parsed options into the batch options, calls BuildAllPacks
 * with a Ctrl+C handler in place, prints each scenario's outcome the moment that scenario
 * finishes, then prints the catalog path. Each outcome is one tab-separated line, or one JSON
 * object with --json. The handler and the batch share the stopRequested flag through batch.cancel,
 * so Ctrl+C lets the scenario being built finish before the batch stops. The exit code is an error
 * when the batch itself fails, a mismatch when any scenario was not built, and success otherwise.
 */
#include "ZpkBuild.h"

#include <atomic>
#include <csignal>
#include <cstdio>

#include "JsonText.h"
#include "ScenarioBatch.h"
#include "ZpkPrint.h"
#include "ZpkText.h"

namespace zpk {
namespace {

// Set by Ctrl+C: the build stops before the next scenario. A second Ctrl+C ends zpk at once.
std::atomic<bool> stopRequested{false};
// The flag is written from a signal handler, so it must be a lock-free atomic to be used there.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int) {
    // exchange returns the old value: the first Ctrl+C only sets the flag, the second restores the
    // default action and raises SIGINT again, ending the process as an unhandled Ctrl+C would.
    if (stopRequested.exchange(true)) {
        std::signal(SIGINT, SIG_DFL);
        std::raise(SIGINT);
    }
}

void PrintJson(const brisko::ScenarioOutcome& outcome) {
    base::JsonObject line;
    line.Text("pack", outcome.packName).Number("slot", outcome.index).Bool("built", outcome.built);
    if (outcome.built) {
        line.Unsigned("members", outcome.members)
            .Unsigned("commonTables", outcome.commonTables)
            .Unsigned("bytes", outcome.uncompressedBytes)
            .Unsigned("packBytes", outcome.packBytes)
            .Raw("checksum", ChecksumJson(outcome.checksum.Value()));
    } else {
        line.Text("error", outcome.reason.message);
    }
    std::printf("%s\n", line.Done().c_str());
}

void PrintOutcome(const brisko::ScenarioOutcome& outcome, bool json) {
    if (json) {
        PrintJson(outcome);
    } else if (!outcome.built) {
        std::printf("%s\tError\t%s\n", outcome.packName.c_str(),
                    SafeLine(outcome.reason.message).c_str());
    } else {
        // The 64-bit checksum is printed as its two halves, the low one unsigned and the high one
        // signed, the same way info prints them.
        std::printf("%s\t%u\t%llu\t%llu\t%u\t%d\n", outcome.packName.c_str(), outcome.members,
                    static_cast<unsigned long long>(outcome.uncompressedBytes),
                    static_cast<unsigned long long>(outcome.packBytes), outcome.checksum.low,
                    outcome.checksum.high);
    }
    // A built pack with fewer common tables than expected is still reported as built; the warning
    // goes to stderr so stdout keeps one line per scenario.
    if (outcome.built && outcome.commonTables < brisko::kCommonDataFileCount) {
        std::fprintf(stderr, "zpk: %s holds %u of the %d common tables.\n",
                     outcome.packName.c_str(), outcome.commonTables, brisko::kCommonDataFileCount);
    }
    // Flushing after each outcome makes every line appear as soon as its scenario ends, even when
    // stdout is a pipe.
    std::fflush(stdout);
}

}  // namespace

int Build(const Options& options) {
    brisko::BatchOptions batch;
    batch.root = options.operands[0];
    batch.catalogPath = options.catalog;
    batch.threads = options.threads;
    batch.zlib = options.zlib;
    batch.created = options.created;
    batch.cancel = &stopRequested;
    // The lambda holds options by reference, which stays valid because BuildAllPacks returns
    // before Build does; only finished scenarios are printed.
    batch.progress = [&options](const brisko::BatchProgress& progress) {
        if (progress.stage == brisko::BatchProgress::SCENARIO_FINISHED) {
            PrintOutcome(*progress.outcome, options.json);
        }
    };
    // The handler is installed only while the batch runs and is reset to the default action
    // afterwards.
    std::signal(SIGINT, OnInterrupt);
    const brisko::BatchResult result = brisko::BuildAllPacks(batch);
    std::signal(SIGINT, SIG_DFL);
    if (!result.status.ok()) {
        std::fprintf(stderr, "zpk: %s\n", SafeLine(result.status.message).c_str());
        return kExitError;
    }
    if (options.json) {
        std::printf("%s\n", base::JsonObject().Text("catalog", result.catalogPath).Done().c_str());
    } else {
        std::printf("catalog\t%s\n", result.catalogPath.c_str());
    }
    // A catalog is written and printed even when some scenarios failed; those failures only turn
    // the exit code into a mismatch.
    return result.NotBuilt() == 0 ? kExitOk : kExitMismatch;
}

}  // namespace zpk
