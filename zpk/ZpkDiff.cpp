/*
 * Implements zpk diff: it opens the two operands as member sources, compares them into a
 * SourcesDiff, and prints the result as JSON lines, as member names only, or as a plain report.
 * PlainDiff holds a reference to that diff and the terminal encoding; for each differing member it
 * prints one line, then indented lines for header cells and changed lines, and finally a checksum
 * summary when the checksums differ. Every name passes through TerminalText before printing. The
 * exit code is success only when the two sources are the same.
 */
#include "ZpkDiff.h"

#include <cstdio>

#include "MemberSource.h"
#include "ZpkPrint.h"
#include "ZpkText.h"
#include "ZpkTime.h"

namespace zpk {
namespace {

using brisko::CellChange;
using brisko::LineChange;
using brisko::MemberDifference;
using brisko::SourcesDiff;
using brisko::TableDiff;

class PlainDiff {
public:
    // The encoding is looked up once per report and reused for every name.
    explicit PlainDiff(const SourcesDiff& diff) : diff_(diff), encoding_(TerminalEncoding()) {}

    void Member(const MemberDifference& member) const;
    void Checksums() const;

private:
    std::string Name(const std::string& name) const { return TerminalText(name, encoding_); }
    std::string Value(const std::optional<std::string>& text) const {
        // A missing field prints as (no field), so it cannot be confused with an empty field,
        // which prints as "".
        return text ? "\"" + Name(*text) + "\"" : "(no field)";
    }
    std::string Cell(const CellChange& cell) const;
    std::string TableSummary(const TableDiff& table) const;
    void Line(const TableDiff& table, const LineChange& line) const;
    void Share(const std::optional<brisko::TableShare>& share, const char* side) const;

    const SourcesDiff& diff_;
    std::string encoding_;
};

std::string PlainDiff::Cell(const CellChange& cell) const {
    // Columns are counted from 0 in the diff but shown from 1: an untitled column 0 prints as
    // "column 1".
    const std::string title =
        cell.title.empty() ? "column " + std::to_string(cell.column + 1) : Name(cell.title);
    return title + " " + Value(cell.before) + " -> " + Value(cell.after);
}

std::string PlainDiff::TableSummary(const TableDiff& table) const {
    if (table.binary) return ": not compared line by line (it holds a NUL byte)";
    if (table.SameFields()) {
        return table.reordered ? ": the same lines in another order"
                               : ": the same fields; only line ends or the commas after the "
                                 "last fields differ";
    }
    // counts is indexed by line kind, and names uses the same order, so names[kind] labels
    // counts[kind].
    int counts[3] = {};
    for (const LineChange& line : table.lines)
        ++counts[line.kind];
    std::string text = ":";
    const char* names[3] = {" added", " removed", " changed"};
    // The loop prints changed lines first: 2 changed and 1 added give ": 2 lines changed, 1 line
    // added".
    for (const int kind : {LineChange::CHANGED, LineChange::ADDED, LineChange::REMOVED}) {
        if (!counts[kind]) continue;
        text += (text.size() > 1 ? ", " : " ") + std::to_string(counts[kind]) +
                (counts[kind] == 1 ? " line" : " lines") + names[kind];
    }
    // Fields that differ with no counted line change means only the header differs.
    if (text.size() == 1) return ": its header";
    text += table.byKey ? " (lines matched by their first field)" : " (lines matched by number)";
    return text + (table.reordered ? "; the lines stand in another order" : "");
}

void PlainDiff::Line(const TableDiff& table, const LineChange& line) const {
    std::string text;
    if (line.kind == LineChange::ADDED) {
        text = "added line " + std::to_string(line.lineB);
    } else if (line.kind == LineChange::REMOVED) {
        text = "removed line " + std::to_string(line.lineA) + " of A";
    } else {
        // A changed line is numbered as in B, with its number in A added when the two differ.
        text = "changed line " + std::to_string(line.lineB);
        if (line.lineA != line.lineB) text += " (line " + std::to_string(line.lineA) + " of A)";
    }
    if (table.byKey) {
        text += ", " + (table.keyTitle.empty() ? "column 1" : Name(table.keyTitle)) + " " +
                Value(line.key);
    }
    for (std::size_t i = 0; i < line.cells.size(); ++i)
        text += (i == 0 ? ": " : "; ") + Cell(line.cells[i]);
    std::printf("  %s\n", text.c_str());
}

void PlainDiff::Member(const MemberDifference& member) const {
    if (member.kind != MemberDifference::DIFFERENT) {
        std::printf("only in %s: %s\n", member.kind == MemberDifference::ONLY_IN_A ? "A" : "B",
                    Name(member.name).c_str());
        return;
    }
    std::string text = "differs: " + Name(member.name);
    if (!member.nameInB.empty()) text += " (" + Name(member.nameInB) + " in B)";
    // Equal bytes mean only the name's letter case differs, so no table details follow.
    if (member.sameBytes) text += ": only the letter case of its name";
    if (member.table && !member.sameBytes) text += TableSummary(member.lines);
    std::printf("%s\n", text.c_str());
    if (!member.table || member.sameBytes) return;
    for (const CellChange& cell : member.lines.header)
        std::printf("  header: %s\n", Cell(cell).c_str());
    for (const LineChange& line : member.lines.lines)
        Line(member.lines, line);
}

void PlainDiff::Share(const std::optional<brisko::TableShare>& share, const char* side) const {
    if (!share) {
        std::printf("%s has no such table", side);
        return;
    }
    std::printf("%s %llu fields from weight %d add %lld", side,
                static_cast<unsigned long long>(share->fields), share->startWeight,
                static_cast<long long>(static_cast<std::int64_t>(share->adds)));
}

void PlainDiff::Checksums() const {
    const std::uint64_t a = diff_.ChecksumA();
    const std::uint64_t b = diff_.ChecksumB();
    // A side with no stored checksum counts as storing its computed one, so only a real
    // disagreement is shown.
    const bool storedSame = diff_.storedA.value_or(a) == a && diff_.storedB.value_or(b) == b;
    if (a == b && storedSame) return;
    std::string text = "checksum: A " + Halves(a);
    if (diff_.storedA.value_or(a) != a) text += " (it stores " + Halves(*diff_.storedA) + ")";
    text += ", B " + Halves(b);
    if (diff_.storedB.value_or(b) != b) text += " (it stores " + Halves(*diff_.storedB) + ")";
    // Without a creation time on either side there is no seed, which the line notes.
    if (!diff_.createdA && !diff_.createdB) text += "; without a seed: neither has a creation time";
    std::printf("%s\n", text.c_str());
    for (const brisko::ShareChange& change : diff_.checksumChanges) {
        std::printf("  %s: ", Name(change.name).c_str());
        Share(change.a, "A");
        std::printf("; ");
        Share(change.b, "B");
        std::printf("\n");
    }
    if (diff_.SeedsDiffer()) {
        std::printf("  seed: A created %s, B created %s\n",
                    diff_.createdA ? CreatedText(*diff_.createdA).c_str() : "never",
                    diff_.createdB ? CreatedText(*diff_.createdB).c_str() : "never");
    }
}

void PrintNames(const SourcesDiff& diff) {
    const std::string encoding = TerminalEncoding();
    for (const MemberDifference& member : diff.members)
        std::printf("%s\n", TerminalText(member.name, encoding).c_str());
}

}  // namespace

int Diff(const Options& options) {
    brisko::MemberSource a;
    brisko::MemberSource b;
    brisko::Status status = a.Open(options.operands[0]);
    // B is opened only when A opened, so the first failure is the one reported.
    if (status.ok()) status = b.Open(options.operands[1]);
    if (!status.ok()) return Error(status);
    SourcesDiff diff;
    status = brisko::DiffSources(a, b, options.threads, diff);
    if (!status.ok()) return Error(status);
    if (options.json) {
        PrintDiffJson(diff, options.namesOnly);
    } else if (options.namesOnly) {
        PrintNames(diff);
    } else {
        const PlainDiff plain(diff);
        for (const MemberDifference& member : diff.members)
            plain.Member(member);
        plain.Checksums();
    }
    // Any differing member or checksum makes the exit code a mismatch.
    return diff.Same() ? kExitOk : kExitMismatch;
}

}  // namespace zpk
