// zpk end to end: the built program run on real folders and packs, its output, messages and exit
// status, and that a refused or failed command leaves the files as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FolderOps.h"
#include "PackFile.h"
#include "PackTestFiles.h"
#include "ZpkRun.h"

namespace {

namespace fs = std::filesystem;
using brisko::test::Tree;

using zpk::test::Result;
using zpk::test::Zpk;

// Covers an upper-case extension, a binary file holding NUL and 0xFF (built with an explicit
// length so the NUL is kept) and a member in a subfolder.
const Tree kScenario = {
    {"units.csv", "Id,Men,\r\n1,12,\r\n2,-7,\r\n"},
    {"Data Files\\orders.CSV", "5,6\n7,,x,8,\n"},
    {"maps\\m.bmp", std::string("\0\1\xff", 3)},
    {"briefing.txt", "Hold.\r\n"},
};

// A scenario folder "scen" and its pack "scen.zpk" made by zpk.
std::string PackScenario(const brisko::test::TempDir& dir, const Tree& tree = kScenario) {
    // Packs with no options; a successful pack must print nothing on either stream.
    brisko::test::MakeTree(dir.File("scen"), tree);
    const Result packed = Zpk(dir, {"pack", dir.File("scen"), dir.File("scen.zpk")});
    EXPECT_EQ(packed.status, 0) << packed.err;
    EXPECT_EQ(packed.out + packed.err, "");
    return dir.File("scen.zpk");
}

// --version prints the name and ZPK_VERSION. Help for one command is reached both by 'COMMAND
// --help' and by 'help COMMAND'.
TEST(ZpkTest, VersionAndHelp) {
    brisko::test::TempDir dir;
    EXPECT_EQ(Zpk(dir, {"--version"}).out, std::string("zpk ") + ZPK_VERSION + "\n");
    const Result help = Zpk(dir, {"--help"});
    EXPECT_EQ(help.status, 0);
    // rfind from position 0 is a starts-with check.
    EXPECT_EQ(help.out.rfind("usage: zpk COMMAND", 0), 0u);
    EXPECT_NE(help.out.find("zpk extract PACK FOLDER [--replace]"), std::string::npos);
    EXPECT_EQ(Zpk(dir, {"pack", "--help"}).out.rfind("usage: zpk pack FOLDER PACK", 0), 0u);
    EXPECT_EQ(Zpk(dir, {"help", "verify"}).out.rfind("usage: zpk verify PACK", 0), 0u);
}

// Every usage error exits with 2, prints 'zpk: ' plus the message and the --help hint on stderr,
// and prints nothing on stdout.
TEST(ZpkTest, UsageErrorsExitWithTwo) {
    brisko::test::TempDir dir;
    // The --expect cases probe its edges: a lone '1' lacks HIGH, 4294967296 is 2^32, one past the
    // top of LOW, and -2147483649 is one below the bottom of HIGH. Options that exist but belong
    // to another command get their own message.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "no command given"},
        {{"unpack", "x"}, "unknown command 'unpack'"},
        {{"list"}, "list takes 1 argument"},
        {{"pack", "a"}, "pack takes 2 arguments"},
        {{"extract", "a", "b", "c"}, "extract takes 2 arguments"},
        {{"list", "a", "--fast"}, "unknown option '--fast'"},
        {{"pack", "a", "b", "--threads", "0"}, "--threads takes a number from 1 to 1024"},
        {{"verify", "a", "--expect", "1"},
         "--expect takes LOW (0 to 4294967295) and HIGH (-2147483648 to 2147483647)"},
        {{"verify", "a", "--expect", "4294967296", "0"},
         "--expect takes LOW (0 to 4294967295) and HIGH (-2147483648 to 2147483647)"},
        {{"verify", "a", "--expect", "1", "-2147483649"},
         "--expect takes LOW (0 to 4294967295) and HIGH (-2147483648 to 2147483647)"},
        {{"pack", "a", "b", "--replace"}, "an option was given that pack does not take"},
        {{"build"}, "build takes 1 argument"},
        {{"build", "a", "--root", "b"}, "ROOT and --root cannot be given together"},
        {{"build", "--root"}, "--root takes a folder"},
        {{"list", "a", "--root", "b"}, "an option was given that list does not take"},
        {{"diff", "a"}, "diff takes 2 arguments"},
        {{"sum", "a", "b"}, "sum takes 1 argument"},
        {{"verify", "--all", "a", "b"}, "verify --all takes 1 argument"},
        {{"verify", "--all", "a", "--root", "b"}, "ROOT and --root cannot be given together"},
        {{"list", "a", "--names-only"}, "an option was given that list does not take"},
        {{"pack", "a", "b", "--json"}, "an option was given that pack does not take"},
        {{"extract", "a", "b", "--all"}, "an option was given that extract does not take"},
        {{"diff", "a", "b", "--time", "0"}, "an option was given that diff does not take"},
        {{"verify", "a", "--threads", "2"}, "an option was given that verify does not take"},
        {{"pack", "a", "b", "--time"},
         "--time takes the creation time as a count of 100-nanosecond intervals since 1601 or "
         "as an ISO 8601 UTC time such as 2024-05-01T12:00:00Z"},
    };
    for (const auto& [args, message] : cases) {
        const Result result = Zpk(dir, args);
        EXPECT_EQ(result.status, 2) << message;
        EXPECT_EQ(result.err, "zpk: " + message + "\nTry 'zpk --help'.\n");
        EXPECT_EQ(result.out, "");
    }
}

// Packs the scenario, then checks list, info, verify with and without --expect, and extract,
// against the pack read through CPackFile.
TEST(ZpkTest, PackListInfoVerifyAndExtract) {
    brisko::test::TempDir dir;
    const std::string pack = PackScenario(dir);
    brisko::CPackFile file;
    ASSERT_TRUE(file.Open(pack));

    // The listing order of the pack creator, with both sizes.
    brisko::NameList names;
    // ListFolderFiles gives the order the pack was written in; entry i must carry name i.
    ASSERT_TRUE(brisko::ListFolderFiles(dir.File("scen"), dir.File("scen"), names).ok());
    std::string listing;
    for (std::uint32_t i = 0; i < file.GetCount(); ++i) {
        const brisko::PackEntry* entry = file.GetEntry(i);
        EXPECT_EQ(entry->Name(), names[i]);
        // Each plain list line is name, size and compressed size, separated by tabs; the size is
        // the tree's content length.
        listing += names[i] + "\t" + std::to_string(kScenario.at(names[i]).size()) + "\t" +
                   std::to_string(entry->compressedSize) + "\n";
    }
    EXPECT_EQ(Zpk(dir, {"list", pack}).out, listing);

    const Result info = Zpk(dir, {"info", pack});
    EXPECT_EQ(info.status, 0);
    const std::uint64_t checksum = file.StoredChecksum();
    const std::string low = std::to_string(static_cast<std::uint32_t>(checksum));
    const std::string high = std::to_string(static_cast<std::int32_t>(checksum >> 32));
    // info starts with exactly one line before created:, the member count.
    EXPECT_EQ(info.out.substr(0, info.out.find("created: ")), "members: 4\n");
    // The count is followed by its UTC text in parentheses; only the first two digits of the year
    // are pinned.
    EXPECT_NE(info.out.find("created: " + std::to_string(file.Created()) + " (20"),
              std::string::npos);
    // The two checksum halves follow, low unsigned and high signed, then the trailer offset.
    EXPECT_NE(info.out.find(" UTC)\nchecksum low: " + low + "\nchecksum high: " + high +
                            "\ntrailer offset: " + std::to_string(file.TrailerOffset()) + "\n"),
              std::string::npos);

    Result verify = Zpk(dir, {"verify", pack});
    EXPECT_EQ(verify.status, 0);
    EXPECT_EQ(verify.out, "Check matched file and passed in value.\n");
    // Giving the stored halves back passes; the next call shows that options may also come before
    // PACK.
    verify = Zpk(dir, {"verify", pack, "--expect", low, high});
    EXPECT_EQ(verify.out, "Check matched file and passed in value.\n");
    // 0 and -5 are expected to differ from the stored halves, so the file check passes, the value
    // check fails and the exit status is 1.
    verify = Zpk(dir, {"verify", "--expect", "0", "-5", pack});
    EXPECT_EQ(verify.status, 1);
    EXPECT_EQ(verify.out, "Check matched file, but not passed in value.\n");

    const Result extract = Zpk(dir, {"extract", pack, dir.File("out")});
    EXPECT_EQ(extract.status, 0) << extract.err;
    // TreeDifference returns an empty string when the two trees match.
    EXPECT_EQ(brisko::test::TreeDifference(brisko::test::ReadTree(dir.File("out")), kScenario), "");
}

// With --timings, the test expects the member count and a checksum share line on stdout; two
// threads are used.
TEST(ZpkTest, PackTimingsShowTheChecksumShare) {
    brisko::test::TempDir dir;
    brisko::test::MakeTree(dir.File("scen"), kScenario);
    const Result result =
        Zpk(dir, {"pack", dir.File("scen"), dir.File("p.zpk"), "--timings", "--threads", "2"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("members: 4\n"), std::string::npos);
    EXPECT_NE(result.out.find("checksum share: "), std::string::npos);
}

TEST(ZpkTest, PackFailuresWriteNoPack) {
    brisko::test::TempDir dir;
    fs::create_directories(dir.File("empty"));
    brisko::test::MakeTree(dir.File("odd"), {{"a.csv", "1"}});
#ifndef _WIN32  // Windows holds no such name
    // A file name holding a backslash; the expected message refuses it because a pack name cannot
    // keep that character as it is.
    brisko::test::WriteFile(dir.File("odd/b\\c.csv"), "2");
#endif
    brisko::test::WriteFile(dir.File("old.zpk"), "old");
    struct Case {
        std::string folder;
        std::string message;
    };
    const Case cases[] = {
        {dir.File("missing"), dir.File("missing") + " was not found."},
        {dir.File("old.zpk"), dir.File("old.zpk") + " is not a folder."},
        {dir.File("empty"), dir.File("empty") + " holds no files to pack; no pack was written."},
#ifndef _WIN32  // Windows holds no such name
        {dir.File("odd"), dir.File("odd") + "/b\\c.csv cannot be packed under its own name: a file "
                                            "or folder name in it holds \"\\\"."},
#endif
    };
    for (const Case& c : cases) {
        const Result result = Zpk(dir, {"pack", c.folder, dir.File("old.zpk")});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, "zpk: " + c.message + "\n");
        EXPECT_EQ(brisko::test::ReadFile(dir.File("old.zpk")), "old");
    }
    EXPECT_EQ(brisko::test::EntriesIn(dir.File("")),
              (std::vector<std::string>{"empty", "odd", "old.zpk"}));
}

TEST(ZpkTest, ExtractNeedsAnEmptyFolderOrReplace) {
    brisko::test::TempDir dir;
    const std::string pack = PackScenario(dir);
    // Hidden files count as content: the later extraction into a folder holding only .x is refused
    // as well.
    const Tree before = {{"old.txt", "mine"}, {".hidden", "also mine"}};
    brisko::test::MakeTree(dir.File("out"), before);
    brisko::test::MakeTree(dir.File("hidden-only"), {{".x", "1"}});
    Result result = Zpk(dir, {"extract", pack, dir.File("out")});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "zpk: The folder " + dir.File("out") +
                              " is not empty; nothing was extracted into it.\n");
    // The refused extraction leaves both files as they were.
    EXPECT_EQ(brisko::test::ReadTree(dir.File("out")), before);
    EXPECT_EQ(Zpk(dir, {"extract", pack, dir.File("hidden-only")}).status, 2);

    fs::create_directories(dir.File("fresh"));
    EXPECT_EQ(Zpk(dir, {"extract", pack, dir.File("fresh")}).status, 0);
    // The current folder by "." (the program runs in the test's working folder).
    fs::create_directories(dir.File("here/sub"));
    // zpk runs in the process's working folder, so it is moved to here/sub for '.' and moved back
    // right after the run, before the checks.
    const fs::path home = fs::current_path();
    fs::current_path(dir.File("here/sub"));
    brisko::test::WriteFile("stale.csv", "1");
    // --replace clears stale.csv; the tree must match the scenario exactly afterwards.
    result = Zpk(dir, {"extract", pack, ".", "--replace"});
    fs::current_path(home);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(brisko::test::TreeDifference(brisko::test::ReadTree(dir.File("here/sub")), kScenario),
              "");
    // --replace is also accepted before PACK, and it replaces old.txt and .hidden.
    result = Zpk(dir, {"extract", "--replace", pack, dir.File("out")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(brisko::test::TreeDifference(brisko::test::ReadTree(dir.File("out")), kScenario), "");
}

// The target's own folder is created, not the folders above it: the first missing one is named.
TEST(ZpkTest, ExtractNamesTheMissingFolderOnTheWay) {
    // Only the target's own folder may be created; a/b is missing, so it is the folder named, and
    // a stays empty.
    brisko::test::TempDir dir;
    const std::string pack = PackScenario(dir);
    fs::create_directories(dir.File("a"));
    const Result result = Zpk(dir, {"extract", pack, dir.File("a/b/c")});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "zpk: " + dir.File("a/b/c") + " could not be created: the folder " +
                              dir.File("a/b") + " was not found.\n");
    EXPECT_EQ(brisko::test::EntriesIn(dir.File("a")), std::vector<std::string>{});

    // So do a pack and a catalog in a folder that is missing.
    const Result packed = Zpk(dir, {"pack", dir.File("scen"), dir.File("a/b/c/p.zpk")});
    EXPECT_EQ(packed.status, 2);
    EXPECT_EQ(packed.err, "zpk: " + dir.File("a/b/c/p.zpk") + " could not be created: the folder " +
                              dir.File("a/b") + " was not found.\n");
    EXPECT_EQ(brisko::test::EntriesIn(dir.File("a")), std::vector<std::string>{});
}

// Each refused --replace exits 2. The cases are a symbolic link, even with a trailing slash or
// '//.', the root folder, a folder holding the pack in a subfolder, the test folder holding
// scen.zpk, and a plain file.
TEST(ZpkTest, ReplaceRefusesLinksTheRootAndFoldersHoldingThePack) {
    brisko::test::TempDir dir;
    const std::string pack = PackScenario(dir);
    brisko::test::MakeTree(dir.File("real"), {{"keep", "1"}});
    EXPECT_TRUE(brisko::test::MakeLink(dir.File("real"), dir.File("link"), true));
    fs::create_directories(dir.File("holder/sub"));
    fs::copy_file(pack, dir.File("holder/sub/p.zpk"));
    brisko::test::WriteFile(dir.File("file"), "x");
    struct Case {
        std::string pack;
        std::string folder;
        std::string message;
    };
    const Case cases[] = {
        {pack, dir.File("link"),
         "The folder " + dir.File("link") + " is a symbolic link; nothing was extracted into it."},
        {pack, dir.File("link") + "/",
         "The folder " + dir.File("link") + " is a symbolic link; nothing was extracted into it."},
        {pack, dir.File("link") + "//.",
         "The folder " + dir.File("link") + " is a symbolic link; nothing was extracted into it."},
#ifdef _WIN32
        {pack, "C:\\", "The folder C:\\ is the root folder; nothing was extracted into it."},
#else
        {pack, "/", "The folder / is the root folder; nothing was extracted into it."},
#endif
        {dir.File("holder/sub/p.zpk"), dir.File("holder"),
         "The folder " + dir.File("holder") + " holds the pack " + dir.File("holder/sub/p.zpk") +
             "; nothing was extracted into it."},
        {pack, dir.File(""),
         "The folder " + dir.File("").substr(0, dir.File("").size() - 1) + " holds the pack " +
             pack + "; nothing was extracted into it."},
        {pack, dir.File("file"),
         dir.File("file") + " is not a folder; nothing was extracted into it."},
    };
    for (const Case& c : cases) {
        const Result result = Zpk(dir, {"extract", c.pack, c.folder, "--replace"});
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_EQ(result.err, "zpk: " + c.message + "\n");
    }
    // The link target, the inner pack and the plain file all survive every attempt.
    EXPECT_EQ(brisko::test::ReadTree(dir.File("real")), (Tree{{"keep", "1"}}));
    EXPECT_TRUE(brisko::test::Exists(dir.File("holder/sub/p.zpk")));
    EXPECT_EQ(brisko::test::ReadFile(dir.File("file")), "x");
}

// Overwrites bytes.size() bytes starting at offset, so the file keeps its length; offset plus that
// length must lie within the data.
std::string Patched(const std::string& pack, std::size_t offset, const std::string& bytes) {
    std::string data = brisko::test::ReadFile(pack);
    data.replace(offset, bytes.size(), bytes);
    return data;
}

TEST(ZpkTest, HostilePackIsRefusedAndTheFolderKept) {
    brisko::test::TempDir dir;
    const std::string pack = PackScenario(dir);
    // Nine bytes written at offset 16, ending in NUL, give a member name with a '..' component, as
    // the expected message shows; the explicit length keeps the NUL.
    brisko::test::WriteFile(dir.File("evil.zpk"), Patched(pack, 16, std::string("..\\x.csv\0", 9)));
    brisko::test::MakeTree(dir.File("out"), {{"keep", "1"}});
    const Result result = Zpk(dir, {"extract", dir.File("evil.zpk"), dir.File("out"), "--replace"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "zpk: The pack " + dir.File("evil.zpk") +
                              " cannot be extracted safely: the member name \"..\\x.csv\" holds a "
                              "\".\" or \"..\" folder.\n");
    // The existing folder is kept, and nothing lands beside it through '..'.
    EXPECT_EQ(brisko::test::ReadTree(dir.File("out")), (Tree{{"keep", "1"}}));
    EXPECT_FALSE(brisko::test::Exists(dir.File("x.csv")));
}

TEST(ZpkTest, ChecksumMismatchExitsWithOne) {
    brisko::test::TempDir dir;
    const std::string pack = PackScenario(dir);
    const std::string data = brisko::test::ReadFile(pack);
    // Flips the low bit of the first byte, so the stored checksum no longer matches.
    brisko::test::WriteFile(dir.File("bad.zpk"), Patched(pack, 0, std::string(1, data[0] ^ 1)));
    Result result = Zpk(dir, {"extract", dir.File("bad.zpk"), dir.File("out")});
    EXPECT_EQ(result.status, 1);
    // A checksum failure exits with 1, yet the extracted tree is still complete, as the next check
    // shows.
    EXPECT_EQ(result.err, "Checksum failed.\n");
    EXPECT_EQ(brisko::test::TreeDifference(brisko::test::ReadTree(dir.File("out")), kScenario), "");
    result = Zpk(dir, {"verify", dir.File("bad.zpk")});
    EXPECT_EQ(result.status, 1);
    // verify reports the same failure on stdout, also with exit 1.
    EXPECT_EQ(result.out, "Check failed all.\n");
}

TEST(ZpkTest, DamagedPacksAreFileErrors) {
    brisko::test::TempDir dir;
    const std::string pack = PackScenario(dir);
    const std::string data = brisko::test::ReadFile(pack);
    // Cutting two bytes leaves a trailer offset that the expected message puts at the original
    // size minus 4, outside the data area.
    brisko::test::WriteFile(dir.File("cut.zpk"), data.substr(0, data.size() - 2));
    const std::string cut = "zpk: " + dir.File("cut.zpk") + " is damaged: its trailer offset " +
                            std::to_string(data.size() - 4) + " lies outside its data area.\n";
    // list, info and verify each refuse the cut pack with exit 2 and print nothing on stdout.
    for (const char* command : {"list", "info", "verify"}) {
        const Result result = Zpk(dir, {command, dir.File("cut.zpk")});
        EXPECT_EQ(result.status, 2) << command;
        EXPECT_EQ(result.err, cut) << command;
        EXPECT_EQ(result.out, "") << command;
    }
    // A missing pack creates no output folder.
    const Result missing = Zpk(dir, {"extract", dir.File("none.zpk"), dir.File("out")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "zpk: " + dir.File("none.zpk") + " was not found.\n");
    EXPECT_FALSE(brisko::test::Exists(dir.File("out")));
}

// A member that does not inflate stops the extraction; what was extracted is removed again.
TEST(ZpkTest, FailedExtractionLeavesNothingHalfWritten) {
    brisko::test::TempDir dir;
    const std::string pack = PackScenario(dir);
    std::string data = brisko::test::ReadFile(pack);
    // XOR with 0x5A flips four bits of the byte six from the end, which the expected message
    // places in the stream of units.csv.
    const std::size_t last = data.size() - 6;  // inside the last member's stream
    data[last] = static_cast<char>(data[last] ^ 0x5A);
    brisko::test::WriteFile(dir.File("bad.zpk"), data);
    const Result result = Zpk(dir, {"extract", dir.File("bad.zpk"), dir.File("out")});
    // A damaged member exits with 2, not the checksum's 1, and the out folder, absent before the
    // run, is removed completely.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err.rfind(
                  "zpk: The member units.csv of " + dir.File("bad.zpk") + " is damaged: ", 0),
              0u)
        << result.err;
    EXPECT_FALSE(brisko::test::Exists(dir.File("out")));
}

}  // namespace
