// zpk verify --all end to end: every scenario pack of a data tree against its catalog slot, with
// packs missing, extra, changed and damaged; and a catalog that cannot be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "JsonValue.h"
#include "PackTestFiles.h"
#include "ScenarioBatch.h"
#include "ZpkRun.h"
#include "ZpkTrees.h"

namespace {

namespace fs = std::filesystem;
using base::test::JsonValue;
using zpk::test::Below;
using zpk::test::MakeRoot;
using zpk::test::PackPath;
using zpk::test::Result;
using zpk::test::Zpk;

const char kBoth[] = "Check matched file and passed in value.";

std::string Name(int index) {
    return std::string(brisko::ScenarioPackNames[static_cast<std::size_t>(index)]);
}

// A tree of all scenarios, built.
std::string BuiltTree(const brisko::test::TempDir& dir) {
    std::vector<int> all;
    for (int i = 0; i < brisko::SCEN_COUNT; ++i)
        all.push_back(i);
    const std::string root = MakeRoot(dir, all);
    const Result built = Zpk(dir, {"build", root});
    EXPECT_EQ(built.status, 0) << built.err;
    return root;
}

TEST(ZpkTreeTest, EveryPackAgainstItsSlot) {
    brisko::test::TempDir dir;
    const std::string root = BuiltTree(dir);
    std::string intact;
    for (int i = 0; i < brisko::SCEN_COUNT; ++i)
        intact += Name(i) + "\t" + kBoth + "\n";
    const Result clean = Zpk(dir, {"verify", "--all", root, "--threads", "2"});
    EXPECT_EQ(clean.status, 0) << clean.err;
    EXPECT_EQ(clean.out, intact);

    // Pack 1 holds pack 0's bytes; pack 3's stored checksum was changed; a member of pack 4 does
    // not inflate; pack 5 is gone; pack 7 is cut short; an extra pack no slot names.
    brisko::test::WriteFile(PackPath(root, 1), brisko::test::ReadFile(PackPath(root, 0)));
    std::string bytes = brisko::test::ReadFile(PackPath(root, 3));
    brisko::test::SetU32At(bytes, 0, brisko::test::U32At(bytes, 0) + 1);
    brisko::test::WriteFile(PackPath(root, 3), bytes);
    bytes = brisko::test::ReadFile(PackPath(root, 4));
    bytes[bytes.size() - 6] ^= 0x5A;  // in the last member, scenario.ini
    brisko::test::WriteFile(PackPath(root, 4), bytes);
    fs::remove(PackPath(root, 5));
    brisko::test::WriteFile(PackPath(root, 7), bytes.substr(0, 10));
    fs::copy_file(PackPath(root, 0), Below(root, "Scenarios\\Extra - Test.zpk"));
    const Result verify4 = Zpk(dir, {"verify", PackPath(root, 4)});
    const std::string damage = verify4.out.substr(0, verify4.out.find('\n'));
    std::string expected;
    for (int i = 0; i < brisko::SCEN_COUNT; ++i) {
        if (i == 1) {
            expected += Name(i) + "\tCheck matched file, but not passed in value.\n";
        } else if (i == 3) {
            expected += Name(i) + "\tCheck matched passed in value, but not file.\n";
        } else if (i == 4) {
            expected += Name(i) + "\t" + kBoth + "\n\t" + damage + "\n";
        } else if (i == 7) {
            expected += Name(i) + "\t" + PackPath(root, 7) +
                        " is not a pack: it is too short to hold a pack header.\n";
        } else if (i != 5) {
            expected += Name(i) + "\t" + kBoth + "\n";
        }
    }
    expected += "missing\t" + Name(5) + "\nunlisted\tExtra - Test.zpk\n";
    const Result result = Zpk(dir, {"verify", "--all"}, "BRISKO_ROOT=" + root);
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, expected);

    const std::vector<JsonValue> lines =
        JsonValue::ParseLines(Zpk(dir, {"verify", "--all", "--root", root, "--json"}).out);
    ASSERT_EQ(lines.size(), 53u);
    EXPECT_EQ(lines[1]["pack"].Str(), Name(1));
    EXPECT_EQ(lines[1]["slot"].Int(), 1);
    EXPECT_EQ(lines[1]["resultCode"].Int(), 1);
    EXPECT_FALSE(lines[1]["passed"].Bool());
    EXPECT_TRUE(lines[0]["passed"].Bool());
    EXPECT_EQ(lines[4]["problems"][0].Str(), damage);
    EXPECT_TRUE(lines[6]["resultCode"].IsNull());  // pack 7, which could not be opened
    EXPECT_EQ(lines[51]["kind"].Str(), "missing");
    EXPECT_EQ(lines[51]["slot"].Int(), 5);
    EXPECT_EQ(lines[52]["kind"].Str(), "unlisted");
    EXPECT_EQ(lines[52]["pack"].Str(), "Extra - Test.zpk");

    // --checksum-only leaves the members alone, as zpk verify does.
    const Result checksums = Zpk(dir, {"verify", "--all", root, "--checksum-only"});
    EXPECT_EQ(checksums.out.find(damage), std::string::npos);
}

// Without a usable catalog nothing is verified: the file and the line are named.
TEST(ZpkTreeTest, ACatalogThatCannotBeUsedExitsWithTwo) {
    brisko::test::TempDir dir;
    const std::string root = MakeRoot(dir, {0});
    const Result missing = Zpk(dir, {"verify", "--all", root});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "zpk: " + Below(root, "catalog.txt") + " was not found.\n");
    ASSERT_EQ(Zpk(dir, {"build", root}).status, 1);
    std::string catalog = brisko::test::ReadFile(Below(root, "catalog.txt"));
    const std::size_t third = catalog.find("\t", catalog.find("\t") + 1);
    catalog.replace(third, 2, "\tx");  // line 4 no longer holds a value
    brisko::test::WriteFile(dir.File("bad.txt"), catalog);
    const Result bad = Zpk(dir, {"verify", "--all", root, "--catalog", dir.File("bad.txt")});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "zpk: " + dir.File("bad.txt") +
                           " is not a checksum catalog: line 4 holds no value of the array "
                           "followed by a comma.\n");
    brisko::test::WriteFile(dir.File("cut.txt"), catalog.substr(0, 100));
    EXPECT_EQ(Zpk(dir, {"verify", "--all", root, "--catalog", dir.File("cut.txt")}).status, 2);
    const Result usage = Zpk(dir, {"verify", "--all", root, "--expect", "1", "2"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.err, "zpk: an option was given that verify does not take\nTry 'zpk --help'.\n");
}

}  // namespace
