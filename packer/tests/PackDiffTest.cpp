// Packs and folders compared member by member, and their checksums explained table by table:
// the shares add up to the stored checksum, and a difference names the tables that cause it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChecksumShares.h"
#include "FolderOps.h"
#include "PackDiff.h"
#include "PackTestFiles.h"
#include "PackWriter.h"

namespace brisko {
namespace {

// The same value is given to each pack as its creation time and to ChecksumSeed, so the tests can
// rebuild a pack's checksum by hand.
constexpr std::uint64_t kCreated = 133589952000000000ull;  // 2024-05-01

// Three members end in ".csv" in different letter cases, one of them inside a folder, beside a
// picture holding zero bytes and a text file, so the checksum has tables to count and members to
// skip.
const test::Tree kScenario = {
    {"units.csv", test::GameTable(40, 9, 1)},
    {"Data Files\\orders.CSV", "5,6\n7,,x,8,\n"},
    {"Data Files\\weapons.csv", test::GameTable(25, 30, 2)},
    {"maps\\m.bmp", std::string("BM\0\1\xff", 5)},
    {"briefing.txt", "Hold the ford.\r\n"},
};

// The folder `name` made of `tree`, packed into `name`.zpk at `created`.
std::string PackOf(const test::TempDir& dir, const std::string& name, const test::Tree& tree,
                   std::uint64_t created = kCreated) {
    // The folder and its pack end up side by side in dir, as "name" and "name.zpk", so a test can
    // open either one later.
    const std::string folder = dir.File(name);
    test::MakeTree(folder, tree);
    NameList names;
    EXPECT_TRUE(ListFolderFiles(folder, folder, names).ok());
    PackWriteOptions options;
    options.created = created;
    // A failed listing or write is only recorded by EXPECT_TRUE; the path is still returned, and
    // the test then fails when it opens it.
    EXPECT_TRUE(WritePackFile(names, folder + ".zpk", folder, options).ok());
    return folder + ".zpk";
}

// Each path may be a pack or a folder; MemberSource opens either. The 2 is the same value the
// first test gives to ShareChecksum.
SourcesDiff Diff(const std::string& a, const std::string& b) {
    MemberSource sourceA;
    MemberSource sourceB;
    EXPECT_TRUE(sourceA.Open(a).ok());
    EXPECT_TRUE(sourceB.Open(b).ok());
    SourcesDiff diff;
    const Status status = DiffSources(sourceA, sourceB, 2, diff);
    EXPECT_TRUE(status.ok()) << status.message;
    return diff;
}

// Each member that differs as "kind name".
std::vector<std::string> Members(const SourcesDiff& diff) {
    std::vector<std::string> out;
    for (const MemberDifference& member : diff.members) {
        // "-" means the member is only in A, "+" only in B, and "~" in both but different.
        const char* kind = member.kind == MemberDifference::ONLY_IN_A   ? "-"
                           : member.kind == MemberDifference::ONLY_IN_B ? "+"
                                                                        : "~";
        // A non-empty nameInB adds ">" and B's spelling, as in "~units.csv>UNITS.csv".
        out.push_back(kind + member.name + (member.nameInB.empty() ? "" : ">" + member.nameInB));
    }
    return out;
}

TEST(ChecksumSharesTest, AddUpToTheStoredChecksum) {
    test::TempDir dir;
    const std::string pack = PackOf(dir, "scen", kScenario);
    // The pack and the folder it was made from must give the same shares, so both go through the
    // same checks.
    for (const std::string& path : {pack, dir.File("scen")}) {
        MemberSource source;
        ASSERT_TRUE(source.Open(path).ok());
        ChecksumShares shares;
        ASSERT_TRUE(ShareChecksum(source, 2, shares).ok());
        // The tables in member order: orders.CSV counts (".csv" in any case), the picture not.
        ASSERT_EQ(shares.Tables().size(), 3u);
        EXPECT_EQ(shares.Tables()[0].name, "Data Files\\orders.CSV");
        EXPECT_EQ(shares.Tables()[0].fields, 6u);
        // The second table starts at weight 6 because orders.CSV, the first, holds 6 fields.
        EXPECT_EQ(shares.Tables()[1].startWeight, 6);
        // Each table starts where the one before it ended: its start plus its field count, wrapped
        // by kWeightCount.
        EXPECT_EQ(shares.Tables()[2].startWeight,
                  static_cast<int>((6 + shares.Tables()[1].fields) % kWeightCount));
        // The seed from the creation time plus every table's adds must make up the whole checksum,
        // with nothing left over.
        std::uint64_t sum = ChecksumSeed(kCreated);
        for (const TableShare& share : shares.Tables())
            sum += share.adds;
        EXPECT_EQ(sum, shares.Checksum(kCreated));
        // ReferenceChecksum gets the table contents in member order and computes the checksum on
        // its own, as a check on ShareChecksum.
        const std::vector<std::string> tables = {"5,6\n7,,x,8,\n", test::GameTable(25, 30, 2),
                                                 test::GameTable(40, 9, 1)};
        EXPECT_EQ(shares.Checksum(kCreated), test::ReferenceChecksum(tables, kCreated));
        // Only a pack stores a checksum, so the folder is checked against the reference alone.
        if (source.IsPack()) {
            EXPECT_EQ(shares.Checksum(kCreated), source.Pack().StoredChecksum());
        }
    }
}

TEST(PackDiffTest, APackAndItsFolderAreTheSame) {
    test::TempDir dir;
    const std::string pack = PackOf(dir, "scen", kScenario);
    const SourcesDiff diff = Diff(pack, dir.File("scen"));
    EXPECT_TRUE(diff.Same());
    EXPECT_EQ(diff.createdB, kCreated);  // the folder takes the pack's time
    // A is the pack and holds a stored checksum. The folder's computed checksum matches it only
    // because the folder was seeded with the pack's creation time.
    EXPECT_EQ(diff.ChecksumB(), *diff.storedA);
}

TEST(PackDiffTest, MembersAddedRemovedAndChanged) {
    test::TempDir dir;
    test::Tree changed = kScenario;
    changed.erase("briefing.txt");
    changed["Data Files\\new.txt"] = "x";
    // Still 6 fields: only the fourth field of the second line changes, from "8" to "9", so no
    // later table's weights move.
    changed["Data Files\\orders.CSV"] = "5,6\n7,,x,9,\n";
    changed["maps\\m.bmp"] = "BM";
    const SourcesDiff diff = Diff(PackOf(dir, "a", kScenario), PackOf(dir, "b", changed));
    // In A's order, then what only B holds.
    EXPECT_EQ(Members(diff), (std::vector<std::string>{"~Data Files\\orders.CSV", "-briefing.txt",
                                                       "~maps\\m.bmp", "+Data Files\\new.txt"}));
    EXPECT_FALSE(diff.Same());
    EXPECT_FALSE(diff.SeedsDiffer());
    // Only orders.csv changes the checksum: the field changed, the count did not.
    ASSERT_EQ(diff.checksumChanges.size(), 1u);
    EXPECT_EQ(diff.checksumChanges[0].name, "Data Files\\orders.CSV");
    const TableDiff& lines = diff.members[0].lines;
    ASSERT_TRUE(diff.members[0].table);
    ASSERT_EQ(lines.lines.size(), 1u);
    EXPECT_EQ(lines.lines[0].lineA, 2u);
    // members[2] is the picture: it is marked as no table and gets no line diff.
    EXPECT_FALSE(diff.members[2].table);
}

// One field more shifts the weights of every later table: they change the checksum too.
TEST(PackDiffTest, AFieldMoreMovesTheLaterTablesWeights) {
    test::TempDir dir;
    test::Tree changed = kScenario;
    changed["Data Files\\orders.CSV"] = "5,6,\n7,,x,8,1\n";
    // Compared as folders, not packs, so neither side has a creation time.
    test::MakeTree(dir.File("a"), kScenario);
    test::MakeTree(dir.File("b"), changed);
    const SourcesDiff shifted = Diff(dir.File("a"), dir.File("b"));
    std::vector<std::string> names;
    for (const ShareChange& change : shifted.checksumChanges) {
        names.push_back(change.name);
        // Each table is on both sides, so a and b point to its share in A and in B.
        ASSERT_TRUE(change.a && change.b);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Data Files\\orders.CSV", "Data Files\\weapons.csv",
                                               "units.csv"}));
    // weapons.csv starts one weight later in B because of the extra field.
    EXPECT_EQ(shifted.checksumChanges[1].b->startWeight,
              shifted.checksumChanges[1].a->startWeight + 1);
    // Folders have no creation time: their checksums are the tables' sums alone.
    EXPECT_FALSE(shifted.createdA);
    EXPECT_EQ(shifted.ChecksumA(), shifted.sharesA.TablesTotal());
}

TEST(PackDiffTest, PacksOfOneFolderAtTwoTimesDifferInTheSeedAlone) {
    test::TempDir dir;
    const SourcesDiff diff =
        Diff(PackOf(dir, "a", kScenario), PackOf(dir, "b", kScenario, kCreated + 10000));
    EXPECT_TRUE(diff.members.empty());
    EXPECT_TRUE(diff.checksumChanges.empty());
    EXPECT_TRUE(diff.SeedsDiffer());
    EXPECT_FALSE(diff.Same());
    // With the same members and tables, the checksums differ only through the seeds, and here by
    // exactly the difference in time.
    EXPECT_EQ(diff.ChecksumB() - diff.ChecksumA(), 10000u);
}

TEST(PackDiffTest, ANameInAnotherLetterCaseIsTheSameMember) {
    test::TempDir dir;
    test::Tree renamed = kScenario;
    renamed.erase("units.csv");
    // The same bytes, now under an upper-case name.
    renamed["UNITS.csv"] = kScenario.at("units.csv");
    const std::string a = PackOf(dir, "a", kScenario);
    const SourcesDiff diff = Diff(a, PackOf(dir, "b", renamed));
    // Matched in spite of the letter case and reported as changed under B's spelling, while
    // sameBytes shows the content is identical.
    ASSERT_EQ(Members(diff), std::vector<std::string>{"~units.csv>UNITS.csv"});
    EXPECT_TRUE(diff.members[0].sameBytes);
}

// A member that does not inflate is reported as the strict check reports it.
TEST(PackDiffTest, ADamagedMemberFailsTheComparison) {
    test::TempDir dir;
    const std::string pack = PackOf(dir, "a", kScenario);
    std::string bytes = test::ReadFile(pack);
    // Opening the pack below still succeeds; the damage shows only when the member is inflated.
    bytes[bytes.size() - 6] ^= 0x5A;  // inside the last member's stream
    test::WriteFile(dir.File("bad.zpk"), bytes);
    MemberSource good;
    MemberSource bad;
    ASSERT_TRUE(good.Open(pack).ok());
    ASSERT_TRUE(bad.Open(dir.File("bad.zpk")).ok());
    SourcesDiff diff;
    // The diff must fail with the same message that VerifyMembers and ShareChecksum give, as
    // checked below.
    const Status status = DiffSources(good, bad, 2, diff);
    EXPECT_EQ(status.kind, Status::DAMAGED_MEMBER);
    EXPECT_EQ(
        status.message.rfind("The member units.csv of " + dir.File("bad.zpk") + " is damaged: ", 0),
        0u)
        << status.message;
    CPackFile strict;
    ASSERT_TRUE(strict.Open(dir.File("bad.zpk")));
    const std::vector<Status> problems = strict.VerifyMembers();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message, status.message);
    ChecksumShares shares;
    EXPECT_EQ(ShareChecksum(bad, 1, shares).message, status.message);
}

}  // namespace
}  // namespace brisko
