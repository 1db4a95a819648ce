/*
 * Checks a whole data tree and prints the outcome: VerifyTree copies the command's options into
 * brisko::TreeVerifyOptions, runs brisko::VerifyTree, and then passes the result to PrintPlain or
 * PrintJson. Both printers give each checked pack, then each missing slot, then each unlisted
 * name. Each pack's problem lines come from PackProblems. The exit code is kExitOk only when the
 * tree as a whole passed.
 */
#include "ZpkTree.h"

#include <cstdio>

#include "JsonText.h"
#include "ScenarioBatch.h"
#include "TreeVerify.h"
#include "ZpkPrint.h"
#include "ZpkText.h"

namespace zpk {
namespace {

using brisko::PackVerification;
using brisko::Status;

// What is wrong with the pack, line by line: it could not be opened; or its members and layout,
// then a table that could not be read for the checksum (unless a problem above named it).
std::vector<std::string> PackProblems(const PackVerification& pack) {
    // A pack that could not be opened has this single line and nothing else, so callers may rely
    // on exactly one entry in that case.
    if (!pack.openError.ok()) return {pack.openError.message};
    std::vector<std::string> lines;
    for (const Status& problem : pack.problems)
        lines.push_back(problem.message);
    // With no other problems, an unreadable table is the only line, so a pack that passed yields
    // an empty list.
    if (!pack.checksumError.ok() && pack.problems.empty()) {
        lines.push_back(pack.checksumError.message);
    }
    return lines;
}

void PrintPlain(const brisko::TreeVerification& tree) {
    for (const PackVerification& pack : tree.packs) {
        const std::vector<std::string> problems = PackProblems(pack);
        // PackProblems returned just the open error here, so problems[0] exists; it takes the
        // place of the checksum result column.
        if (!pack.openError.ok()) {
            std::printf("%s\t%s\n", pack.name.c_str(), SafeLine(problems[0]).c_str());
            continue;
        }
        std::printf("%s\t%s\n", pack.name.c_str(), brisko::ChecksumResultText(pack.result));
        for (const std::string& problem : problems)
            std::printf("\t%s\n", SafeLine(problem).c_str());
    }
    // Each slot is used as an index into ScenarioPackNames, so it must lie within that table.
    for (const int slot : tree.missingSlots) {
        std::printf("missing\t%s\n",
                    std::string(brisko::ScenarioPackNames[static_cast<std::size_t>(slot)]).c_str());
    }
    for (const std::string& name : tree.unlisted)
        std::printf("unlisted\t%s\n", SafeLine(name).c_str());
}

void PrintJson(const brisko::TreeVerification& tree) {
    for (const PackVerification& pack : tree.packs) {
        std::vector<std::string> problems;
        // Each message is encoded as a JSON string here because the array goes in through Raw,
        // unescaped.
        for (const std::string& problem : PackProblems(pack))
            problems.push_back(base::JsonString(problem));
        base::JsonObject line;
        line.Text("kind", "pack")
            .Text("pack", pack.name)
            .Text("path", pack.path)
            .Number("slot", pack.slot);
        if (pack.openError.ok()) {
            line.Number("resultCode", pack.result)
                .Text("result", brisko::ChecksumResultText(pack.result));
        } else {
            // An unopened pack has no checksum result, so both fields are null rather than
            // omitted.
            line.Null("resultCode").Null("result");
        }
        line.Raw("problems", base::JsonArray(problems)).Bool("passed", pack.Passed());
        std::printf("%s\n", line.Done().c_str());
    }
    for (const int slot : tree.missingSlots) {
        std::printf("%s\n",
                    base::JsonObject()
                        .Text("kind", "missing")
                        .Text("pack", brisko::ScenarioPackNames[static_cast<std::size_t>(slot)])
                        .Number("slot", slot)
                        .Done()
                        .c_str());
    }
    for (const std::string& name : tree.unlisted) {
        std::printf("%s\n",
                    base::JsonObject().Text("kind", "unlisted").Text("pack", name).Done().c_str());
    }
}

}  // namespace

int VerifyTree(const Options& options) {
    brisko::TreeVerifyOptions verify;
    verify.root = options.operands[0];
    verify.catalogPath = options.catalog;
    verify.checksumOnly = options.checksumOnly;
    verify.threads = options.threads;
    brisko::TreeVerification tree;
    const Status status = brisko::VerifyTree(verify, tree);
    // A failure of the verification as a whole ends here, before anything is printed.
    if (!status.ok()) return Error(status);
    if (options.json) {
        PrintJson(tree);
    } else {
        PrintPlain(tree);
    }
    return tree.Passed() ? kExitOk : kExitMismatch;
}

}  // namespace zpk
