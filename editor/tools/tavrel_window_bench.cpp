// tavrel-window-bench: drives the editor's window offscreen over a big table and times what a
// user waits for: opening the table until the first page is painted, Page Down, End, a click on
// a cell and typing into it, the row commands at the top of the table, a Find Again that finds
// nothing, Check Table, and Undo and Redo.
//   tavrel-window-bench TABLE [--open-only] [--shot PNG]
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "QtCellEditor.h"
#include "QtEditorWindow.h"
#include "QtGridView.h"

namespace {

constexpr const char* kMissing = "no such text in the table";

// Every question answered without a person: the bench never changes a file.
class QuietPlatform : public desktop::QtPlatform {
public:
    Answer ShowMessage(const std::string&, const std::string& text, Buttons, Icon) override {
        lastMessage = text;
        return Answer::NO;
    }
    std::string ReadProfileString(const std::string&, std::string_view, std::string_view,
                                  std::string_view fallback, std::size_t) override {
        return std::string(fallback);
    }
    bool WriteProfileString(const std::string&, std::string_view, std::string_view,
                            std::string_view) override {
        return true;
    }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    std::optional<std::string> ClipboardText() override { return clipboard; }

    std::string lastMessage;
    std::string clipboard;
};

// The Find dialog is answered with a text the table does not hold; the Replace dialog presses
// Replace All with the options the bench sets.
class BenchWindow : public tavrel::QtEditorWindow {
public:
    using QtEditorWindow::QtEditorWindow;
    std::optional<std::string> RunFindDialog(const tavrel::FindDialogRequest& request) override {
        request.confirm(kMissing);
        return kMissing;
    }
    void RunReplaceDialog(const tavrel::ReplaceDialogRequest& request) override {
        said = request.replaceAll(replace);
    }
    tavrel::ReplaceOptions replace;
    std::string said;
};

// Runs the action and the events it leaves (the view painting what it changed, the menus built
// again); returns milliseconds. `alone`, when given, gets the time of the action itself, up to
// the table, the model and the view holding the change.
double Time(BenchWindow&, const std::function<void()>& action,
            std::vector<double>* alone = nullptr) {
    QElapsedTimer timer;
    timer.start();
    action();
    if (alone) alone->push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    QCoreApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void Report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-22s median %7.2f ms   worst %7.2f ms   (%zu runs)\n", what,
                times[times.size() / 2], times.back(), times.size());
}

// Processor time of this process, which a busy machine does not inflate as it does the clock.
double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Navigation(BenchWindow& window) {
    tavrel::QtGridView& grid = window.Grid();
    std::vector<double> pageDown, end, home, click, typing;
    for (int i = 0; i < 20; ++i) {
        pageDown.push_back(Time(window, [&] { QTest::keyClick(&grid, Qt::Key_PageDown); }));
    }
    for (int i = 0; i < 5; ++i) {
        end.push_back(Time(window, [&] { QTest::keyClick(&grid, Qt::Key_End); }));
        home.push_back(Time(window, [&] { QTest::keyClick(&grid, Qt::Key_Home); }));
    }
    QTest::keyClick(&grid, Qt::Key_End);
    for (int i = 0; i < 10; ++i) {
        const QPoint at = grid.CellRect(grid.rowAt(40 + i * 10), 1 + i % 3).center();
        click.push_back(Time(window, [&] {
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        }));
        typing.push_back(Time(window, [&] { QTest::keyClick(&grid, Qt::Key_7); }));
        typing.push_back(Time(window, [&] { QTest::keyClick(&window.CellBox(), Qt::Key_8); }));
    }
    QTest::keyClick(&window.CellBox(), Qt::Key_Escape);
    Report("Page Down", pageDown);
    Report("End", end);
    Report("Home", home);
    Report("click on a cell", click);
    Report("typing a character", typing);
}

// Each command at row 0 with the view attached, the way the menu runs it: the command alone,
// and with the repaint that follows it.
void RowCommands(BenchWindow& window) {
    struct Command {
        const char* name;
        int id;
        std::vector<double> alone, painted;
    };
    Command commands[] = {{"Delete Row at row 0", tavrel::ID_DELETE_ROW, {}, {}},
                          {"Undo Delete Row", tavrel::ID_UNDO_DELETE_ROW, {}, {}},
                          {"Insert Blank Row", tavrel::ID_INSERT_ROW, {}, {}},
                          {"Paste Row at row 0", tavrel::ID_PASTE_ROW, {}, {}}};
    const auto run = [&](Command& command) {
        command.painted.push_back(Time(
            window, [&] { window.Editor().OnCommand(command.id); }, &command.alone));
    };
    const auto atTop = [&] {
        window.Editor().SetRowSelected(-1, false);
        window.Editor().SetRowSelected(0, true);
    };
    for (int i = 0; i < 10; ++i) {
        atTop();
        run(commands[0]);
        run(commands[1]);
        atTop();
        run(commands[2]);
        window.Editor().OnCommand(tavrel::ID_DELETE_ROW);
        atTop();
        window.Editor().OnCommand(tavrel::ID_COPY_ROW);
        run(commands[3]);
        window.Editor().OnCommand(tavrel::ID_DELETE_ROW);
    }
    for (Command& command : commands) {
        Report(command.name, command.alone);
        Report("  and its repaint", command.painted);
    }
}

void FindNothing(BenchWindow& window, QuietPlatform& platform) {
    window.Editor().OnCommand(tavrel::ID_FIND);  // sets the search text; finds nothing
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        window.Editor().SetRowSelected(-1, false);
        Time(
            window, [&] { QTest::keyClick(&window.Grid(), Qt::Key_F3); }, &times);
    }
    Report("Find Again, no match", times);
    std::printf("  (it said \"%s\")\n", platform.lastMessage.c_str());
}

// Edit > Check Table over the whole table, until the problems are listed and the grid repainted
// with their tints; set beside the time the table took to open.
void CheckWholeTable(BenchWindow& window, QuietPlatform& platform, double openMs) {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        platform.lastMessage.clear();
        times.push_back(Time(window, [&] { window.Editor().OnCommand(tavrel::ID_CHECK_TABLE); }));
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    Report("Check Table", times);
    std::printf("  against %.0f ms to open the table: %+.0f ms (target: no more than 500 ms "
                "beyond the open)%s%s\n",
                openMs, median - openMs, platform.lastMessage.empty() ? "" : "; it said ",
                platform.lastMessage.c_str());
}

double CurrentMegabytes() {
    std::FILE* status = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (status) {
        if (std::fscanf(status, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(status);
    }
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// The history: Undo and Redo of a Delete Row and of a cell edit, Replace All of a word in many
// cells and its Undo, Delete Row of 10,000 selected rows, and the check of the file before a save.
void History(BenchWindow& window) {
    tavrel::EditorWindow& editor = window.Editor();
    const auto undo = [&] { editor.OnCommand(tavrel::ID_EDIT_UNDO); };
    const auto redo = [&] { editor.OnCommand(tavrel::ID_EDIT_REDO); };
    std::vector<double> undoDelete, redoDelete, undoEdit, redoEdit;
    std::vector<double> undoDeleteAlone, redoDeleteAlone, undoEditAlone, redoEditAlone;
    for (int i = 0; i < 10; ++i) {
        editor.SetRowSelected(-1, false);
        editor.SetRowSelected(500000 + i, true);
        editor.OnCommand(tavrel::ID_DELETE_ROW);
        QCoreApplication::processEvents();
        undoDelete.push_back(Time(window, undo, &undoDeleteAlone));
        redoDelete.push_back(Time(window, redo, &redoDeleteAlone));
        undo();
    }
    for (int i = 0; i < 10; ++i) {
        editor.OnGridClick(10 + i, 1, false, false);
        editor.OnGridKey({tavrel::Key::DIGIT, '7', false, false});
        editor.OnDefaultAction();
        editor.CommitEdit();
        QCoreApplication::processEvents();
        undoEdit.push_back(Time(window, undo, &undoEditAlone));
        redoEdit.push_back(Time(window, redo, &redoEditAlone));
    }
    std::vector<double> bare, menus;
    for (int i = 0; i < 10; ++i) {
        bare.push_back(Time(window, [&] { window.Grid().viewport()->update(); }));
        menus.push_back(Time(window, [&] { window.MenusChanged(); }));
    }
    Report("a repaint of the grid", bare);
    Report("the menus built again", menus);
    Report("Undo of a Delete Row", undoDeleteAlone);
    Report("  and its repaint", undoDelete);
    Report("Redo of a Delete Row", redoDeleteAlone);
    Report("  and its repaint", redoDelete);
    Report("Undo of a cell edit", undoEditAlone);
    Report("  and its repaint", undoEdit);
    Report("Redo of a cell edit", redoEditAlone);
    Report("  and its repaint", redoEdit);

    // A thousand single-cell edits, each a step of its own.
    const std::size_t editsBefore = editor.Document().History().Bytes();
    const double editsRssBefore = CurrentMegabytes();
    for (int i = 0; i < 1000; ++i) {
        editor.OnGridClick(1000 + i * 37, 1 + i % 5, false, false);
        editor.OnGridKey({tavrel::Key::DIGIT, static_cast<char>('0' + i % 10), false, false});
        editor.CommitEdit();
    }
    std::printf("1,000 cell edits: the history holds %.1f KB more (%.0f bytes an edit); the "
                "process grew by %.1f MB\n",
                static_cast<double>(editor.Document().History().Bytes() - editsBefore) / 1024.0,
                static_cast<double>(editor.Document().History().Bytes() - editsBefore) / 1000.0,
                CurrentMegabytes() - editsRssBefore);

    const std::size_t historyBefore = editor.Document().History().Bytes();
    const double rssBefore = CurrentMegabytes();
    window.replace = {"Rifle", "Rifles", true, true, false};
    const double all = Time(window, [&] { editor.OnCommand(tavrel::ID_REPLACE); });
    const std::size_t historyBytes = editor.Document().History().Bytes() - historyBefore;
    const double rssAfter = CurrentMegabytes();
    const double undoAll = Time(window, undo);
    std::printf("%-22s %7.1f ms   (\"%s\")\n", "Replace All", all, window.said.c_str());
    std::printf("%-22s %7.1f ms\n", "  its Undo", undoAll);
    const long cells = std::atol(window.said.c_str());
    std::printf("  history holds %.2f MB for %ld cells: %.1f bytes a cell (old text 5 bytes, new "
                "6, position 8); the process grew by %.1f MB with the new rows\n",
                static_cast<double>(historyBytes) / (1024.0 * 1024.0), cells,
                cells > 0 ? static_cast<double>(historyBytes) / static_cast<double>(cells) : 0.0,
                rssAfter - rssBefore);
    redo();
    undo();

    editor.SetRowSelected(-1, false);
    for (int r = 0; r < 1000000 && r / 100 < 10000; r += 100)
        editor.SetRowSelected(r, true);
    std::vector<double> manyAlone, manyBackAlone;
    const double many =
        Time(window, [&] { editor.OnCommand(tavrel::ID_DELETE_ROW); }, &manyAlone);
    const int left = editor.Table().RowCount();
    const double manyBack = Time(window, undo, &manyBackAlone);
    std::printf("%-22s %7.1f ms   (alone %.1f ms; rows left: %d)\n", "Delete 10,000 rows", many,
                manyAlone.front(), left);
    std::printf("%-22s %7.1f ms   (alone %.1f ms)\n", "  its Undo", manyBack,
                manyBackAlone.front());

    std::vector<double> checks;
    for (int i = 0; i < 100; ++i) {
        QElapsedTimer timer;
        timer.start();
        const auto stamp = tavrel::EditorWindow::StampOf(editor.State().filePath);
        checks.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (!stamp.exists) break;
    }
    Report("change check of a save", checks);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tavrel-window-bench TABLE [--open-only] [--shot PNG]\n");
        return 2;
    }
    const std::string table = argv[1];
    bool openOnly = false;
    QString shot;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--open-only") openOnly = true;
        if (arg == "--shot" && i + 1 < argc) shot = argv[++i];
    }
    QuietPlatform platform;
    const std::string folder = QFile::encodeName(QDir::tempPath()).toStdString() + "/";
    const double baseMegabytes = PeakMegabytes();

    QElapsedTimer open;
    open.start();
    const double cpuBefore = CpuMilliseconds();
    BenchWindow window(platform, {folder, folder + "bench.ini", table, "Tavrel"});
    window.Editor().Start();
    window.resize(1000, 700);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    window.Grid().viewport()->repaint();
    const double openMs = static_cast<double>(open.nsecsElapsed()) / 1e6;
    const double openCpuMs = CpuMilliseconds() - cpuBefore;
    std::printf("%s: %d rows, %d columns\n", table.c_str(), window.Editor().Table().RowCount(),
                window.Editor().Table().ColumnCount());
    std::printf(
        "%-22s %7.1f ms (%.1f ms of processor time)   peak memory %.1f MB (program "
        "base %.1f MB)\n",
        "open to first page", openMs, openCpuMs, PeakMegabytes(), baseMegabytes);
    if (!platform.lastMessage.empty()) {
        std::printf("  (it said \"%s\")\n", platform.lastMessage.c_str());
    }
    if (!openOnly) {
        Navigation(window);
        RowCommands(window);
        FindNothing(window, platform);
        CheckWholeTable(window, platform, openMs);
        History(window);
    }
    if (!shot.isEmpty()) window.grab().save(shot);
    return 0;
}
