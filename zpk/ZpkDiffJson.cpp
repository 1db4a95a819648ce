// zpk diff --json: one JSON object a member that differs, then one of the checksums.
#include <cstdio>

#include "JsonText.h"
#include "ZpkDiff.h"
#include "ZpkPrint.h"

namespace zpk {
namespace {

using base::JsonObject;
using brisko::CellChange;
using brisko::LineChange;
using brisko::MemberDifference;
using brisko::TableDiff;

// A missing field becomes JSON null, while an empty field stays an empty string.
std::string OptionalText(const std::optional<std::string>& text) {
    return text ? base::JsonCp1252(*text) : "null";
}

std::string CellsJson(const std::vector<CellChange>& cells) {
    std::vector<std::string> items;
    for (const CellChange& cell : cells) {
        // Columns are given from 1, as in the plain report.
        items.push_back(JsonObject()
                            .Unsigned("column", cell.column + 1)
                            .Cp1252("title", cell.title)
                            .Raw("a", OptionalText(cell.before))
                            .Raw("b", OptionalText(cell.after))
                            .Done());
    }
    return base::JsonArray(items);
}

std::string LineJson(const TableDiff& table, const LineChange& line) {
    // Indexed by the line's kind, in the same order as the plain report's labels.
    static const char* const kChanges[] = {"added", "removed", "changed"};
    JsonObject out;
    out.Text("change", kChanges[line.kind]);
    // A line number of 0 is written as null.
    out.Raw("lineA", line.lineA ? std::to_string(line.lineA) : "null");
    out.Raw("lineB", line.lineB ? std::to_string(line.lineB) : "null");
    // The key is given only for tables matched by their first field.
    out.Raw("key", table.byKey ? base::JsonCp1252(line.key) : "null");
    return out.Raw("cells", CellsJson(line.cells)).Done();
}

std::string TableJson(const TableDiff& table) {
    std::vector<std::string> lines;
    for (const LineChange& line : table.lines)
        lines.push_back(LineJson(table, line));
    return JsonObject()
        .Bool("binary", table.binary)
        .Text("matchedBy", table.byKey ? "first-field" : "line-number")
        .Bool("sameFields", table.SameFields())
        .Bool("reordered", table.reordered)
        .Raw("header", CellsJson(table.header))
        .Raw("lines", base::JsonArray(lines))
        .Done();
}

std::string MemberJson(const MemberDifference& member, bool namesOnly) {
    // Indexed by member.kind: only in A, only in B, then differs.
    static const char* const kChanges[] = {"only-in-a", "only-in-b", "differs"};
    JsonObject out;
    out.Cp1252("member", member.name).Text("change", kChanges[member.kind]);
    // With --names-only each object holds only the name and the kind of change.
    if (namesOnly) return out.Done();
    out.Raw("nameInB", member.nameInB.empty() ? "null" : base::JsonCp1252(member.nameInB));
    // The size of a side that lacks the member is null.
    out.Raw("sizeA",
            member.kind == MemberDifference::ONLY_IN_B ? "null" : std::to_string(member.sizeA));
    out.Raw("sizeB",
            member.kind == MemberDifference::ONLY_IN_A ? "null" : std::to_string(member.sizeB));
    out.Bool("sameBytes", member.sameBytes);
    // Line details are given only for tables whose bytes differ.
    const bool lines = member.table && !member.sameBytes;
    return out.Raw("table", lines ? TableJson(member.lines) : "null").Done();
}

std::string ShareJson(const std::optional<brisko::TableShare>& share) {
    if (!share) return "null";
    return JsonObject()
        .Unsigned("fields", share->fields)
        .Number("startWeight", share->startWeight)
        .Raw("adds", Int64Json(static_cast<std::int64_t>(share->adds)))
        .Done();
}

std::string SideJson(std::uint64_t computed, std::optional<std::uint64_t> stored,
                     std::optional<std::uint64_t> created) {
    return JsonObject()
        .Raw("computed", ChecksumJson(computed))
        .Raw("stored", stored ? ChecksumJson(*stored) : "null")
        .Raw("created", CreatedJson(created))
        .Done();
}

std::string ChecksumsJson(const brisko::SourcesDiff& diff) {
    std::vector<std::string> changes;
    for (const brisko::ShareChange& change : diff.checksumChanges) {
        changes.push_back(JsonObject()
                              .Cp1252("name", change.name)
                              .Raw("a", ShareJson(change.a))
                              .Raw("b", ShareJson(change.b))
                              .Done());
    }
    return JsonObject()
        .Raw("a", SideJson(diff.ChecksumA(), diff.storedA, diff.createdA))
        .Raw("b", SideJson(diff.ChecksumB(), diff.storedB, diff.createdB))
        .Bool("seedsDiffer", diff.SeedsDiffer())
        .Raw("changedBy", base::JsonArray(changes))
        .Done();
}

}  // namespace

// One line per member comes first; the last object always holds "same" and adds the checksum
// details unless only names were asked for.
void PrintDiffJson(const brisko::SourcesDiff& diff, bool namesOnly) {
    for (const MemberDifference& member : diff.members)
        std::printf("%s\n", MemberJson(member, namesOnly).c_str());
    JsonObject last;
    last.Bool("same", diff.Same());
    if (!namesOnly) last.Raw("checksum", ChecksumsJson(diff));
    std::printf("%s\n", last.Done().c_str());
}

}  // namespace zpk
