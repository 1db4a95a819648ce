// zpk diff and zpk sum end to end: packs and folders compared member by member and line by line,
// their output plain and as JSON parsed back, the checksum's shares adding up, damaged packs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChecksumShares.h"
#include "JsonValue.h"
#include "PackTestFiles.h"
#include "ZpkRun.h"

namespace {

using base::test::JsonValue;
using brisko::test::Tree;
using zpk::test::Result;
using zpk::test::Zpk;

// The A side of the diffs below: units.csv has distinct first fields, while the first column of
// sides.csv repeats, so that table is matched by line number.
const Tree kA = {
    {"Data Files\\units.csv", "id,men,morale,\r\n1,40,3,\r\n2,50,4,\r\n3,60,5,\r\n"},
    {"Data Files\\sides.csv", "side,men,\r\n1,4,\r\n1,5,\r\n"},
    {"briefing.txt", "Hold.\r\n"},
    {"scenario.ini", "[Scenario]\r\n"},
};
// Line 3 of units.csv changed, id 3 removed, id 4 added; line 3 of sides.csv (whose first column
// repeats) changed; scenario.ini changed; briefing.txt gone, notes.txt new.
const Tree kB = {
    {"Data Files\\units.csv", "id,men,morale,\r\n1,40,3,\r\n2,55,2,\r\n4,70,6,\r\n"},
    {"Data Files\\sides.csv", "side,men,\r\n1,4,\r\n1,6,\r\n"},
    {"notes.txt", "new"},
    {"scenario.ini", "[Scenario]\r\nSize=2\r\n"},
};

// The default creation time for the packs made below; its count, 133589952000000000, is used as
// the seed input in the expected checksums.
const char kTime[] = "2024-05-01T00:00:00Z";

// The folder `name` of `tree` and its pack `name`.zpk, made at `time`.
std::string Scenario(const brisko::test::TempDir& dir, const std::string& name, const Tree& tree,
                     const std::string& time = kTime) {
    // The folder is written first, then packed with --time, so the pack's creation time and
    // therefore its checksum are fixed.
    brisko::test::MakeTree(dir.File(name), tree);
    const Result packed =
        Zpk(dir, {"pack", dir.File(name), dir.File(name + ".zpk"), "--time", time});
    EXPECT_EQ(packed.status, 0) << packed.err;
    return dir.File(name + ".zpk");
}

// Opens the pack as a member source and works out each table's share of the checksum; failures are
// reported through EXPECT, and the shares are returned anyway.
brisko::ChecksumShares Shares(const std::string& path) {
    brisko::MemberSource source;
    EXPECT_TRUE(source.Open(path).ok());
    brisko::ChecksumShares shares;
    EXPECT_TRUE(brisko::ShareChecksum(source, 1, shares).ok());
    return shares;
}

// Formats a share the way the diff's checksum lines do, with adds printed as a signed 64-bit
// number.
std::string ShareText(const brisko::TableShare& share) {
    return std::to_string(share.fields) + " fields from weight " +
           std::to_string(share.startWeight) + " add " +
           std::to_string(static_cast<std::int64_t>(share.adds));
}

// The low half is printed unsigned and the high half signed; for example, 0xFFFFFFFF00000001 gives
// "1 -1".
std::string Halves(std::uint64_t checksum) {
    return std::to_string(static_cast<std::uint32_t>(checksum)) + " " +
           std::to_string(static_cast<std::int32_t>(checksum >> 32));
}

TEST(ZpkDiffTest, ListsTheMembersAndTheLinesThatDiffer) {
    brisko::test::TempDir dir;
    const std::string a = Scenario(dir, "a", kA);
    const std::string b = Scenario(dir, "b", kB);
    const brisko::ChecksumShares sharesA = Shares(a);
    const brisko::ChecksumShares sharesB = Shares(b);
    const std::uint64_t created = 133589952000000000ull;  // kTime
    const std::string expected =
        "differs: Data Files\\sides.csv: 1 line changed (lines matched by number)\n"
        "  changed line 3: men \"5\" -> \"6\"\n"
        "differs: Data Files\\units.csv: 1 line changed, 1 line added, 1 line removed (lines "
        "matched by their first field)\n"
        "  changed line 3, id \"2\": men \"50\" -> \"55\"; morale \"4\" -> \"2\"\n"
        "  added line 4, id \"4\"\n"
        "  removed line 4 of A, id \"3\"\n"
        "only in A: briefing.txt\n"
        "differs: scenario.ini\n"
        "only in B: notes.txt\n"
        "checksum: A " +
        Halves(sharesA.Checksum(created)) + ", B " + Halves(sharesB.Checksum(created)) + "\n" +
        "  Data Files\\sides.csv: A " + ShareText(sharesA.Tables()[0]) + "; B " +
        ShareText(sharesB.Tables()[0]) + "\n" + "  Data Files\\units.csv: A " +
        ShareText(sharesA.Tables()[1]) + "; B " + ShareText(sharesB.Tables()[1]) + "\n";
    // The expected text is the same when one side is a folder, so the folder is summed with the
    // pack's creation time as its seed.
    for (const auto& [left, right] :
         {std::pair{a, b}, std::pair{a, dir.File("b")}, std::pair{dir.File("a"), b}}) {
        const Result result = Zpk(dir, {"diff", left, right});
        EXPECT_EQ(result.status, 1) << left << " " << right;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, expected) << left << " " << right;
    }
    // Two folders have no creation time: the tables' sums alone.
    const Result folders = Zpk(dir, {"diff", dir.File("a"), dir.File("b")});
    EXPECT_NE(folders.out.find("checksum: A " + Halves(sharesA.TablesTotal()) + ", B " +
                               Halves(sharesB.TablesTotal()) +
                               "; without a seed: neither has a creation time\n"),
              std::string::npos)
        << folders.out;
    // Names only, in the same order, and still exit code 1 because they differ.
    const Result names = Zpk(dir, {"diff", a, b, "--names-only"});
    EXPECT_EQ(names.status, 1);
    EXPECT_EQ(names.out,
              "Data Files\\sides.csv\nData Files\\units.csv\nbriefing.txt\nscenario.ini\n"
              "notes.txt\n");
}

// Identical sides print nothing at all, not even a checksum line, and exit with 0.
TEST(ZpkDiffTest, APackAndItsFolderAreTheSame) {
    brisko::test::TempDir dir;
    const std::string a = Scenario(dir, "a", kA);
    for (const auto& [left, right] :
         {std::pair{a, dir.File("a")}, std::pair{dir.File("a"), a}, std::pair{a, a}}) {
        const Result result = Zpk(dir, {"diff", left, right});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out + result.err, "");
    }
}

// Two builds of one folder differ in their creation time alone, and so in the seed.
TEST(ZpkDiffTest, PacksMadeAtTwoTimesDifferInTheSeed) {
    brisko::test::TempDir dir;
    const std::string a = Scenario(dir, "a", kA);
    // One day later: 133589952000000000 + 864000000000 (86,400 s in 100 ns steps) =
    // 133590816000000000. The tables are identical, so a single set of shares serves both seeds.
    const std::string b = Scenario(dir, "b", kA, "2024-05-02T00:00:00Z");
    const brisko::ChecksumShares shares = Shares(a);
    const Result result = Zpk(dir, {"diff", a, b});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "checksum: A " + Halves(shares.Checksum(133589952000000000ull)) + ", B " +
                              Halves(shares.Checksum(133590816000000000ull)) +
                              "\n  seed: A created 2024-05-01 00:00:00.000 UTC, B created "
                              "2024-05-02 00:00:00.000 UTC\n");
    // No member differs, so there are no names, even though the checksum does.
    EXPECT_EQ(Zpk(dir, {"diff", a, b, "--names-only"}).out, "");
}

TEST(ZpkDiffTest, JsonHoldsTheSameAsThePlainOutput) {
    brisko::test::TempDir dir;
    const std::string a = Scenario(dir, "a", kA);
    const std::string b = Scenario(dir, "b", kB);
    const Result result = Zpk(dir, {"diff", a, b, "--json"});
    EXPECT_EQ(result.status, 1);
    const std::vector<JsonValue> lines = JsonValue::ParseLines(result.out);
    // Five member lines in the plain output's order (sides, units, briefing, scenario.ini, notes),
    // then one summary line.
    ASSERT_EQ(lines.size(), 6u);
    const JsonValue& units = lines[1];
    EXPECT_EQ(units["member"].Str(), "Data Files\\units.csv");
    EXPECT_EQ(units["change"].Str(), "differs");
    EXPECT_EQ(units["table"]["matchedBy"].Str(), "first-field");
    // Column numbers start at 1, so men is column 2; only the cells that changed are listed.
    const JsonValue& changed = units["table"]["lines"][0];
    EXPECT_EQ(changed["change"].Str(), "changed");
    EXPECT_EQ(changed["lineA"].Int(), 3);
    EXPECT_EQ(changed["key"].Str(), "2");
    EXPECT_EQ(changed["cells"][0]["title"].Str(), "men");
    EXPECT_EQ(changed["cells"][0]["column"].Int(), 2);
    EXPECT_EQ(changed["cells"][0]["a"].Str(), "50");
    EXPECT_EQ(changed["cells"][0]["b"].Str(), "55");
    // The third entry is the removed line, which has no line in B.
    EXPECT_TRUE(units["table"]["lines"][2]["lineB"].IsNull());
    EXPECT_EQ(lines[2]["change"].Str(), "only-in-a");
    // 7 is the length of "Hold.\r\n".
    EXPECT_EQ(lines[2]["sizeA"].Int(), 7);
    EXPECT_TRUE(lines[2]["sizeB"].IsNull());
    // scenario.ini is not a table, so it has no table diff.
    EXPECT_TRUE(lines[3]["table"].IsNull());
    EXPECT_EQ(lines[4]["change"].Str(), "only-in-b");
    const JsonValue& last = lines[5];
    EXPECT_FALSE(last["same"].Bool());
    const brisko::ChecksumShares shares = Shares(a);
    EXPECT_EQ(last["checksum"]["a"]["stored"]["low"].Int(),
              static_cast<std::uint32_t>(shares.Checksum(133589952000000000ull)));
    EXPECT_EQ(last["checksum"]["a"]["created"]["utc"].Str(), "2024-05-01T00:00:00.0000000Z");
    ASSERT_EQ(last["checksum"]["changedBy"].Items().size(), 2u);
    // adds comes as a string and is compared with its signed decimal text.
    EXPECT_EQ(last["checksum"]["changedBy"][1]["a"]["adds"].Str(),
              std::to_string(static_cast<std::int64_t>(shares.Tables()[1].adds)));
    EXPECT_TRUE(JsonValue::Parse(Zpk(dir, {"diff", a, a, "--json"}).out)["same"].Bool());
}

// A damaged pack is reported as zpk verify reports it, and nothing is compared.
TEST(ZpkDiffTest, DamagedPacksAreReportedAsVerifyReportsThem) {
    brisko::test::TempDir dir;
    const std::string a = Scenario(dir, "a", kA);
    std::string bytes = brisko::test::ReadFile(a);
    // Flips a byte that the assertion below shows lies in the last member, scenario.ini.
    bytes[bytes.size() - 6] ^= 0x5A;  // inside the last member's stream
    brisko::test::WriteFile(dir.File("bad.zpk"), bytes);
    const Result verify = Zpk(dir, {"verify", dir.File("bad.zpk")});
    const std::string problem = verify.out.substr(0, verify.out.find('\n'));
    ASSERT_EQ(
        problem.rfind("The member scenario.ini of " + dir.File("bad.zpk") + " is damaged: ", 0), 0u)
        << verify.out;
    // Whichever side is damaged, and even with a folder on the other side, diff prints only
    // verify's first line on stderr and exits with 2.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"diff", a, dir.File("bad.zpk")}, {"diff", dir.File("bad.zpk"), dir.File("a")}}) {
        const Result result = Zpk(dir, args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "zpk: " + problem + "\n");
    }
    // A table that does not inflate: zpk sum cannot sum it.
    std::string table = brisko::test::ReadFile(a);
    // Only where this offset lands matters; the message check below confirms it falls in
    // sides.csv.
    table[16 + 272 * 4 + 4 + 6] ^= 0x5A;  // inside the first member, sides.csv
    brisko::test::WriteFile(dir.File("table.zpk"), table);
    const Result strict = Zpk(dir, {"verify", dir.File("table.zpk")});
    const Result sum = Zpk(dir, {"sum", dir.File("table.zpk")});
    EXPECT_EQ(sum.status, 2);
    EXPECT_EQ(sum.out, "");
    // The error is verify's first line, newline included, after the "zpk: " prefix.
    EXPECT_EQ(sum.err, "zpk: " + strict.out.substr(0, strict.out.find('\n') + 1));
    EXPECT_NE(sum.err.find("The member Data Files\\sides.csv of "), std::string::npos);

    // Ten bytes are too few to hold a pack header.
    brisko::test::WriteFile(dir.File("cut.zpk"), bytes.substr(0, 10));
    const Result cut = Zpk(dir, {"diff", dir.File("cut.zpk"), a});
    EXPECT_EQ(cut.status, 2);
    EXPECT_EQ(cut.err, "zpk: " + dir.File("cut.zpk") +
                           " is not a pack: it is too short to hold a pack header.\n");
    EXPECT_EQ(Zpk(dir, {"diff", a, dir.File("none.zpk")}).err,
              "zpk: " + dir.File("none.zpk") + " was not found.\n");
}

TEST(ZpkSumTest, TheSharesAddUpToTheStoredChecksum) {
    brisko::test::TempDir dir;
    const std::string a = Scenario(dir, "a", kA);
    const Result result = Zpk(dir, {"sum", a});
    EXPECT_EQ(result.status, 0) << result.err;
    // Each table's line: name, fields, start weight, share; their shares and the seed add up.
    std::vector<std::vector<std::string>> lines;
    // Splits each output line at its tabs into fields.
    for (std::size_t start = 0; start < result.out.size();) {
        const std::size_t end = result.out.find('\n', start);
        std::vector<std::string> fields;
        std::string_view line(result.out.data() + start, end - start);
        for (std::size_t cut; (cut = line.find('\t')) != std::string_view::npos;
             line.remove_prefix(cut + 1))
            fields.emplace_back(line.substr(0, cut));
        fields.emplace_back(line);
        lines.push_back(fields);
        start = end + 1;
    }
    // Two table lines, the tables total, the seed, the computed checksum and the stored one.
    ASSERT_EQ(lines.size(), 6u) << result.out;
    EXPECT_EQ(lines[0][0], "Data Files\\sides.csv");
    EXPECT_EQ(lines[0][1], "6");
    // The start weight of units.csv equals the field count of sides.csv: weights run on from one
    // table into the next.
    EXPECT_EQ(lines[1][2], "6");
    std::uint64_t sum = 0;
    for (int i = 0; i < 2; ++i)
        sum += static_cast<std::uint64_t>(std::stoll(lines[i][3]));
    EXPECT_EQ(lines[2],
              (std::vector<std::string>{"tables", std::to_string(static_cast<std::int64_t>(sum))}));
    EXPECT_EQ(lines[3][0], "seed");
    EXPECT_EQ(lines[3][2], "created 133589952000000000 (2024-05-01 00:00:00.000 UTC)");
    // Seed plus the tables total is the checksum. Its halves must equal the computed line, the
    // stored line, and what zpk info shows.
    const std::uint64_t checksum = std::stoull(lines[3][1]) + sum;
    const std::string halves = std::to_string(static_cast<std::uint32_t>(checksum)) + "\t" +
                               std::to_string(static_cast<std::int32_t>(checksum >> 32));
    EXPECT_EQ(lines[4][0] + "\t" + lines[4][1] + "\t" + lines[4][2], "checksum\t" + halves);
    EXPECT_EQ(lines[5][0] + "\t" + lines[5][1] + "\t" + lines[5][2], "stored\t" + halves);
    const Result info = Zpk(dir, {"info", a});
    EXPECT_NE(info.out.find("checksum low: " + lines[5][1] + "\nchecksum high: " + lines[5][2]),
              std::string::npos);
}

TEST(ZpkSumTest, AFolderTakesItsTimeFromTime) {
    brisko::test::TempDir dir;
    const std::string a = Scenario(dir, "a", kA);
    // Without --time a folder has no seed, so no checksum line is printed.
    const Result none = Zpk(dir, {"sum", dir.File("a")});
    EXPECT_EQ(none.status, 0);
    EXPECT_NE(none.out.find("\nseed\tnone: a folder has no creation time (--time gives one)\n"),
              std::string::npos);
    EXPECT_EQ(none.out.find("checksum"), std::string::npos);
    const Result timed = Zpk(dir, {"sum", dir.File("a"), "--time", kTime, "--json"});
    const Result pack = Zpk(dir, {"sum", a, "--json"});
    const JsonValue folder = JsonValue::Parse(timed.out);
    const JsonValue packed = JsonValue::Parse(pack.out);
    EXPECT_EQ(folder["kind"].Str(), "folder");
    EXPECT_EQ(packed["kind"].Str(), "pack");
    // Given the pack's time, the folder's computed checksum equals the pack's stored one; a folder
    // has nothing stored, so matches is null.
    EXPECT_EQ(folder["checksum"]["low"].Int(), packed["stored"]["low"].Int());
    EXPECT_EQ(folder["checksum"]["high"].Int(), packed["stored"]["high"].Int());
    EXPECT_TRUE(folder["matches"].IsNull());
    EXPECT_TRUE(packed["matches"].Bool());
    EXPECT_EQ(packed["tables"][1]["name"].Str(), "Data Files\\units.csv");
    EXPECT_EQ(packed["tables"][1]["startWeight"].Int(), 6);
    // The seed is the creation count plus a fixed constant, added as unsigned 64-bit and written
    // as a decimal string.
    EXPECT_EQ(packed["seed"].Str(), std::to_string(133589952000000000ull + 0x5A3C96E1B2D4F087ull));
    const Result wrong = Zpk(dir, {"sum", a, "--time", kTime});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "zpk: --time is for a folder: the pack " + a + " has its own creation time.\n");
}

// A pack whose table changed after it was written: the sum names the shares as they are now,
// and the checksum they give is not the one stored.
TEST(ZpkSumTest, AChangedTableNoLongerGivesTheStoredChecksum) {
    brisko::test::TempDir dir;
    Scenario(dir, "a", kA);
    Tree changed = kA;
    // One cell changed: men 50 becomes 51.
    changed["Data Files\\units.csv"] = "id,men,morale,\r\n1,40,3,\r\n2,51,4,\r\n3,60,5,\r\n";
    brisko::test::TempDir other;
    const std::string b = Scenario(other, "b", changed);
    // b's members, a's stored checksum: as if a table of a were changed and the pack kept.
    std::string bytes = brisko::test::ReadFile(b);
    const std::string original = brisko::test::ReadFile(dir.File("a.zpk"));
    // The first four bytes (the stored checksum, as the build test sets it) and the last four
    // bytes are taken from a.zpk.
    bytes.replace(0, 4, original, 0, 4);
    bytes.replace(bytes.size() - 4, 4, original, original.size() - 4, 4);
    brisko::test::WriteFile(dir.File("changed.zpk"), bytes);
    const Result result = Zpk(dir, {"sum", dir.File("changed.zpk")});
    // A checksum that differs from the stored one is a mismatch (1), not an error (2).
    EXPECT_EQ(result.status, 1);
    const JsonValue json =
        JsonValue::Parse(Zpk(dir, {"sum", dir.File("changed.zpk"), "--json"}).out);
    EXPECT_FALSE(json["matches"].Bool());
    EXPECT_NE(json["checksum"]["low"].Int(), json["stored"]["low"].Int());
}

}  // namespace
