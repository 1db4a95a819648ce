// Starting the editor (the program's folder and settings, the window's rectangle, which table
// opens), its menu and keys, and closing it.
#include <cerrno>
#include <filesystem>
#include <functional>

#include "EditorApp.h"
#include "EditorCoreFixture.h"
#include "FaultyFiles.h"
#include "RowCommands.h"

namespace tavrel::test {
namespace {

using base::test::CallInfo;
using base::test::FaultyFiles;
using base::test::FileCall;

// The close prompt's text, compared whole.
const std::string kSaveQuestion = "The CSV file has changed, do you want to save the file?.";

class StartTest : public EditorCoreFixture {};
class CloseTest : public EditorCoreFixture {};

TEST(EditorAppTest, CommandLinePathLosesItsQuotesOnly) {
    struct Case {
        const char* argumentText;
        const char* path;
    };
    // A path that starts with a quote loses its first and last characters, whatever the last one
    // is; anything else comes back as given, spaces included. A lone quote and a pair of quotes
    // both give the empty path.
    const Case cases[] = {
        {"", ""},
        {"units.csv", "units.csv"},
        {"my units.csv", "my units.csv"},  // spaces kept, unquoted
        {"\"/data/my units.csv\"", "/data/my units.csv"},
        {"\"C:\\data\\my units.csv\"", "C:\\data\\my units.csv"},
        {"\"/data/a.csv\" extra", "/data/a.csv\" extr"},  // first and last character go
        {"\"", ""},
        {"\"\"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditorApp::CommandLinePath(c.argumentText), c.path) << c.argumentText;
    }
    // Arguments are joined with one space each; no arguments give the empty text.
    EXPECT_EQ(EditorApp::ArgumentText({"my", "units.csv"}), "my units.csv");
    EXPECT_EQ(EditorApp::ArgumentText({}), "");
}

TEST(EditorAppTest, TheProgramFolderEndsAtTheLastSeparator) {
    // The folder keeps its trailing separator; a name with no separator has the empty folder.
    EXPECT_EQ(EditorApp::ProgramFolder("/opt/game/Tavrel"), "/opt/game/");
    EXPECT_EQ(EditorApp::ProgramFolder("Tavrel"), "");
#ifdef _WIN32
    EXPECT_EQ(EditorApp::ProgramFolder("C:\\Game\\Tavrel.exe"), "C:\\Game\\");
    // On Windows either slash ends a folder; elsewhere only the forward slash does.
    EXPECT_EQ(EditorApp::ProgramFolder("C:/Game\\bin/Tavrel.exe"), "C:/Game\\bin/");
#else
    EXPECT_EQ(EditorApp::ProgramFolder("/opt/my\\game/Tavrel"), "/opt/my\\game/")
        << "a backslash is part of a Linux name";
#endif
}

TEST(EditorAppTest, SettingsLiveBesideTheProgramWhenTheUserMayWriteThere) {
    struct Case {
        const char* name;
        bool programFolderWritable;
        const char* userFolder;
        const char* iniPath;
    };
    const Case cases[] = {
        {"WritableGameFolder", true, "/home/ann/.config/Tavrel/", "/opt/game/Tavrel.ini"},
        {"InstalledProgram", false, "/home/ann/.config/Tavrel/",
         "/home/ann/.config/Tavrel/Tavrel.ini"},
        {"NoUserFolderKnown", false, "", "/opt/game/Tavrel.ini"},
    };
    // A writable program folder wins. Otherwise the user's folder is used, unless it is empty, and
    // then the program folder is used anyway.
    for (const Case& c : cases) {
        EXPECT_EQ(EditorApp::SettingsPath("/opt/game/", c.programFolderWritable, c.userFolder),
                  c.iniPath)
            << c.name;
    }
}

TEST(EditorAppTest, SetupFromTheProgramFileAndTheCommandLine) {
    TempDir game;
    const std::string folder = PathText(game.Path() / "");
    TempDir user;
    const std::string userFolder = PathText(user.Path() / "");
    int asked = 0;
    // Counts its calls, so the test sees whether the user's folder was asked for.
    const auto userAsked = [&] {
        ++asked;
        return userFolder;
    };
    // Takes the program path, the command line's argument text, and the way to get the user's
    // folder.
    const EditorApp app(folder + "Tavrel.exe", "\"/data/units.csv\"", userAsked);
    EXPECT_EQ(asked, 0) << "the user's folder is neither asked for nor made when not needed";
    EXPECT_EQ(app.Setup().programFolder, folder);
    EXPECT_EQ(app.Setup().iniPath, folder + "Tavrel.ini") << "the folder may be written";
    EXPECT_EQ(app.Setup().filePath, "/data/units.csv");
    EXPECT_EQ(app.Setup().caption, "Tavrel");
    EXPECT_TRUE(std::filesystem::is_empty(game.Path())) << "the probe of the folder is gone";

    // A folder the user may not write: the settings go to the user's own folder.
    FaultyFiles files;
    // Every open fails with EACCES, so the program folder is found not writable and the user's
    // folder is asked for, once.
    files.fail = [](const CallInfo& call) { return call.call == FileCall::OPEN ? EACCES : 0; };
    // Without an extension, the program's folder is still what comes before its last separator.
    const EditorApp installed(folder + "Tavrel", "", userAsked, files);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(installed.Setup().programFolder, folder);
    EXPECT_EQ(installed.Setup().iniPath, userFolder + "Tavrel.ini");
    // An empty argument text gives no table path.
    EXPECT_EQ(installed.Setup().filePath, "");
}

// An installed program keeps its settings and the copy of the last table opened in the user's
// folder; nothing is written beside the program.
TEST_F(StartTest, SettingsElsewhereTakeTheBackupToo) {
    TempDir user;
    const std::string userFolder = PathText(user.Path() / "");
    const std::string table = Table("units.csv", "Id,Name,\r\n1,Ash,\r\n");
    // A bin folder under the test folder that is never created.
    const std::string bin = Folder() + "bin" + kSeparator;
    editor = std::make_unique<EditorWindow>(
        platform, view, EditorSetup{bin, userFolder + "Tavrel.ini", table, "Tavrel"});
    view.Attach(*editor);
    editor->Start();
    // The backup, tavrel.bak, goes beside the settings file and holds the opened table's bytes.
    EXPECT_EQ(ReadFile(userFolder + "tavrel.bak"), "Id,Name,\r\n1,Ash,\r\n");
    EXPECT_EQ(ReadProfileString(userFolder + "Tavrel.ini", "Options", "lastopen", ""), table);
    // Nothing was written under the program folder, not even the folder itself.
    EXPECT_FALSE(Exists(Folder() + "bin"));
    EXPECT_FALSE(Exists(Folder() + "tavrel.bak"));
}

TEST_F(StartTest, FirstStartShowsThePositionColumnAndStoresOnlyTheRectangle) {
    EditorWindow& w = Open();
    EXPECT_EQ(view.title, "Tavrel - No File Open") << "the front-end's own title stays";
    // With no table the grid shows a single column, "Position", 110 wide, and no rows.
    ASSERT_EQ(w.Table().ColumnCount(), 1);
    EXPECT_EQ(w.Table().ColumnTitle(0), "Position");
    EXPECT_EQ(w.Table().ColumnWidth(0), 110);
    EXPECT_EQ(w.Table().RowCount(), 0);
    EXPECT_EQ(w.State().filePath, "");
    // No rectangle is stored yet, so the window is not placed.
    EXPECT_FALSE(view.placed) << "no stored rectangle";
    EXPECT_EQ(view.focus, ScriptedEditorView::Focus::GRID);
    // Starting writes no settings file; only closing does.
    EXPECT_FALSE(Exists(Ini()));

    view.outer = {12, 34, 712, 534};  // where the user left it
    w.OnCancelAction();               // Escape, or the close box
    EXPECT_TRUE(view.ended);
    // Closing stores the window's outer rectangle as it is now, and no last table, since none was
    // open.
    EXPECT_EQ(Ini("left"), "12");
    EXPECT_EQ(Ini("top"), "34");
    EXPECT_EQ(Ini("right"), "712");
    EXPECT_EQ(Ini("bottom"), "534");
    EXPECT_EQ(Ini("lastopen"), "<missing>");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(StartTest, AStoredRectangleIsRestoredWhereAScreenShowsIt) {
    struct Case {
        std::int64_t left, top, right, bottom;
        bool screens;  // the window system tells the screens (1920 x 1080)
        bool restored;
    };
    // A stored rectangle is used only when it has width and height and, when the screens are
    // known, overlaps them. A left of 1920 starts exactly where the 1920-wide desktop ends, so it
    // is refused. A left of 1900 and a top of 1060 overlap its corner by 20 by 20, so that
    // rectangle is kept. With an empty desktop rectangle, only an empty stored rectangle is
    // refused.
    const Case cases[] = {{100, 80, 700, 500, true, true},
                          {20, 30, 500, 400, true, true},
                          {100, 80, 100, 500, true, false},  // no width
                          {100, 80, 700, 80, true, false},   // no height
                          {0, 0, 0, 0, true, false},
                          // Rectangles no screen can show.
                          {-2147483648, 0, 500, 400, true, false},
                          {0, -2147483648, 500, 2147483647, true, false},
                          {-5000, -5000, -4000, -4500, true, false},
                          {0, 0, 100000, 400, true, false},
                          {1920, 0, 2500, 400, true, false},     // just right of the screens
                          {1900, 1060, 2500, 1600, true, true},  // a corner on a screen
                          // Without the screens only an empty rectangle is refused.
                          {-5000, -5000, -4000, -4500, false, true},
                          {100, 80, 100, 500, false, false}};
    for (const Case& c : cases) {
        for (const auto& [key, value] : {std::pair{"left", c.left},
                                         {"top", c.top},
                                         {"right", c.right},
                                         {"bottom", c.bottom}}) {
            // Each case writes its four values to the settings before its start.
            WriteIni(key, std::to_string(value));
        }
        // Cleared, so a case that refuses the rectangle shows as not placed.
        view.placed.reset();
        view.desktop = c.screens ? Rect{0, 0, 1920, 1080} : Rect{};
        Open();
        // Every value in the cases fits an int, so the casts keep them.
        const Rect stored{static_cast<int>(c.left), static_cast<int>(c.top),
                          static_cast<int>(c.right), static_cast<int>(c.bottom)};
        EXPECT_EQ(view.placed.has_value(), c.restored) << c.left << "," << c.top;
        if (view.placed) {
            EXPECT_EQ(*view.placed, stored) << c.left << "," << c.top;
        }
    }
}

TEST_F(StartTest, AStartAndCloseWithNoChangeWritesTheRectangleItRead) {
    for (const auto& [key, value] :
         {std::pair{"left", "100"}, {"top", "80"}, {"right", "700"}, {"bottom", "560"}}) {
        WriteIni(key, value);
    }
    // Two rounds show that what the first close writes reads back unchanged at the next start.
    for (int start = 1; start <= 2; ++start) {
        Open();
        editor->OnCancelAction();
        EXPECT_TRUE(view.ended);
        EXPECT_EQ(Ini("left"), "100");
        EXPECT_EQ(Ini("top"), "80");
        EXPECT_EQ(Ini("right"), "700");
        EXPECT_EQ(Ini("bottom"), "560");
    }
}

TEST_F(StartTest, AQuotedCommandLinePathWinsOverTheLastTable) {
    const std::string last = Table("last.csv", "Last,\r\n");
    const std::string named = Table("my units.csv", "Named,\r\n");
    WriteIni("lastopen", last);
    // The quoted path goes through CommandLinePath, as the program's start would pass it.
    EditorWindow& w = Open(EditorApp::CommandLinePath("\"" + named + "\""));
    EXPECT_EQ(w.State().filePath, named);
    EXPECT_EQ(w.Table().ColumnTitle(0), "Named");
    // The title names the opened table, and the settings remember it as the last table.
    EXPECT_EQ(view.title, "Tavrel - " + named);
    EXPECT_EQ(Ini("lastopen"), named);
}

TEST_F(StartTest, AMissingCommandLineTableFallsBackToTheLastTable) {
    const std::string last = Table("last.csv", "Last,\r\n1,\r\n");
    WriteIni("lastopen", last);
    // gone.csv is never made, so the start falls back to lastopen without a message.
    EditorWindow& w = Open(Folder() + "gone.csv");
    EXPECT_EQ(w.State().filePath, last);
    // One data row is loaded; 11 columns are the file's one column plus ten blank ones.
    EXPECT_EQ(w.State().loadedRowCount, 1);
    EXPECT_EQ(w.State().columnCount, 11);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(StartTest, NoTableWhenBothAreMissing) {
    // Neither path exists, so the editor starts with no table and shows no message.
    WriteIni("lastopen", Folder() + "gone too.csv");
    EditorWindow& w = Open(Folder() + "gone.csv");
    EXPECT_EQ(w.State().filePath, "");
    EXPECT_EQ(w.Table().ColumnTitle(0), "Position");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CloseTest, EscapeCancelsAnOpenEditThenCloses) {
    Open(Table("t.csv", "A,B,\r\n1,2,\r\n"));
    // The click opens an edit on (0, 1); the x is only in the box.
    Click(0, 1);
    Letter('x');
    EXPECT_EQ(view.editorText, "x");
    // The first Escape cancels the edit: the cell keeps 2 and the window stays.
    Key(Key::ESCAPE);
    EXPECT_FALSE(editor->EditOpen());
    EXPECT_FALSE(view.editorShown);
    EXPECT_EQ(Cell(0, 1), "2");
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(view.ended);

    Key(Key::ESCAPE);  // no edit open: closes, nothing to ask
    EXPECT_TRUE(view.ended);
    EXPECT_TRUE(platform.messages.empty());
    // Closing wrote the rectangle to the settings.
    EXPECT_NE(Ini("right"), "<missing>");
}

TEST_F(CloseTest, TheCloseBoxCancelsAnOpenEditBeforeItCloses) {
    Open(Table("t.csv", "A,B,\r\n1,2,\r\n"));
    Click(0, 0);
    Letter('q');
    // The close box, like Escape, first cancels the open edit, and that first press writes no
    // settings.
    editor->OnCancelAction();
    EXPECT_FALSE(view.ended);
    EXPECT_FALSE(editor->EditOpen());
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(Ini("left"), "<missing>");
    editor->OnCancelAction();
    EXPECT_TRUE(view.ended);
}

TEST_F(CloseTest, ExitDuringAnEditKeepsTheTypedTextAndAsks) {
    const std::string path = Table("t.csv", "A,B,\r\n1,2,\r\n");
    Open(path);
    Click(0, 1);
    Letter('z');
    platform.answers = {Answer::NO};
    // Exit stores the typed z before asking. No then closes without saving, so the file still
    // holds the old row.
    editor->OnCommand(ID_APP_EXIT);
    EXPECT_EQ(Cell(0, 1), "z");
    EXPECT_EQ(platform.MessageTexts(), std::vector<std::string>{kSaveQuestion});
    // The question comes with Yes, No and Cancel under the program's caption.
    EXPECT_EQ(platform.messages[0].buttons, Platform::Buttons::YES_NO_CANCEL);
    EXPECT_EQ(platform.messages[0].caption, "Tavrel");
    EXPECT_TRUE(view.ended);
    EXPECT_EQ(ReadFile(path), "A,B,\r\n1,2,\r\n");
}

TEST_F(CloseTest, YesAtThePromptSavesAndCloses) {
    const std::string path = Table("t.csv", "A,B,\r\n1,2,\r\n");
    Open(path);
    Click(0, 0);
    Digit('7');
    // CommitEdit stores the 7 in the table, so the close has a change to ask about.
    editor->CommitEdit();
    platform.answers = {Answer::YES};
    editor->OnCancelAction();
    EXPECT_TRUE(view.ended);
    EXPECT_EQ(ReadFile(path), "A,B,\r\n7,2,\r\n");
    // Yes saves, which reports "Saved", and then the window ends.
    EXPECT_EQ(platform.MessageTexts(), (std::vector<std::string>{kSaveQuestion, "Saved"}));
}

TEST_F(CloseTest, CancelAtThePromptKeepsTheWindowAndTheSettings) {
    const std::string path = Table("t.csv", "A,\r\n1,\r\n");
    Open(path);
    Click(0, 0);
    Digit('5');
    editor->CommitEdit();
    // The settings as they were before the close, to compare with afterwards.
    const std::string settings = ReadFile(Ini());
    platform.answers = {Answer::CANCEL};
    editor->OnCancelAction();
    EXPECT_FALSE(view.ended);
    EXPECT_TRUE(Modified());
    // Cancel leaves the settings file byte for byte as it was: no rectangle is written for a close
    // that did not happen.
    EXPECT_EQ(ReadFile(Ini()), settings);
    EXPECT_EQ(ReadFile(path), "A,\r\n1,\r\n");
}

TEST_F(CloseTest, AFailedSaveAtThePromptKeepsTheWindowOpenAndTheChanges) {
    std::filesystem::create_directory(HostPath(Folder() + "sub"));
    const std::string path = Table(std::string("sub") + kSeparator + "t.csv", "A,\r\n1,\r\n");
    Open(path);
    Click(0, 0);
    Digit('9');
    editor->CommitEdit();
    std::filesystem::remove_all(HostPath(Folder() + "sub"));  // the save can no longer create it
    const std::string settings = ReadFile(Ini());

    platform.answers = {Answer::YES};
    editor->OnCancelAction();
    EXPECT_EQ(platform.MessageTexts(),
              (std::vector<std::string>{kSaveQuestion, "Could not open file."}));
    EXPECT_FALSE(view.ended);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(ReadFile(Ini()), settings);

    // Open after a failed save at its prompt does not load over the unsaved table.
    platform.answers = {Answer::YES};
    editor->OnCommand(ID_FILE_OPEN);
    // Open asks to save first. Yes tries to save into the removed folder again, so no file dialog
    // follows and the table keeps 9.
    EXPECT_TRUE(platform.fileQuestions.empty());
    EXPECT_EQ(Cell(0, 0), "9");

    platform.answers = {Answer::NO};  // the user gives the changes up
    editor->OnCommand(ID_APP_EXIT);
    // No gives the changes up, and Exit ends the window.
    EXPECT_TRUE(view.ended);
}

TEST_F(CloseTest, AboutShowsItsBoxAndChangesNothing) {
    Open();
    editor->OnCommand(ID_APP_ABOUT);
    // One About box, with no message and no change to the table.
    EXPECT_EQ(view.aboutBoxes, 1);
    EXPECT_FALSE(Modified());
    EXPECT_TRUE(platform.messages.empty());
}

// What each command does that can be seen from outside, to tell which one ran.
struct Seen {
    // The grid's row count, blank rows included.
    int rows;
    // Rows kept in the history for Undo Delete Row.
    std::size_t deleted;
    std::optional<std::string> clipboard;
    std::size_t findDialogs;
    int replaceDialogs;
    int goToDialogs;
    std::size_t messages;
    std::size_t fileDialogs;
    int aboutBoxes;
    bool editOpen;
    bool ended;
    // For a failure's account.
    std::string Text() const {
        // Puts every field in one string, so a mismatch shows the whole snapshot in a single
        // comparison.
        return "rows " + std::to_string(rows) + ", deleted " + std::to_string(deleted) +
               ", clipboard " + (clipboard ? "\"" + *clipboard + "\"" : "none") +
               ", find dialogs " + std::to_string(findDialogs) + ", replace dialogs " +
               std::to_string(replaceDialogs) + ", go to dialogs " +
               std::to_string(goToDialogs) + ", messages " +
               std::to_string(messages) + ", file dialogs " + std::to_string(fileDialogs) +
               ", about " + std::to_string(aboutBoxes) + ", edit " + (editOpen ? "open" : "-") +
               ", " + (ended ? "ended" : "open");
    }
};

class MenuTest : public EditorCoreFixture {
protected:
    // Two data rows, so with the blank rows after them the grid has 12.
    void SetUp() override { Open(Table("t.csv", "A,\r\n1,\r\n2,\r\n")); }
    Seen Now() const {
        return {editor->Table().RowCount(),
                editor->Document().deletedRows.size(),
                platform.clipboard,
                view.findRequests.size(),
                view.replaceDialogs,
                view.goToDialogs,
                platform.messages.size(),
                platform.fileQuestions.size(),
                view.aboutBoxes,
                editor->EditOpen(),
                view.ended};
    }
    // Runs `run` and checks that it did what command `id` does.
    void ExpectCommand(int id, const std::function<void()>& run, const std::string& what) {
        // Row 0 is selected, so each row command has a row to act on.
        Select({0});
        // Every dialog and question a command could raise has its answer queued first, so none
        // fails the test as unexpected. Go To and the file dialogs get Cancel; Import and Exit's
        // save question get No.
        if (id == ID_FIND) ScriptFind("");
        if (id == ID_REPLACE) view.replaceScripts.push_back([](const ReplaceDialogRequest&) {});
        if (id == ID_GO_TO_ROW) view.goToAnswers.push_back(std::nullopt);
        if (id == ID_FILE_OPEN || id == ID_FILE_SAVE_AS) platform.files = {std::nullopt};
        if (id == ID_IMPORT_UNITLOCS || id == ID_APP_EXIT) platform.answers = {Answer::NO};
        platform.clipboard = "q\tr";  // pasted, it is "q\tr\t" when copied again
        // Taken before the command runs, since Cut removes row 0.
        const std::string row0 = RowClipboardText(editor->Table(), 0);  // Copy Row's and Cut Row's
        // Starts as the state now, and each case changes only what its command should change.
        Seen expected = Now();
        switch (id) {
            case ID_FILE_OPEN:
            case ID_FILE_SAVE_AS:
                ++expected.fileDialogs;
                break;
            case ID_FILE_SAVE:        // "Saved"
            case ID_IMPORT_UNITLOCS:  // its question
                ++expected.messages;
                break;
            case ID_APP_EXIT:  // the table changed: its question first
                // Modified() is read before the command runs; Exit asks to save only when the
                // table has changed.
                expected.messages += Modified() ? 1 : 0;
                expected.ended = true;
                break;
            case ID_APP_ABOUT:
                ++expected.aboutBoxes;
                break;
            case ID_INSERT_ROW:
            case ID_PASTE_ROW:
                ++expected.rows;
                break;
            case ID_DELETE_ROW:
                --expected.rows;
                ++expected.deleted;
                break;
            case ID_UNDO_DELETE_ROW:
            case ID_EDIT_UNDO:  // run right after Delete Row
                ++expected.rows;
                --expected.deleted;
                break;
            case ID_EDIT_REDO:  // run right after that Undo
                --expected.rows;
                ++expected.deleted;
                break;
            case ID_REPLACE:
                ++expected.replaceDialogs;
                break;
            case ID_GO_TO_ROW:
                ++expected.goToDialogs;
                break;
            case ID_CUT_ROW:
                --expected.rows;
                ++expected.deleted;
                expected.clipboard = row0;
                break;
            case ID_COPY_ROW:
                expected.clipboard = row0;
                break;
            case ID_FIND:
                ++expected.findDialogs;
                break;
            case ID_FIND_AGAIN:
                // Find Again's visible mark is an edit left open on the cell it shows.
                expected.editOpen = true;
                break;
            default:
                ADD_FAILURE() << "no expectation for command " << id;
        }
        run();
        EXPECT_EQ(Now().Text(), expected.Text()) << what;
        // Closes an edit Find Again opened, so the next command starts from the grid.
        if (editor->EditOpen()) Key(Key::ESCAPE);
        // Clears the messages, so the next snapshot's count starts from zero.
        platform.messages.clear();
    }
};

// The menu as both front-ends build it: every command under its menu, with its text (the key
// after the tab is shown, not bound), and each id reaches its handler.
TEST_F(MenuTest, EveryMenuItemHasItsTextAndReachesItsHandler) {
    struct Item {
        const char* menu;
        int id;
        const char* text;
    };
    // The commands run in this order below, and the expectations count on it: Undo follows Delete
    // Row, Redo follows that Undo, and Undo Delete Row follows Redo. Exit comes last because it
    // ends the window.
    const Item items[] = {
        {"&File", ID_FILE_OPEN, "&Open...\tCtrl+O"},
        {"&File", ID_FILE_SAVE, "&Save\tCtrl+S"},
        {"&File", ID_FILE_SAVE_AS, "Save &As..."},
        {"&File", ID_APP_ABOUT, "A&bout..."},
        {"&Edit", ID_INSERT_ROW, "&Insert Blank Row\tInsert"},
        {"&Edit", ID_DELETE_ROW, "&Delete Row\tDelete"},
        {"&Edit", ID_EDIT_UNDO, "&Undo Delete Row\tCtrl+Z"},  // the last step so far
        {"&Edit", ID_EDIT_REDO, "&Redo\tCtrl+Y"},
        {"&Edit", ID_UNDO_DELETE_ROW, "&Undo Delete Row"},
        {"&Edit", ID_COPY_ROW, "&Copy Row\tCtrl+C"},
        {"&Edit", ID_PASTE_ROW, "&Paste Row\tCtrl+V"},
        {"&Edit", ID_CUT_ROW, "C&ut Row\tCtrl+X"},
        {"&Edit", ID_IMPORT_UNITLOCS, "&Import Unitlocs.csv"},
        {"&Edit", ID_FIND, "&Find\tCtrl+F"},
        {"&Edit", ID_FIND_AGAIN, "Find A&gain\tF3"},
        {"&Edit", ID_REPLACE, "R&eplace...\tCtrl+H"},
        {"&Edit", ID_GO_TO_ROW, "Go to R&ow...\tCtrl+G"},
        {"&File", ID_APP_EXIT, "&Exit"},  // last: it ends the window
    };
    Select({1});
    // Leaves a step, so the Undo item's text names Delete Row.
    editor->DeleteRow();  // a step for Undo to name
    const std::vector<Menu> menus = editor->Menus();
    for (const Item& item : items) {
        int found = 0;
        for (const Menu& menu : menus) {
            for (const MenuItem& shown : menu.items) {
                if (shown.id != item.id) continue;
                ++found;
                EXPECT_EQ(menu.title, item.menu) << item.text;
                EXPECT_EQ(shown.text, item.text);
            }
        }
        // Each id sits in exactly one item across all menus.
        EXPECT_EQ(found, 1) << item.text;
    }
    // Undone before the commands run, so they start from the table as loaded.
    editor->OnCommand(ID_EDIT_UNDO);  // the table as loaded again
    for (const Item& item : items) {
        ExpectCommand(
            item.id, [&] { editor->OnCommand(item.id); }, item.text);
    }
}

// The keys shown in the menu run the same commands from the grid: with Ctrl where the menu says
// so; without it the letters are letters.
TEST_F(MenuTest, EveryShownKeyRunsItsCommandFromTheGrid) {
    struct Shown {
        int id;
        const char* key;  // as the menu shows it after the tab
        KeyPress press;
    };
    // The order matters here too: Ctrl+Z comes right after Delete, and Ctrl+Y right after Ctrl+Z.
    const Shown keys[] = {
        {ID_FILE_OPEN, "Ctrl+O", {Key::LETTER, 'O', true, false}},
        {ID_FILE_SAVE, "Ctrl+S", {Key::LETTER, 'S', true, false}},
        {ID_INSERT_ROW, "Insert", {Key::INSERT, 0, false, false}},
        {ID_DELETE_ROW, "Delete", {Key::DELETE_KEY, 0, false, false}},
        {ID_EDIT_UNDO, "Ctrl+Z", {Key::LETTER, 'Z', true, false}},
        {ID_EDIT_REDO, "Ctrl+Y", {Key::LETTER, 'Y', true, false}},
        {ID_COPY_ROW, "Ctrl+C", {Key::LETTER, 'C', true, false}},
        {ID_PASTE_ROW, "Ctrl+V", {Key::LETTER, 'V', true, false}},
        {ID_CUT_ROW, "Ctrl+X", {Key::LETTER, 'X', true, false}},
        {ID_FIND, "Ctrl+F", {Key::LETTER, 'F', true, false}},
        {ID_FIND_AGAIN, "F3", {Key::F3, 0, false, false}},
        {ID_REPLACE, "Ctrl+H", {Key::LETTER, 'H', true, false}},
        {ID_GO_TO_ROW, "Ctrl+G", {Key::LETTER, 'G', true, false}},
    };
    for (const Shown& shown : keys) {
        const CommandItem* item = nullptr;
        for (const CommandItem& i : CommandTable()) {
            // The last CommandTable entry with this id is the one kept.
            if (i.id == shown.id) item = &i;
        }
        ASSERT_NE(item, nullptr) << shown.key;
        std::string text;  // as the menu shows it now
        for (const Menu& menu : editor->Menus()) {
            for (const MenuItem& m : menu.items) {
                if (m.id == shown.id) text = m.text;
            }
        }
        // The menu text after its tab must be the key's name. An item without a tab would be
        // compared whole, since find gives npos and npos + 1 wraps to 0.
        EXPECT_EQ(text.substr(text.find('\t') + 1), shown.key);
        EXPECT_EQ(item->key, shown.press.key) << shown.key;
        EXPECT_EQ(item->ctrl, shown.press.ctrl) << shown.key;
        // CommandForKey maps the press back to this command.
        EXPECT_EQ(CommandForKey(shown.press), shown.id) << shown.key;
        KeyPress shifted = shown.press;
        shifted.shift = true;
        if (shown.id != ID_EDIT_UNDO) {  // Ctrl+Shift+Z is Redo
            EXPECT_EQ(CommandForKey(shifted), shown.id) << "Shift is not examined: " << shown.key;
        }
        ExpectCommand(
            shown.id, [&] { editor->OnGridKey(shown.press); }, shown.key);
    }
    // With Shift, Ctrl+Z is Redo.
    EXPECT_EQ(CommandForKey({Key::LETTER, 'Z', true, true}), ID_EDIT_REDO);
    // Without Ctrl, these letters map to 0, which is no command.
    for (const char letter : {'Z', 'C', 'V', 'X', 'F', 'S', 'O', 'Y', 'H', 'G'}) {
        EXPECT_EQ(CommandForKey({Key::LETTER, letter, false, false}), 0) << letter;
    }
    // Without Ctrl they type into an open edit.
    Click(0, 0);
    // The edit the click opened takes these letters as text.
    for (const char letter : {'z', 'c', 'v', 'x', 'f'})
        Letter(letter);
    EXPECT_EQ(view.editorText, "zcvxf");
    // The keys ran Insert, Delete, Ctrl+Z, Ctrl+Y, Paste and Cut, which add and remove one row in
    // turn, so the grid is back to its 12 rows.
    EXPECT_EQ(editor->Table().RowCount(), 12);
    // Only the Ctrl+F press opened a Find dialog; the f typed into the edit did not.
    EXPECT_EQ(view.findRequests.size(), 1u) << "only Ctrl+F's";
}

}  // namespace
}  // namespace tavrel::test
