// The pack creator's window logic: the lists and the selection, and its commands on a scratch
// data tree, with every message answered by a script.
#include <cerrno>
#include <filesystem>
#include <functional>

#include "PackFile.h"
#include "PackerCoreFixture.h"

namespace brisko::test {
namespace {

namespace fs = std::filesystem;

// Four members at three depths: one under a folder name with a space, and one binary member with a
// zero byte in it. Packing and extracting must keep such names and bytes exactly.
const Tree kAlpha = {
    {"units.csv", "id,men,\r\n1,40,\r\n2,35,\r\n"},
    {"scenario.ini", "[Scenario]\r\nname=Alpha\r\n"},
    {"Data Files\\orders.csv", "7,8,9,\r\n"},
    {"maps\\north.bmp", std::string("BM\0\x01\x02", 5)},
};
// The members as the contents list gives them, with a backslash between levels. Here the order is
// alphabetical whether or not letter case is regarded.
const std::vector<std::string> kAlphaMembers = {"Data Files\\orders.csv", "maps\\north.bmp",
                                                "scenario.ini", "units.csv"};

using PackerWindowTest = PackerCoreFixture;

// The window as the front-end shows it at first: empty lists until the tree is listed, no
// selection, an empty status line.
TEST_F(PackerWindowTest, StartsWithItsListsFilledAndNothingSelected) {
    Scenario("Alpha", kAlpha);
    PackerWindow& w = Open();
    // Start pushes the folder list to the view, and it pushes the pack list too, even though that
    // list is empty.
    EXPECT_EQ(view.lists[PackerWindow::ID_FOLDER_LIST], std::vector<std::string>{"Alpha"});
    EXPECT_EQ(view.lists[PackerWindow::ID_PACK_LIST], std::vector<std::string>{});
    // The contents list is not filled before a selection, so its fill count is zero rather than
    // showing an empty list.
    EXPECT_EQ(view.fills[PackerWindow::ID_CONTENTS_LIST], 0);
    EXPECT_EQ(view.status, "");
    for (const int list : {PackerWindow::ID_FOLDER_LIST, PackerWindow::ID_PACK_LIST,
                           PackerWindow::ID_CONTENTS_LIST}) {
        EXPECT_EQ(w.SelectedIndex(list), -1) << list;
    }
    EXPECT_FALSE(w.BatchRunning());
    EXPECT_EQ(w.Setup().caption, "Brisko");
    EXPECT_STREQ(PackerWindow::kTitle, "Palvane Games Pack File Creator");
}

// Folders and files without an extension, and packs, sorted without regard to letter case;
// names beginning with "." are never listed.
TEST_F(PackerWindowTest, ListsShowTheScenarioFoldersAndPacksSorted) {
    // ".hidden" is a folder with a file in it and still must be left out for its leading dot;
    // "x.y" must be left out for having an extension.
    for (const char* folder : {"b2 - Hill", "A1 - Ford", "c3 - Bridge", ".hidden", "x.y"})
        Scenario(folder, {{"a.csv", "1,"}});
    WriteFile(InScenarios("NOEXT"), "x");  // a file without an extension is listed too
    // Only names ending in .zpk, in either case, are packs. ".old.zpk" is dropped for its leading
    // dot and "notes.txt" for its extension.
    for (const char* pack : {"b2 - Hill.zpk", "A1 - Ford.ZPK", ".old.zpk", "notes.txt"})
        WriteFile(InScenarios(pack), "x");
    PackerWindow& w = Open();
    // The sort ignores case: A1, b2, c3, then NOEXT. A case-sensitive sort would have put NOEXT
    // second.
    const std::vector<std::string> folders = {"A1 - Ford", "b2 - Hill", "c3 - Bridge", "NOEXT"};
    const std::vector<std::string> packs = {"A1 - Ford.ZPK", "b2 - Hill.zpk"};
    EXPECT_EQ(Items(PackerWindow::ID_FOLDER_LIST), folders);
    EXPECT_EQ(Items(PackerWindow::ID_PACK_LIST), packs);
    EXPECT_EQ(view.lists[PackerWindow::ID_FOLDER_LIST], folders);
    EXPECT_EQ(view.lists[PackerWindow::ID_PACK_LIST], packs);
    EXPECT_EQ(w.SelectedIndex(PackerWindow::ID_FOLDER_LIST), -1);
    EXPECT_EQ(w.SelectedIndex(PackerWindow::ID_PACK_LIST), -1);
}

// Names are shown as text: a host name in UTF-8 as it is, letters of the game's code page sorted
// with their small and capital forms together.
TEST_F(PackerWindowTest, EightBitLettersSortWithTheirCase) {
    // The names are written as member names and come back converted. "alpha" before "Zulu" shows
    // that case is ignored, and the two converted names come last.
    for (const char* folder : {"\xc9t\xe9", "\xe9te", "Zulu", "alpha"})  // member names
        Scenario(folder, {{"a.csv", "1,"}});
    Open();
    EXPECT_EQ(Items(PackerWindow::ID_FOLDER_LIST),
              (std::vector<std::string>{"alpha", "Zulu", "\xc3\xa9te", "\xc3\x89t\xc3\xa9"}));
}

TEST_F(PackerWindowTest, AMissingScenariosFolderGivesEmptyListsAndCreateAsksForAScenario) {
    Scenario("Alpha", kAlpha);
    PackerWindow& w = Open();
    // The folder is removed after the window is open and Start is called again. The lists are
    // therefore refilled from a missing folder, not merely left unbuilt.
    fs::remove_all(HostPath(Scenarios()));
    w.Start();
    EXPECT_EQ(Items(PackerWindow::ID_FOLDER_LIST), std::vector<std::string>{});
    EXPECT_EQ(Items(PackerWindow::ID_PACK_LIST), std::vector<std::string>{});
    // With no folder selected, Create shows exactly one message, with an exclamation icon and an
    // OK button, under the setup's caption.
    w.OnCommand(PackerWindow::ID_CREATE_PACK);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"You must choose a scenario from the first list."});
    EXPECT_EQ(platform.messages[0].caption, "Brisko");
    EXPECT_EQ(platform.messages[0].icon, desktop::Platform::Icon::EXCLAMATION);
    EXPECT_EQ(platform.messages[0].buttons, desktop::Platform::Buttons::OK);
}

TEST_F(PackerWindowTest, SelectingAFolderShowsItsFilesAtAnyDepth) {
    Tree tree = kAlpha;
    // Dot-named entries at any depth must be skipped, so the contents stay the four kAlpha
    // members.
    tree[".svn\\entries"] = "x";
    tree["maps\\.thumbs"] = "x";
    Scenario("Alpha", tree);
    Scenario("Bravo", {{"b.csv", "1,"}});
    WriteFile(InScenarios("Alpha.zpk"), "not a pack");
    PackerWindow& w = Open();
    // A pack that cannot be opened still takes the selection, but it changes neither the status
    // nor the contents.
    Select(PackerWindow::ID_PACK_LIST, "Alpha.zpk");  // cannot be opened: nothing changes
    EXPECT_EQ(view.status, "");
    EXPECT_EQ(view.fills[PackerWindow::ID_CONTENTS_LIST], 0);
    Select(PackerWindow::ID_FOLDER_LIST, "Alpha");
    EXPECT_EQ(Items(PackerWindow::ID_CONTENTS_LIST), kAlphaMembers);
    EXPECT_EQ(view.lists[PackerWindow::ID_CONTENTS_LIST], kAlphaMembers);
    EXPECT_EQ(view.status, "Scenario Folder: Alpha");
    // Selecting in the folder list leaves the pack list's own selection at index 0.
    EXPECT_EQ(Items(PackerWindow::ID_PACK_LIST), std::vector<std::string>{"Alpha.zpk"});
    EXPECT_EQ(w.SelectedIndex(PackerWindow::ID_PACK_LIST), 0)
        << "the other list keeps its selection";

    // A selection taken away (-1) leaves the contents and the status as they were.
    w.OnSelectionChanged(PackerWindow::ID_FOLDER_LIST, -1);
    EXPECT_EQ(w.SelectedIndex(PackerWindow::ID_FOLDER_LIST), -1);
    EXPECT_EQ(view.status, "Scenario Folder: Alpha");
    EXPECT_EQ(Items(PackerWindow::ID_CONTENTS_LIST).size(), 4u);

    // An extension-less file: no contents, the status all the same.
    WriteFile(InScenarios("README"), "x");
    // Open is called again so the new file is listed. Open clears the status, so the status
    // checked next comes from this selection alone.
    Open();
    Select(PackerWindow::ID_FOLDER_LIST, "README");
    EXPECT_EQ(Items(PackerWindow::ID_CONTENTS_LIST), std::vector<std::string>{});
    EXPECT_EQ(view.status, "Scenario Folder: README");
}

TEST_F(PackerWindowTest, CreatePacksTheFolderAndRefreshesThePackListWithNothingSelected) {
    Scenario("Alpha", kAlpha);
    Scenario("Bravo", {{"b.csv", "1,"}});
    WriteFile(InScenarios("Alpha.zpk"), "an old pack");
    PackerWindow& w = Open();
    Select(PackerWindow::ID_PACK_LIST, "Alpha.zpk");
    Select(PackerWindow::ID_FOLDER_LIST, "Alpha");
    // This pack is written after the lists were filled, so seeing it listed below shows that
    // Create reread the folder.
    WriteFile(InScenarios("Later.zpk"), "x");  // appeared after the lists were filled
    bool waitCursorWhileWriting = false;
    // Every file call passes through this hook. It fails none (it returns 0) and notes whether the
    // wait cursor was up when the rename was made.
    files.fail = [&](const CallInfo& call) {
        if (call.call == FileCall::RENAME) waitCursorWhileWriting = platform.waitCursors > 0;
        return 0;
    };
    w.OnCommand(PackerWindow::ID_CREATE_PACK);
    files.fail = nullptr;
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(waitCursorWhileWriting);
    // The wait cursor is taken down again once writing ends.
    EXPECT_EQ(platform.waitCursors, 0);
    EXPECT_EQ(Items(PackerWindow::ID_PACK_LIST),
              (std::vector<std::string>{"Alpha.zpk", "Later.zpk"}));
    // The refill drops the pack selection, while the folder selection and its contents stay.
    EXPECT_EQ(w.SelectedIndex(PackerWindow::ID_PACK_LIST), -1);
    EXPECT_EQ(view.status, "Scenario Folder: Alpha");  // contents and status as they were
    EXPECT_EQ(Items(PackerWindow::ID_CONTENTS_LIST).size(), 4u);
    EXPECT_EQ(w.SelectedIndex(PackerWindow::ID_FOLDER_LIST), 0);

    // The written pack is checked on its own, apart from the window: four members, and a stored
    // checksum that matches both ways.
    CPackFile pack;
    ASSERT_TRUE(pack.Open(InScenarios("Alpha.zpk")));
    ASSERT_EQ(pack.GetCount(), 4u);
    EXPECT_EQ(pack.VerifyChecksum(pack.StoredChecksum()), CHECK_MATCHED_BOTH);
}

TEST_F(PackerWindowTest, CreateEndsWithTheFilesTextWhenThePackCannotBeWritten) {
    // Each case arranges one failure and gives the message expected, where %1 stands for the full
    // path of the pack.
    struct Case {
        const char* name;
        std::function<void(FaultyFiles&, const std::string& scenarios)> arrange;
        const char* message;  // %1 the pack
    };
    const Case cases[] = {
        {"DiskFull",
         [](FaultyFiles& f, const std::string&) { f.FailNth(FileCall::WRITE, 2, ENOSPC); },
         "Disk full while accessing %1."},
        {"Denied",
         [](FaultyFiles& f, const std::string& scenarios) {
             f.fail = [scenarios](const CallInfo& call) {
                 // Only opens that create a file under the scenarios folder are refused, so the
                 // source tree can still be read. rfind(scenarios, 0) == 0 tests for the prefix.
                 const bool creating = call.call == FileCall::OPEN && (call.flags & base::kCreate);
                 return creating && call.path.rfind(scenarios, 0) == 0 ? EACCES : 0;
             };
         },
         "Access to %1 was denied."},
    };
    for (const Case& c : cases) {
        Scenario("Alpha", kAlpha);
        PackerWindow& w = Open();
        const std::string pack = InScenarios("Alpha.zpk");
        Select(PackerWindow::ID_FOLDER_LIST, "Alpha");
        WriteFile(InScenarios("Later.zpk"), "x");
        c.arrange(files, Scenarios());
        w.OnCommand(PackerWindow::ID_CREATE_PACK);
        files.fail = nullptr;
        // Format puts the pack's full path in place of %1.
        EXPECT_EQ(Messages(), std::vector<std::string>{Format(c.message, pack)}) << c.name;
        EXPECT_FALSE(Exists(pack)) << c.name;
        // The failed Create does not reread the folder, so Later.zpk is not listed, and the pack
        // list stays as Open left it.
        EXPECT_EQ(Items(PackerWindow::ID_PACK_LIST), std::vector<std::string>{})
            << c.name << ": not refilled";
        EXPECT_EQ(platform.waitCursors, 0) << c.name;
        // The wait cursor was shown exactly once and taken down again.
        EXPECT_EQ(platform.waitCursorsShown, 1) << c.name;
        fs::remove(HostPath(InScenarios("Later.zpk")));
        // The extra pack and the platform's records are reset, and the next round's Open replaces
        // the window, so each case starts as the first did.
        platform = ScriptedPlatform();
    }
}

TEST_F(PackerWindowTest, CreateOfAnEmptyFolderWritesNoPackAndSaysNothing) {
    // A folder that holds only an empty subfolder has no files to pack.
    fs::create_directories(HostPath(InScenarios("Empty\\sub")));
    PackerWindow& w = Open();
    Select(PackerWindow::ID_FOLDER_LIST, "Empty");
    w.OnCommand(PackerWindow::ID_CREATE_PACK);
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(Exists(InScenarios("Empty.zpk")));
    EXPECT_EQ(platform.waitCursors, 0);
}

TEST_F(PackerWindowTest, SelectingAPackShowsItsMembers) {
    Scenario("Alpha", kAlpha);
    PackerWindow& w = Open();
    Select(PackerWindow::ID_FOLDER_LIST, "Alpha");
    w.OnCommand(PackerWindow::ID_CREATE_PACK);
    Select(PackerWindow::ID_PACK_LIST, "Alpha.zpk");
    EXPECT_EQ(Items(PackerWindow::ID_CONTENTS_LIST), kAlphaMembers);
    EXPECT_EQ(view.status, "Scenario ZPK File: Alpha.zpk");
    // Selecting the pack keeps the folder selection at 0.
    EXPECT_EQ(w.SelectedIndex(PackerWindow::ID_FOLDER_LIST), 0);
}

TEST_F(PackerWindowTest, ExtractWritesThePackIntoTheTemporaryScenarioFolder) {
    Scenario("Alpha", kAlpha);
    // A stale temporary folder with two files, one of them nested. The TreeDifference check below
    // passes only if extraction leaves none of these behind.
    Scenario("__TEMP_SCEN__", {{"left over.txt", "x"}, {"old\\deep.csv", "1,"}});
    PackerWindow& w = Open();
    Select(PackerWindow::ID_FOLDER_LIST, "Alpha");
    w.OnCommand(PackerWindow::ID_CREATE_PACK);
    // This runs before any pack is selected, and the stale folder must still hold both of its
    // files afterwards.
    w.OnCommand(PackerWindow::ID_EXTRACT_PACK);  // no pack selected: nothing happens
    EXPECT_EQ(ReadTree(InScenarios("__TEMP_SCEN__")).size(), 2u);
    Select(PackerWindow::ID_PACK_LIST, "Alpha.zpk");
    w.OnCommand(PackerWindow::ID_EXTRACT_PACK);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(TreeDifference(ReadTree(InScenarios("__TEMP_SCEN__")), kAlpha), "");
    // The folder list is reread after extraction, so the temporary folder is now listed, ahead of
    // Alpha.
    EXPECT_EQ(Items(PackerWindow::ID_FOLDER_LIST),
              (std::vector<std::string>{"__TEMP_SCEN__", "Alpha"}));
}

// A pack whose tables no longer give its stored checksum: the extraction writes every member and
// says "Checksum failed."; Check Sum says "Check failed all.". An intact pack: "Check matched
// file and passed in value.".
TEST_F(PackerWindowTest, ExtractAndCheckSumTellAChangedTable) {
    Scenario("Alpha", kAlpha);
    PackerWindow& w = Open();
    Select(PackerWindow::ID_FOLDER_LIST, "Alpha");
    w.OnCommand(PackerWindow::ID_CREATE_PACK);
    Select(PackerWindow::ID_PACK_LIST, "Alpha.zpk");
    w.OnCommand(PackerWindow::ID_CHECK_SUM);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Check matched file and passed in value."});

    // The stored checksum no longer matches the tables, as after a table changed in the pack.
    const std::string pack = InScenarios("Alpha.zpk");
    std::string bytes = ReadFile(pack);
    // Only the lowest bit of the first 32-bit word changes. The member data stays intact, so the
    // extraction below still yields kAlpha.
    SetU32At(bytes, 0, U32At(bytes, 0) ^ 1);
    WriteFile(pack, bytes);

    platform.messages.clear();
    w.OnCommand(PackerWindow::ID_CHECK_SUM);
    w.OnCommand(PackerWindow::ID_EXTRACT_PACK);
    // Check Sum reports first. The extraction then warns, yet still writes every member.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Check failed all.", "Checksum failed."}));
    EXPECT_EQ(TreeDifference(ReadTree(InScenarios("__TEMP_SCEN__")), kAlpha), "");
}

TEST_F(PackerWindowTest, ExtractNamesTheFileThatCouldNotBeWritten) {
    Scenario("Alpha", kAlpha);
    PackerWindow& w = Open();
    Select(PackerWindow::ID_FOLDER_LIST, "Alpha");
    w.OnCommand(PackerWindow::ID_CREATE_PACK);
    Select(PackerWindow::ID_PACK_LIST, "Alpha.zpk");
    // Every write from the first one on fails with ENOSPC, so the message names whichever member
    // file is extracted first.
    files.FailFrom(FileCall::WRITE, 1, ENOSPC);
    w.OnCommand(PackerWindow::ID_EXTRACT_PACK);
    files.fail = nullptr;
    ASSERT_EQ(Messages().size(), 1u);
    const std::string expected =
        "Disk full while accessing " + InScenarios("__TEMP_SCEN__") + kHostSeparator;
    // Only the prefix, the temporary folder and its separator, is checked, because which member is
    // written first is left to the window.
    EXPECT_EQ(Messages()[0].rfind(expected, 0), 0u) << Messages()[0];
}

TEST_F(PackerWindowTest, CommandsWithNothingSelectedOrAPackThatCannotBeOpenedDoNothing) {
    fs::create_directories(HostPath(Scenarios()));
    // A file too short to open as a pack, which gives the second half of the test a pack that
    // fails to open.
    WriteFile(InScenarios("Broken.zpk"), "too short");
    PackerWindow& w = Open();
    // Commands given with nothing selected must all be ignored. They include the list and status
    // control ids, 0, and the unknown 9999.
    for (const int id :
         {int{PackerWindow::ID_EXTRACT_PACK}, int{PackerWindow::ID_CHECK_SUM},
          int{PackerWindow::ID_CREATE_MAIN_FILE}, int{PackerWindow::ID_FOLDER_LIST},
          int{PackerWindow::ID_PACK_LIST}, int{PackerWindow::ID_STATUS_BOX}, 0, 9999}) {
        w.OnCommand(id);
    }
    Select(PackerWindow::ID_PACK_LIST, "Broken.zpk");
    for (const int id : {PackerWindow::ID_EXTRACT_PACK, PackerWindow::ID_CHECK_SUM})
        w.OnCommand(id);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(view.status, "");
    EXPECT_FALSE(Exists(InScenarios("__TEMP_SCEN__")));
    EXPECT_EQ(platform.waitCursors, 0);
    // No command ended the window or showed a progress window.
    EXPECT_EQ(view.ended, 0);
    EXPECT_EQ(view.progressWindows, 0);
}

// The commands whose buttons are hidden are reached by Ctrl and a letter (and by the context
// menus, which the lists' tips tell of).
TEST_F(PackerWindowTest, HiddenCommandsHaveKeys) {
    struct Key {
        char letter;
        int id;
        const char* text;
    };
    const Key keys[] = {{'E', PackerWindow::ID_EXTRACT_PACK, "Extract ZPK File"},
                        {'K', PackerWindow::ID_CHECK_SUM, "Check Sum"},
                        {'B', PackerWindow::ID_BUILD_PACKS, "Build ZPK"}};
    // The key table must hold exactly these three entries, in this order.
    ASSERT_EQ(PackerWindow::CommandKeys().size(), std::size(keys));
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        const CommandKey& key = PackerWindow::CommandKeys()[i];
        EXPECT_EQ(key.letter, keys[i].letter);
        EXPECT_EQ(key.id, keys[i].id);
        EXPECT_STREQ(key.text, keys[i].text);
        EXPECT_EQ(PackerWindow::CommandForKey(keys[i].letter, true), keys[i].id);
        // Without Ctrl, the same letter maps to no command.
        EXPECT_EQ(PackerWindow::CommandForKey(keys[i].letter, false), 0);
        const std::string shortcut = std::string("Ctrl+") + keys[i].letter;
        // Both list tips must name each shortcut, since the tips are how the hidden commands are
        // made known.
        EXPECT_NE(PackerWindow::PackListTip().find(shortcut), std::string::npos) << shortcut;
        EXPECT_NE(PackerWindow::FolderListTip().find(shortcut), std::string::npos) << shortcut;
    }
    // C has no binding, so only the listed letters are taken.
    EXPECT_EQ(PackerWindow::CommandForKey('C', true), 0);
    EXPECT_NE(PackerWindow::PackListTip().find("__TEMP_SCEN__"), std::string::npos);

    Scenario("Alpha", kAlpha);
    PackerWindow& w = Open();
    Select(PackerWindow::ID_FOLDER_LIST, "Alpha");
    w.OnCommand(PackerWindow::ID_CREATE_PACK);
    Select(PackerWindow::ID_PACK_LIST, "Alpha.zpk");
    w.OnCommand(PackerWindow::CommandForKey('K', true));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Check matched file and passed in value."});
    w.OnCommand(PackerWindow::CommandForKey('E', true));
    EXPECT_EQ(TreeDifference(ReadTree(InScenarios("__TEMP_SCEN__")), kAlpha), "");
}

// The Close button ends the window; the close box, Enter and Escape ask first, and may close
// whenever no batch runs.
TEST_F(PackerWindowTest, CloseEndsTheWindowWhenNoBatchRuns) {
    Scenario("Alpha", kAlpha);
    PackerWindow& w = Open();
    Select(PackerWindow::ID_FOLDER_LIST, "Alpha");
    EXPECT_TRUE(w.OnCloseRequested());
    // OnCloseRequested only answers whether closing is allowed; ending the window is left to the
    // front-end.
    EXPECT_EQ(view.ended, 0) << "the front-end closes it";
    w.OnCommand(PackerWindow::ID_CLOSE);
    EXPECT_EQ(view.ended, 1);
    EXPECT_TRUE(Messages().empty());
    // With no batch running, Cancel records no progress step.
    w.OnCancelBatch();  // no batch: nothing to cancel
    EXPECT_TRUE(view.steps.empty());
}

}  // namespace
}  // namespace brisko::test
