/*
 * Runs zpk sum. It opens a pack or folder, has ShareChecksum split the checksum into what each
 * table member adds, and prints those shares, the seed and the result as tab-separated lines or
 * one JSON object. A pack supplies its own creation time and stored checksum, so --time is refused
 * for it. A folder gets its time only from --time, and without one no seed or checksum is printed.
 * The exit status tells whether a pack's stored checksum equals the recomputed one; a folder that
 * was read always exits with 0.
 */
#include "ZpkSum.h"

#include <cstdio>

#include "ChecksumShares.h"
#include "JsonText.h"
#include "MemberSource.h"
#include "ZpkPrint.h"
#include "ZpkText.h"
#include "ZpkTime.h"

namespace zpk {
namespace {

using brisko::ChecksumShares;
using brisko::MemberSource;

// Shows the 64-bit value as signed, so a share that wrapped below zero prints as a negative number
// rather than a value near 2^64.
std::string SignedText(std::uint64_t value) {
    return std::to_string(static_cast<std::int64_t>(value));
}

void PrintPlain(const MemberSource& source, const ChecksumShares& shares,
                std::optional<std::uint64_t> created) {
    const std::string encoding = TerminalEncoding();
    for (const brisko::TableShare& share : shares.Tables()) {
        std::printf("%s\t%llu\t%d\t%s\n", TerminalText(share.name, encoding).c_str(),
                    static_cast<unsigned long long>(share.fields), share.startWeight,
                    SignedText(share.adds).c_str());
    }
    // Printed before the seed, so a folder without --time still shows every share and this total.
    std::printf("tables\t%s\n", SignedText(shares.TablesTotal()).c_str());
    if (!created) {
        std::printf("seed\tnone: a folder has no creation time (--time gives one)\n");
        return;
    }
    std::printf("seed\t%llu\tcreated %llu (%s)\n",
                static_cast<unsigned long long>(brisko::ChecksumSeed(*created)),
                static_cast<unsigned long long>(*created), CreatedText(*created).c_str());
    std::printf("checksum\t%s\n", Halves(shares.Checksum(*created), "\t").c_str());
    // Only a pack has a stored checksum to set beside the computed one; a folder's output ends at
    // the checksum line.
    if (source.IsPack()) {
        std::printf("stored\t%s\n", Halves(source.Pack().StoredChecksum(), "\t").c_str());
    }
}

void PrintJson(const MemberSource& source, const ChecksumShares& shares,
               std::optional<std::uint64_t> created) {
    std::vector<std::string> tables;
    for (const brisko::TableShare& share : shares.Tables()) {
        tables.push_back(base::JsonObject()
                             .Cp1252("name", share.name)
                             .Unsigned("member", share.member)
                             .Unsigned("fields", share.fields)
                             .Number("startWeight", share.startWeight)
                             .Raw("adds", Int64Json(static_cast<std::int64_t>(share.adds)))
                             .Done());
    }
    // Every key is written even when it has no value (as null), so a JSON reader sees the same
    // keys for a pack and for a folder.
    base::JsonObject out;
    out.Text("source", source.Path())
        .Text("kind", source.IsPack() ? "pack" : "folder")
        .Raw("tables", base::JsonArray(tables))
        .Raw("tablesTotal", Int64Json(static_cast<std::int64_t>(shares.TablesTotal())))
        .Raw("created", CreatedJson(created))
        .Raw("seed", created ? Uint64Json(brisko::ChecksumSeed(*created)) : "null")
        .Raw("checksum", created ? ChecksumJson(shares.Checksum(*created)) : "null");
    if (source.IsPack()) {
        const std::uint64_t stored = source.Pack().StoredChecksum();
        out.Raw("stored", ChecksumJson(stored))
            .Bool("matches", stored == shares.Checksum(*created));
    } else {
        out.Null("stored").Null("matches");
    }
    std::printf("%s\n", out.Done().c_str());
}

}  // namespace

int Sum(const Options& options) {
    MemberSource source;
    brisko::Status status = source.Open(options.operands[0]);
    if (!status.ok()) return Error(status);
    // Checked before any member is read, so this mistake is reported at once.
    if (source.IsPack() && options.created) {
        return Error("--time is for a folder: the pack " + source.Path() +
                     " has its own creation time.");
    }
    ChecksumShares shares;
    status = brisko::ShareChecksum(source, options.threads, shares);
    if (!status.ok()) return Error(status);
    // A pack's own time, or for a folder whatever --time gave, which may be empty.
    const std::optional<std::uint64_t> created =
        source.IsPack() ? source.Created() : options.created;
    if (options.json) {
        PrintJson(source, shares, created);
    } else {
        PrintPlain(source, shares, created);
    }
    // A folder has nothing stored to compare against, so it counts as matching.
    const bool matches =
        !source.IsPack() || source.Pack().StoredChecksum() == shares.Checksum(*created);
    return matches ? kExitOk : kExitMismatch;
}

}  // namespace zpk
