// tavrel-table check end to end: the built program on real files, its problem lines and their
// JSON form parsed back, its exit status, and the files it cannot check.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "JsonValue.h"
#include "ProgramRun.h"
#include "TestFiles.h"

namespace {

namespace test = base::test;
using test::JsonValue;
using test::ProgramResult;

ProgramResult Tool(const test::TempDir& dir, const std::vector<std::string>& args,
                   const std::string& env = "") {
    return test::RunProgram(dir, TAVREL_TABLE_PATH, args, env);
}

// Ten ids and their men; "12a" on line 3, 0x81 in a name on line 4 (Windows-1252 "\x81" is
// undefined; "\xe9" is an e with an accent), the id 2 again on line 11.
const char kUnits[] =
    "id,men,name,\r\n1,10,Rifle,\r\n2,12a,Lancer,\r\n3,30,Gu\x81rd \xe9,\r\n4,40,x,\r\n5,50,x,\r\n"
    "6,60,x,\r\n7,70,x,\r\n8,80,x,\r\n9,90,x,\r\n2,100,x,\r\n";

TEST(TableCheckToolTest, PrintsOneLinePerProblemAsBuildLogsLinkThem) {
    test::TempDir dir;
    const std::string units = dir.File("units.csv");
    const std::string clean = dir.File("clean.csv");
    test::WriteFile(units, kUnits);
    test::WriteFile(clean, "id,men,\r\n1,10,\r\n");
    const ProgramResult result = Tool(dir, {"check", clean, units});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              units +
                  ":3:3: number: \"12a\" in the number column 2 \"men\" is no plain integer: "
                  "the game reads 12\n" +
                  units +
                  ":4:8: code-page: the byte 0x81, which Windows-1252 leaves undefined, in "
                  "column 3 \"name\"\n" +
                  units + ":11:1: duplicate-id: the id 2 is on line 3 already (column 1 \"id\")\n");
    const ProgramResult none = Tool(dir, {"check", clean});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out + none.err, "");
}

TEST(TableCheckToolTest, JsonLinesHoldTheSameProblems) {
    test::TempDir dir;
    const std::string units = dir.File("units.csv");
    test::WriteFile(units, std::string(kUnits) + "11,110,\x80\t,\r\n");
    const ProgramResult result = Tool(dir, {"check", "--json", units});
    EXPECT_EQ(result.status, 1);
    const std::vector<JsonValue> lines = JsonValue::ParseLines(result.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["file"].Str(), units);
    EXPECT_EQ(lines[0]["line"].Int(), 3);
    EXPECT_EQ(lines[0]["column"].Int(), 3);
    EXPECT_EQ(lines[0]["kind"].Str(), "number");
    EXPECT_EQ(lines[0]["field"].Int(), 2);
    EXPECT_EQ(lines[1]["kind"].Str(), "code-page");
    EXPECT_EQ(lines[2]["kind"].Str(), "duplicate-id");
    EXPECT_EQ(lines[2]["field"].Int(), 1);
    // The game's text decoded: the euro sign of 0x80 as itself, the tab escaped in the message.
    EXPECT_EQ(lines[3]["message"].Str(), "a tab (0x09) in column 3 \"name\"");
    EXPECT_EQ(lines[3]["line"].Int(), 12);
    EXPECT_EQ(lines[3]["column"].Int(), 9);
}

TEST(TableCheckToolTest, FilesThatCannotBeCheckedExitWithTwo) {
    test::TempDir dir;
    const std::string binary = dir.File("map.bmp");
    test::WriteFile(binary, std::string("BM\x36\0\0\0,\r\n\0\0\x28\0", 14));
    const std::string missing = dir.File("none.csv");
    const std::string units = dir.File("units.csv");
    test::WriteFile(units, kUnits);
    const ProgramResult result = Tool(dir, {"check", binary, missing, units});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "tavrel-table: " + binary +
                              " is not a table: line 1 holds a NUL byte, as a binary file does.\n"
                              "tavrel-table: " +
                              missing + " was not found.\n");
    // The table among them is checked all the same.
    EXPECT_NE(result.out.find(units + ":3:3: number:"), std::string::npos);
    const ProgramResult json = Tool(dir, {"check", "--json", missing});
    EXPECT_EQ(json.status, 2);
    const JsonValue line = JsonValue::Parse(json.out.substr(0, json.out.size() - 1));
    EXPECT_EQ(line["error"].Str(), missing + " was not found.");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"check", "--fast", units}, {"check", "--json"}, {"check"}}) {
        const ProgramResult usage = Tool(dir, args);
        EXPECT_EQ(usage.status, 2);
        EXPECT_EQ(usage.err, "usage: tavrel-table check [--json] FILE...\n");
    }
}

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
// A table larger than the memory the program may have: a message naming the file and the line
// where the memory ran out, and nothing written.
TEST(TableCheckToolTest, ATableTooLargeForMemoryIsNamed) {
    test::TempDir dir;
    const std::string big = dir.File("big.csv");
    std::string header;
    std::string row;
    for (int f = 0; f < 40; ++f) {
        header += "f" + std::to_string(f) + ",";
        row += std::to_string(f * 1013 % 9973) + ",";
    }
    std::string text = header + "\r\n";
    while (text.size() < (std::size_t{40} << 20))
        text += row + "\r\n";
    test::WriteFile(big, text);
    const ProgramResult result = Tool(dir, {"check", big}, "ulimit -v 50000;");
    EXPECT_EQ(result.status, 2);
    ASSERT_LT(result.out.size() + result.err.size(), 1000u);
    EXPECT_EQ(result.err.rfind(
                  "tavrel-table: " + big + " is too large to open: memory ran out at line ", 0),
              0u)
        << result.err;
    EXPECT_EQ(result.out, "");
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"big.csv"});
}
#endif

}  // namespace
