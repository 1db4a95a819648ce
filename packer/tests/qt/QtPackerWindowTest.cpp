// The pack creator's Qt window: its controls at their places in dialog units, the lists as the
// core fills them and the user's selection reported to it, the wait cursor, the keys, tooltips and
// context menus of the hidden commands, and the ways the window closes.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "QtGeometry.h"
#include "QtPackerFixture.h"

namespace brisko::test {
namespace {

namespace fs = std::filesystem;

// A scenario folder with two top-level files and one file in each of the subfolders Data Files and
// maps. The bitmap's text holds a zero byte, so its length of 5 is passed to the string
// constructor.
const Tree kAlpha = {
    {"units.csv", "id,men,\r\n1,40,\r\n2,35,\r\n"},
    {"scenario.ini", "[Scenario]\r\nname=Alpha\r\n"},
    {"Data Files\\orders.csv", "7,8,9,\r\n"},
    {"maps\\north.bmp", std::string("BM\0\x01\x02", 5)},
};

using QtPackerWindowTest = QtPackerFixture;

// Checks the title, the fixed size and each control's rectangle against places given in dialog
// units. The places are converted to pixels with the dialog units of the window's own font.
TEST_F(QtPackerWindowTest, ControlsSitAtTheirDialogUnitPlacesAndOnlyTwoButtonsShow) {
    QtPackerWindow& w = Open();
    EXPECT_EQ(w.windowTitle(), "Palvane Games Pack File Creator");
    const desktop::DialogUnits units = desktop::QtDialogUnits(w.font());
    // 319 by 250 dialog units, the same size the dialog template test expects of the Windows
    // window.
    EXPECT_EQ(w.size(), QSize(units.X(319), units.Y(250)));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());  // a fixed size
    struct Case {
        int id;
        QRect units;
        const char* text;  // of a button
        bool shown;
    };
    // Of the six buttons, only Close and Create ZPK file are visible; the other four are reached
    // by keys and context menus.
    const Case cases[] = {
        {PackerWindow::ID_FOLDER_LIST, {8, 7, 111, 128}, nullptr, true},
        {PackerWindow::ID_PACK_LIST, {136, 7, 111, 128}, nullptr, true},
        {PackerWindow::ID_STATUS_BOX, {8, 139, 304, 24}, nullptr, true},
        {PackerWindow::ID_CONTENTS_LIST, {8, 168, 240, 75}, nullptr, true},
        {PackerWindow::ID_CLOSE, {255, 6, 62, 16}, "Close", true},
        {PackerWindow::ID_CREATE_PACK, {255, 28, 62, 16}, "Create ZPK file", true},
        {PackerWindow::ID_EXTRACT_PACK, {255, 46, 62, 16}, "Extract ZPK File", false},
        {PackerWindow::ID_CHECK_SUM, {255, 64, 62, 16}, "Check Sum", false},
        {PackerWindow::ID_CREATE_MAIN_FILE, {255, 95, 62, 16}, "Create Main file", false},
        {PackerWindow::ID_BUILD_PACKS, {255, 170, 62, 16}, "Build ZPK", false},
    };
    for (const Case& c : cases) {
        QWidget* control = w.Control(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        const QRect& u = c.units;
        // The expected pixel rectangle comes from the dialog-unit rectangle through the same
        // DialogUnits, so a change of font moves the expected and the actual rectangles together.
        EXPECT_EQ(control->geometry(),
                  desktop::ToQRect(units.ToPixels(u.x(), u.y(), u.width(), u.height())))
            << c.id;
        EXPECT_EQ(control->isVisible(), c.shown) << c.id;
        if (c.text) {
            EXPECT_EQ(static_cast<QPushButton*>(control)->text(), c.text) << c.id;
        }
    }
    // Close must be the default button; the closing test below expects Enter on a list to end the
    // window.
    EXPECT_TRUE(static_cast<QPushButton*>(w.Control(PackerWindow::ID_CLOSE))->isDefault());
    EXPECT_TRUE(w.StatusBox()->isReadOnly());
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(List(PackerWindow::ID_CONTENTS_LIST).count(), 0);
}

// The lists show the core's texts with nothing selected; a click is reported to the core, which
// fills the contents and the status line; a list the core fills again has nothing selected.
TEST_F(QtPackerWindowTest, TheListsShowTheCoresNamesAndTheUsersSelectionReachesIt) {
    Scenario("Alpha", kAlpha);
    Scenario("b2 - Hill", {{"a.csv", "1,"}});
    // This folder's name is written with different bytes from those the list is expected to show,
    // so the test checks how the window converts names read from disk.
    Scenario("\xc9t\xe9", {{"a.csv", "1,"}});
    // A .zpk file in the scenarios folder is listed as a pack, even though its content is not a
    // pack.
    WriteFile(InScenarios("Old.zpk"), "not a pack");
    QtPackerWindow& w = Open();
    EXPECT_EQ(Items(List(PackerWindow::ID_FOLDER_LIST)),
              (std::vector<std::string>{"Alpha", "b2 - Hill", "\xc3\x89t\xc3\xa9"}));
    // The widget's texts must equal the core's own list texts, so the Qt list adds, drops and
    // reorders nothing.
    EXPECT_EQ(Items(List(PackerWindow::ID_FOLDER_LIST)),
              w.Packer().ListTexts(PackerWindow::ID_FOLDER_LIST));
    EXPECT_EQ(Items(List(PackerWindow::ID_PACK_LIST)), std::vector<std::string>{"Old.zpk"});
    EXPECT_TRUE(List(PackerWindow::ID_FOLDER_LIST).selectedItems().isEmpty());
    EXPECT_EQ(List(PackerWindow::ID_FOLDER_LIST).item(0)->toolTip(), "Alpha")
        << "a long name is cut short in the list";

    Select(List(PackerWindow::ID_PACK_LIST), "Old.zpk");
    Select(List(PackerWindow::ID_FOLDER_LIST), "Alpha");
    // The click reaches the core as index 0, Alpha's place in the core's own order.
    EXPECT_EQ(w.Packer().SelectedIndex(PackerWindow::ID_FOLDER_LIST), 0);
    EXPECT_EQ(Status(), "Scenario Folder: Alpha");
    // The core fills the contents after hearing of the selection. It lists them in an order that
    // differs from the order in which the tree was written.
    EXPECT_EQ(Items(List(PackerWindow::ID_CONTENTS_LIST)),
              (std::vector<std::string>{"Data Files\\orders.csv", "maps\\north.bmp", "scenario.ini",
                                        "units.csv"}));
    EXPECT_TRUE(List(PackerWindow::ID_PACK_LIST).item(0)->isSelected())
        << "the other list keeps its selection";

    // Create ZPK file: the pack list filled again, nothing selected in it.
    bool waitCursorWhileWriting = false;
    // The hook fails no call (it returns 0). It only records whether the wait cursor is up when a
    // RENAME call comes during Create ZPK file.
    files.fail = [&](const CallInfo& call) {
        if (call.call == FileCall::RENAME) {
            const QCursor* cursor = QApplication::overrideCursor();
            waitCursorWhileWriting = cursor && cursor->shape() == Qt::WaitCursor;
        }
        return 0;
    };
    QTest::mouseClick(static_cast<QPushButton*>(w.Control(PackerWindow::ID_CREATE_PACK)),
                      Qt::LeftButton);
    // Cleared right after the click, so file calls later in this test run without the hook.
    files.fail = nullptr;
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(waitCursorWhileWriting);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Items(List(PackerWindow::ID_PACK_LIST)),
              (std::vector<std::string>{"Alpha.zpk", "Old.zpk"}));
    EXPECT_TRUE(List(PackerWindow::ID_PACK_LIST).selectedItems().isEmpty());
    // The core also holds no pack selection after the refill, not just the widget.
    EXPECT_EQ(w.Packer().SelectedIndex(PackerWindow::ID_PACK_LIST), -1);
    Select(List(PackerWindow::ID_PACK_LIST), "Alpha.zpk");
    EXPECT_EQ(Status(), "Scenario ZPK File: Alpha.zpk");
}

// The hidden commands are reached by their keys and by the context menus' actions; the lists'
// tips tell of them.
TEST_F(QtPackerWindowTest, HiddenCommandsHaveKeysContextMenusAndTips) {
    Scenario("Alpha", kAlpha);
    QtPackerWindow& w = Open();
    Select(List(PackerWindow::ID_FOLDER_LIST), "Alpha");
    // The pack is made by calling the core's command directly, so this test rests only on the keys
    // and menus that follow.
    w.Packer().OnCommand(PackerWindow::ID_CREATE_PACK);
    Select(List(PackerWindow::ID_PACK_LIST), "Alpha.zpk");
    // Ctrl+K on the pack list runs Check Sum on the selected pack; its only effect seen here is
    // the message.
    QTest::keyClick(&List(PackerWindow::ID_PACK_LIST), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Check matched file and passed in value."});
    QTest::keyClick(&List(PackerWindow::ID_PACK_LIST), Qt::Key_E, Qt::ControlModifier);
    // Ctrl+E extracts the selected pack into __TEMP_SCEN__. That tree must equal the one it was
    // packed from, binary file included.
    EXPECT_EQ(TreeDifference(ReadTree(InScenarios("__TEMP_SCEN__")), kAlpha), "");
    std::vector<QString> actions;
    // Each action is joined with its shortcut's text, so the order and the key binding are checked
    // together.
    for (const QAction* action : w.actions())
        actions.push_back(action->text() + " " + action->shortcut().toString());
    EXPECT_EQ(actions, (std::vector<QString>{"Extract ZPK File Ctrl+E", "Check Sum Ctrl+K",
                                             "Build ZPK Ctrl+B"}));
    EXPECT_EQ(List(PackerWindow::ID_PACK_LIST).toolTip().toStdString(),
              PackerWindow::PackListTip());
    EXPECT_EQ(List(PackerWindow::ID_FOLDER_LIST).toolTip().toStdString(),
              PackerWindow::FolderListTip());
    EXPECT_TRUE(List(PackerWindow::ID_PACK_LIST).toolTip().contains("Ctrl+E"));

    // A right click on the pack list offers the pack's commands; elsewhere Build ZPK.
    const auto menuAt = [&w](const QPoint& at) {
        QStringList shown;
        QTimer::singleShot(0, [&shown] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (const QAction* action : menu->actions())
                shown << action->text();
            menu->close();
        });
        // The event carries both the point in window coordinates and its global position, as a
        // real right click would.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, w.mapToGlobal(at));
        QApplication::sendEvent(&w, &event);
        return shown;
    };
    // The list's geometry is relative to its parent, so its centre serves as a window point that
    // must fall on the pack list.
    EXPECT_EQ(menuAt(List(PackerWindow::ID_PACK_LIST).geometry().center()),
              (QStringList{"Extract ZPK File", "Check Sum"}));
    EXPECT_EQ(menuAt(List(PackerWindow::ID_FOLDER_LIST).geometry().center()),
              QStringList{"Build ZPK"});
}

// Each of the four ways is tried on a newly opened window with a folder selected. Each must hide
// the window without any message.
TEST_F(QtPackerWindowTest, CloseButtonEnterEscapeAndTheCloseBoxEndTheWindow) {
    const std::vector<std::pair<const char*, std::function<void(QtPackerWindow&)>>> ways = {
        {"Close",
         [](QtPackerWindow& w) {
             QTest::mouseClick(static_cast<QPushButton*>(w.Control(PackerWindow::ID_CLOSE)),
                               Qt::LeftButton);
         }},
        {"Enter",
         [](QtPackerWindow& w) {
             QTest::keyClick(w.List(PackerWindow::ID_FOLDER_LIST), Qt::Key_Return);
         }},
        {"Escape",
         [](QtPackerWindow& w) {
             QTest::keyClick(w.List(PackerWindow::ID_PACK_LIST), Qt::Key_Escape);
         }},
        {"CloseBox", [](QtPackerWindow& w) { w.close(); }},
    };
    Scenario("Alpha", kAlpha);
    for (const auto& [name, close] : ways) {
        // Open drops the previous window each time, so every case starts from a new, shown window.
        QtPackerWindow& w = Open();
        Select(List(PackerWindow::ID_FOLDER_LIST), "Alpha");
        close(w);
        // Pending events are processed, so a close queued by the key or the click has happened
        // before the check.
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.isVisible()) << name;
        EXPECT_TRUE(Messages().empty()) << name;
    }
}

}  // namespace
}  // namespace brisko::test
