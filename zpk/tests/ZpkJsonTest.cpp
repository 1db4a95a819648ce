// zpk list, info, verify and build with --json: parsed back, they hold what the plain output
// holds, names decoded from Windows-1252, sizes and checksum halves as numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JsonValue.h"
#include "PackFile.h"
#include "PackTestFiles.h"
#include "ScenarioBatch.h"
#include "ZpkRun.h"
#include "ZpkTrees.h"

namespace {

using base::test::JsonValue;
using brisko::test::StreamMaker;
using zpk::test::Result;
using zpk::test::Zpk;

// The fixed creation count given both to ReferencePack and to pack --time, so that info's created
// fields can be checked against a known value.
constexpr std::uint64_t kCreated = 133589952000000000ull;  // 2024-05-01

// Writes a reference pack whose four names hold an escape byte, the byte 0xE9, and the high bytes
// 0x81 and 0x80. The test expects one JSON line per member, in pack order, with each name
// converted to UTF-8: 0xE9 becomes two bytes, 0x81 becomes the two-byte form of U+0081 rather than
// being dropped, and 0x80 becomes a three-byte sequence.
TEST(ZpkJsonTest, ListDecodesTheNames) {
    brisko::test::TempDir dir;
    const std::vector<std::pair<std::string, std::string>> members = {
        {"\x1B[31mred.txt", "1"}, {"caf\xE9.csv", "22"}, {"\x81.txt", "333"}, {"\x80uro.txt", ""}};
    brisko::test::WriteFile(dir.File("p.zpk"), brisko::test::ReferencePack(members, kCreated));
    const Result result = Zpk(dir, {"list", dir.File("p.zpk"), "--json"});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<JsonValue> lines = JsonValue::ParseLines(result.out);
    // One parsed line per member; any stray output line would change this count.
    ASSERT_EQ(lines.size(), 4u);
    const char* names[] = {"\x1B[31mred.txt", "caf\xC3\xA9.csv", "\xC2\x81.txt",
                           "\xE2\x82\xAC"
                           "uro.txt"};
    // The pack is opened directly so that compressed sizes come from the file's own entries, not
    // from zpk's output.
    brisko::CPackFile pack;
    ASSERT_TRUE(pack.Open(dir.File("p.zpk")));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["name"].Str(), names[i]);
        EXPECT_EQ(lines[i]["size"].Int(), static_cast<std::int64_t>(members[i].second.size()));
        // Entry i is compared with JSON line i, so the test relies on list writing members in the
        // pack's own order.
        EXPECT_EQ(lines[i]["compressedSize"].Int(),
                  pack.GetEntry(static_cast<std::int64_t>(i))->compressedSize);
    }
    // The control characters are escapes in the text itself: one line a member.
    EXPECT_EQ(result.out.find('\x1B'), std::string::npos);
}

// Packs a two-file scenario with a fixed --time and compares info --json with the checksum and
// trailer offset read through CPackFile. It then checks verify --json for a pass, for an --expect
// mismatch and for a pack with bytes after its trailer.
TEST(ZpkJsonTest, InfoAndVerify) {
    brisko::test::TempDir dir;
    brisko::test::MakeTree(dir.File("scen"), {{"units.csv", brisko::test::GameTable(30, 6, 3)},
                                              {"briefing.txt", "Hold.\r\n"}});
    ASSERT_EQ(
        Zpk(dir, {"pack", dir.File("scen"), dir.File("p.zpk"), "--time", std::to_string(kCreated)})
            .status,
        0);
    brisko::CPackFile pack;
    ASSERT_TRUE(pack.Open(dir.File("p.zpk")));
    // The 64-bit checksum is split below: low as an unsigned 32-bit value and high as a signed
    // one, so a high half of 0x80000000 or more is expected as a negative number.
    const std::uint64_t stored = pack.StoredChecksum();
    const JsonValue info = JsonValue::Parse(Zpk(dir, {"info", dir.File("p.zpk"), "--json"}).out);
    EXPECT_EQ(info["members"].Int(), 2);
    // The count is read as a string; at this size, above 2^53, a JSON number parsed as a double
    // could not hold it exactly.
    EXPECT_EQ(info["created"]["value"].Str(), std::to_string(kCreated));
    // The UTC form carries seven fraction digits, one for each 100-nanosecond step.
    EXPECT_EQ(info["created"]["utc"].Str(), "2024-05-01T00:00:00.0000000Z");
    EXPECT_EQ(info["checksum"]["low"].Int(), static_cast<std::uint32_t>(stored));
    EXPECT_EQ(info["checksum"]["high"].Int(), static_cast<std::int32_t>(stored >> 32));
    EXPECT_EQ(info["trailerOffset"].Int(), pack.TrailerOffset());

    Result verify = Zpk(dir, {"verify", dir.File("p.zpk"), "--json"});
    EXPECT_EQ(verify.status, 0);
    JsonValue outcome = JsonValue::Parse(verify.out);
    EXPECT_TRUE(outcome["passed"].Bool());
    // Code 3 goes with the full-match text; the --expect mismatch below gives code 1.
    EXPECT_EQ(outcome["resultCode"].Int(), 3);
    EXPECT_EQ(outcome["result"].Str(), "Check matched file and passed in value.");
    EXPECT_EQ(outcome["problems"].Items().size(), 0u);
    // LOW 5 and HIGH -6 are echoed back in the expected object, the negative HIGH kept as signed.
    // The test expects them to differ from the stored checksum, so the run exits with 1.
    verify = Zpk(dir, {"verify", dir.File("p.zpk"), "--json", "--expect", "5", "-6"});
    EXPECT_EQ(verify.status, 1);
    outcome = JsonValue::Parse(verify.out);
    EXPECT_EQ(outcome["expected"]["low"].Int(), 5);
    EXPECT_EQ(outcome["expected"]["high"].Int(), -6);
    EXPECT_EQ(outcome["resultCode"].Int(), 1);
    EXPECT_FALSE(outcome["passed"].Bool());

    // A pack with bytes after its trailer: the problem line of the plain output, in the list.
    brisko::test::WriteFile(dir.File("long.zpk"), brisko::test::ReadFile(dir.File("p.zpk")) + "xy");
    const Result plain = Zpk(dir, {"verify", dir.File("long.zpk")});
    verify = Zpk(dir, {"verify", dir.File("long.zpk"), "--json"});
    EXPECT_EQ(verify.status, 1);
    outcome = JsonValue::Parse(verify.out);
    ASSERT_EQ(outcome["problems"].Items().size(), 1u);
    // The problem text and the result text, each followed by a newline, must together equal the
    // whole plain output, so plain verify prints exactly those two lines here.
    EXPECT_EQ(outcome["problems"][0].Str() + "\n" + outcome["result"].Str() + "\n", plain.out);
}

// A problem names the member in the same encoding as the pack's path beside it: the Windows-1252
// name is decoded, so the plain line is UTF-8 and the JSON text holds the letters, not U+FFFD.
TEST(ZpkJsonTest, AProblemWithAMemberNameIsUtf8Throughout) {
    brisko::test::TempDir dir;
    // Compresses each member with Compress9 and inverts the middle byte of the second stream (i ==
    // 1), which belongs to the 0xE9 name, so verify reports that member as damaged.
    const StreamMaker broken = [](std::size_t i, const std::string& bytes) {
        std::string stream = brisko::test::Compress9(bytes);
        if (i == 1) stream[stream.size() / 2] = static_cast<char>(~stream[stream.size() / 2]);
        return stream;
    };
    const std::string table = brisko::test::GameTable(40, 5, 7);
    // The literal is split because 'b' is a hex digit; written together, the escape would take it
    // in.
    const std::string pack = dir.File("\xC3\x9C" "bung.zpk");  // "Übung.zpk" on the host
    brisko::test::WriteFile(
        pack, brisko::test::ReferencePack({{"units.csv", table}, {"caf\xE9.csv", table}}, kCreated,
                                          broken));
    // The UTF-8 form of the pack's 0xE9 name, which the problem message must hold.
    const std::string name = "caf\xC3\xA9.csv";
    const Result plain = Zpk(dir, {"verify", pack});
    EXPECT_EQ(plain.status, 1) << plain.err;
    // rfind from position 0 only matches at the start, so this is a starts-with check; the text
    // after the colon is left open.
    EXPECT_EQ(plain.out.rfind("The member " + name + " of " + pack + " is damaged: ", 0), 0u)
        << plain.out;
    const Result json = Zpk(dir, {"verify", pack, "--json"});
    EXPECT_EQ(json.status, 1);
    const JsonValue outcome = JsonValue::Parse(json.out);
    ASSERT_EQ(outcome["problems"].Items().size(), 1u);
    // Compared only with the first plain line, up to and including its newline; the result line
    // follows it.
    EXPECT_EQ(outcome["problems"][0].Str() + "\n", plain.out.substr(0, plain.out.find('\n') + 1));
    // These three bytes are U+FFFD in UTF-8; their absence shows the name was decoded, not
    // replaced.
    EXPECT_EQ(outcome["problems"][0].Str().find("\xEF\xBF\xBD"), std::string::npos);
}

// Builds a root made by MakeRoot with {2}. The test expects one line per slot, in slot order, then
// a catalog line last. Slot 2 is built and slot 0 reports its missing folder, so the run exits
// with 1.
TEST(ZpkJsonTest, BuildGivesALineAScenarioAndOneForTheCatalog) {
    brisko::test::TempDir dir;
    const std::string root = zpk::test::MakeRoot(dir, {2});
    const Result result = Zpk(dir, {"build", root, "--json"});
    EXPECT_EQ(result.status, 1);
    const std::vector<JsonValue> lines = JsonValue::ParseLines(result.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(brisko::SCEN_COUNT) + 1);
    // Line index equals slot number, so lines[2] describes slot 2.
    const JsonValue& built = lines[2];
    EXPECT_TRUE(built["built"].Bool());
    EXPECT_EQ(built["pack"].Str(), brisko::ScenarioPackNames[2]);
    EXPECT_EQ(built["slot"].Int(), 2);
    EXPECT_EQ(built["commonTables"].Int(), 10);
    brisko::CPackFile pack;
    ASSERT_TRUE(pack.Open(zpk::test::PackPath(root, 2)));
    // Members, byte size and checksum low are checked against the pack file build wrote for slot
    // 2.
    EXPECT_EQ(built["members"].Int(), pack.GetCount());
    EXPECT_EQ(built["packBytes"].Int(), static_cast<std::int64_t>(pack.FileSize()));
    EXPECT_EQ(built["checksum"]["low"].Int(), static_cast<std::uint32_t>(pack.StoredChecksum()));
    EXPECT_FALSE(lines[0]["built"].Bool());
    EXPECT_EQ(lines[0]["error"].Str(),
              "The scenario folder " + zpk::test::ScenarioFolder(root, 0) + " was not found.");
    // The last line names the catalog file written under the root.
    EXPECT_EQ(lines.back()["catalog"].Str(), zpk::test::Below(root, "catalog.txt"));
}

}  // namespace
