/*
 * Dispatches the zpk command line: Run parses the arguments, answers --version and help, then
 * passes the options to the function for the named command. list, info, extract and verify open
 * the pack given as the first operand through CPackFile; pack lists a folder and writes a pack
 * from it. Each command prints plain text or JSON lines on stdout, reports failures through Error,
 * and returns kExitOk, kExitMismatch or kExitError. Verify joins a member-by-member check with a
 * checksum check against an expected value taken from the pack, from the command line or from a
 * catalog slot.
 */
#include "ZpkCommands.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Catalog.h"
#include "Checksum.h"
#include "FolderOps.h"
#include "HostPath.h"
#include "JsonText.h"
#include "PackFile.h"
#include "PackFormat.h"
#include "PackStamp.h"
#include "PackWriter.h"
#include "PathSplit.h"
#include "ScenarioBatch.h"
#include "ZpkBuild.h"
#include "ZpkDiff.h"
#include "ZpkOptions.h"
#include "ZpkPrint.h"
#include "ZpkSum.h"
#include "ZpkText.h"
#include "ZpkTime.h"
#include "ZpkTree.h"

namespace zpk {
namespace {

using brisko::CPackFile;
using brisko::FileInfo;
using brisko::FileLayer;
using brisko::Status;

// On failure the exit code that Error gives for the pack's error is handed back, so a caller can
// simply return it.
bool Open(CPackFile& pack, const std::string& path, int& exitCode) {
    if (pack.Open(path)) return true;
    exitCode = Error(pack.Error());
    return false;
}

int List(const Options& options) {
    CPackFile pack;
    int exitCode = kExitOk;
    if (!Open(pack, options.operands[0], exitCode)) return exitCode;
    // The terminal encoding is looked up once and used for every member name.
    const std::string encoding = TerminalEncoding();
    for (std::uint32_t i = 0; i < pack.GetCount(); ++i) {
        const brisko::PackEntry* entry = pack.GetEntry(i);
        if (options.json) {
            // JSON output writes the names through Cp1252 text, while plain output converts them
            // to the terminal's encoding.
            std::printf("%s\n", base::JsonObject()
                                    .Cp1252("name", entry->Name())
                                    .Unsigned("size", entry->uncompressedSize)
                                    .Unsigned("compressedSize", entry->compressedSize)
                                    .Done()
                                    .c_str());
        } else {
            std::printf("%s\t%u\t%u\n", TerminalText(entry->Name(), encoding).c_str(),
                        entry->uncompressedSize, entry->compressedSize);
        }
    }
    return kExitOk;
}

int Info(const Options& options) {
    CPackFile pack;
    int exitCode = kExitOk;
    if (!Open(pack, options.operands[0], exitCode)) return exitCode;
    const std::uint64_t checksum = pack.StoredChecksum();
    if (options.json) {
        std::printf("%s\n", base::JsonObject()
                                .Text("pack", options.operands[0])
                                .Unsigned("members", pack.GetCount())
                                .Raw("created", CreatedJson(pack.Created()))
                                .Raw("checksum", ChecksumJson(checksum))
                                .Unsigned("trailerOffset", pack.TrailerOffset())
                                .Done()
                                .c_str());
        return kExitOk;
    }
    std::printf("members: %u\n", pack.GetCount());
    std::printf("created: %llu (%s)\n", static_cast<unsigned long long>(pack.Created()),
                CreatedText(pack.Created()).c_str());
    std::printf("checksum low: %u\n", static_cast<std::uint32_t>(checksum));
    // The high 32 bits are shown as a signed number: a checksum of 0xFFFFFFFF00000001 prints low 1
    // and high -1.
    std::printf("checksum high: %d\n",
                static_cast<std::int32_t>(static_cast<std::uint32_t>(checksum >> 32)));
    std::printf("trailer offset: %u\n", pack.TrailerOffset());
    return kExitOk;
}

void PrintTimings(const brisko::PackTimings& t, double listing, std::size_t members) {
    // The CPU figure is the sum of the four stage times; both shares fall back to 0 when their
    // divisor is 0, so a pack with no measured time prints 0.00%.
    const double cpu = t.reading + t.compressing + t.checksum + t.writing;
    std::printf("members: %zu\n", members);
    std::printf("listing: %.3f s\n", listing);
    std::printf("pack wall time: %.3f s\n", t.total);
    std::printf("CPU time: reading %.3f s, compressing %.3f s, checksum %.3f s, writing %.3f s\n",
                t.reading, t.compressing, t.checksum, t.writing);
    std::printf("checksum share: %.2f%% of the CPU time, %.2f%% of the wall time\n",
                cpu > 0 ? 100 * t.checksum / cpu : 0.0,
                t.total > 0 ? 100 * t.checksum / t.total : 0.0);
}

int Pack(const Options& options) {
    const std::string& folder = options.operands[0];
    const std::string& packPath = options.operands[1];
    FileInfo info;
    // A failed Stat is reported with the text for errno, which Stat leaves from the failing call.
    if (FileLayer::System().Stat(folder, info) != 0) {
        return Error(brisko::FileErrorText(folder, errno));
    }
    if (!info.IsFolder()) return Error(folder + " is not a folder.");
    // Listing the folder is timed apart from writing the pack, so --timings can show both.
    const auto start = std::chrono::steady_clock::now();
    brisko::NameList names;
    Status status = brisko::ListFolderFiles(folder, folder, names);
    const double listing =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!status.ok()) return Error(status);
    brisko::PackTimings timings;
    brisko::PackWriteOptions write;
    write.threads = options.threads;
    write.timings = &timings;
    write.zlib = options.zlib;
    write.created = options.created;
    status = brisko::WritePackFile(names, packPath, folder, write);
    // A folder with no files gets its own message, and no pack file is written.
    if (status.kind == Status::NOTHING_TO_PACK) {
        return Error(folder + " holds no files to pack; no pack was written.");
    }
    if (!status.ok()) return Error(status);
    // Timings are printed only after a successful write.
    if (options.timings) PrintTimings(timings, listing, names.size());
    return kExitOk;
}

int Extract(const Options& options) {
    CPackFile pack;
    pack.SetThreads(options.threads);
    int exitCode = kExitOk;
    if (!Open(pack, options.operands[0], exitCode)) return exitCode;
    brisko::ExtractOptions extract;
    // With --replace an existing target folder is emptied first; without it an existing folder
    // makes the extraction fail.
    extract.existing =
        options.replace ? brisko::ExistingFolder::EMPTY : brisko::ExistingFolder::REFUSE;
    extract.removeOnFailure = true;  // except for members without data: the others stay
    if (pack.ExtractAll(options.operands[1], extract)) return kExitOk;
    // ExtractAll failing while the pack reports no error means the data was read but its checksum
    // did not match, which is a mismatch rather than an error.
    if (pack.Error().ok()) {
        std::fprintf(stderr, "Checksum failed.\n");
        return kExitMismatch;
    }
    return ErrorLines(pack.Error());
}

// The expected value: the stored checksum, the one given, or the pack's slot in a catalog.
bool ExpectedValue(const Options& options, const CPackFile& pack, std::uint64_t& expected) {
    // Each source overrides the one before: the stored value, then --expect, then the catalog slot
    // when a catalog is given.
    expected = pack.StoredChecksum();
    if (options.expect) expected = brisko::JoinHalves(options.expectLow, options.expectHigh);
    if (options.catalog.empty()) return true;
    const std::string& path = options.operands[0];
    // Only the file name picks the catalog slot; the folder part of the path is ignored.
    const std::string name(base::SplitHostPath(path).name);
    const int index = brisko::ScenarioIndex(name);
    // Error is called here only to print the message; the caller turns the false result into
    // kExitError.
    if (index < 0) {
        Error(name +
              " is not one of the game's scenario packs, so the catalog holds no value "
              "for it.");
        return false;
    }
    brisko::CatalogSlots slots;
    const Status read = brisko::ReadCatalog(options.catalog, slots);
    if (!read.ok()) {
        Error(read);
        return false;
    }
    // index is not negative at this point, so the cast cannot wrap.
    expected = slots[static_cast<std::size_t>(index)].Value();
    return true;
}

// The outcome of zpk verify --json: one object.
void PrintVerifyJson(const CPackFile& pack, const std::vector<std::string>& problems,
                     std::uint64_t expected, brisko::ChecksumResult result) {
    std::vector<std::string> texts;
    for (const std::string& problem : problems)
        texts.push_back(base::JsonString(problem));
    // A pack passes only with no damaged members and a checksum that matched on both halves.
    const bool passed = problems.empty() && result == brisko::CHECK_MATCHED_BOTH;
    std::printf("%s\n", base::JsonObject()
                            .Text("pack", pack.Path())
                            .Raw("problems", base::JsonArray(texts))
                            .Raw("stored", ChecksumJson(pack.StoredChecksum()))
                            .Raw("expected", ChecksumJson(expected))
                            .Number("resultCode", result)
                            .Text("result", brisko::ChecksumResultText(result))
                            .Bool("passed", passed)
                            .Done()
                            .c_str());
}

int Verify(const Options& options) {
    // --all checks a whole tree instead of the single pack operand.
    if (options.all) return VerifyTree(options);
    CPackFile pack;
    int exitCode = kExitOk;
    if (!Open(pack, options.operands[0], exitCode)) return exitCode;
    std::uint64_t expected = 0;
    if (!ExpectedValue(options, pack, expected)) return kExitError;
    std::vector<std::string> problems;
    // --checksum-only skips the member pass, so only the checksum decides the result.
    if (!options.checksumOnly) {
        for (const Status& problem : pack.VerifyMembers()) {
            // Damage is collected and the pass goes on; any other kind of problem ends verify at
            // once with an error.
            if (problem.kind != Status::DAMAGED_MEMBER && problem.kind != Status::NOT_A_PACK) {
                return Error(problem);  // a read that failed: a file error, not damage
            }
            if (!options.json) std::printf("%s\n", SafeLine(problem.message).c_str());
            problems.push_back(problem.message);
            // A damaged member sets the exit code to a mismatch, but the checksum is still
            // computed and printed.
            exitCode = kExitMismatch;
        }
    }
    const brisko::ChecksumResult result = pack.VerifyChecksum(expected);
    const Status& error = pack.Error();
    // A damaged member left as the pack's error after the checksum pass does not stop the output;
    // any other error does.
    if (!error.ok() && error.kind != Status::DAMAGED_MEMBER) return Error(error);
    if (options.json) {
        PrintVerifyJson(pack, problems, expected, result);
    } else {
        std::printf("%s\n", brisko::ChecksumResultText(result));
    }
    // In checksum-only mode the member loop did not run, so the damage is named here; its exit
    // code still comes from the checksum result.
    if (!error.ok() && options.checksumOnly) Error(error);  // named above otherwise
    // When the checksum matched, exitCode still carries any mismatch found by the member pass.
    return result == brisko::CHECK_MATCHED_BOTH ? exitCode : kExitMismatch;
}

}  // namespace

int Run(const std::vector<std::string>& arguments) {
    Options options;
    std::string error;
    if (!ParseOptions(arguments, options, error)) {
        std::fprintf(stderr, "zpk: %s\nTry 'zpk --help'.\n", error.c_str());
        return kExitError;
    }
    if (options.version) {
        std::printf("zpk %s\n", ZPK_VERSION);
        return kExitOk;
    }
    if (options.help || options.command == "help") {
        // "zpk help list" gives the topic list, "zpk list --help" gives the same, and "zpk help"
        // alone gives an empty topic.
        const std::string topic = options.command == "help"
                                      ? (options.operands.empty() ? "" : options.operands[0])
                                      : options.command;
        std::fputs(HelpText(topic), stdout);
        return kExitOk;
    }
    if (options.command == "list") return List(options);
    if (options.command == "info") return Info(options);
    if (options.command == "pack") return Pack(options);
    if (options.command == "extract") return Extract(options);
    if (options.command == "build") return Build(options);
    if (options.command == "diff") return Diff(options);
    if (options.command == "sum") return Sum(options);
    // Any command name not matched above reaches Verify.
    return Verify(options);
}

}  // namespace zpk
