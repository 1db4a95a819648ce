// Brisko's windows as Brisko.rc makes them, against the pack creator's control ids.
#include <gtest/gtest.h>

#include "BriskoResources.h"
#include "DialogTemplate.h"
#include "PackerWindow.h"
#include "WinApi.h"

namespace brisko {
namespace {

using desktop::testing::DialogItem;
using desktop::testing::DialogTemplate;
using desktop::testing::LoadDialogTemplate;

// Loads the IDD_PACKER dialog resource and checks its size in dialog units, its title, its font
// and its styles. The window has a close box but can be neither resized nor maximised. It holds
// exactly the ten controls checked in the next test.
TEST(PackerTemplateTest, TheWindowIsAFixedDialogInDialogUnits) {
    const std::optional<DialogTemplate> window = LoadDialogTemplate(IDD_PACKER);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->width, 319);
    EXPECT_EQ(window->height, 250);
    EXPECT_EQ(window->title, L"Palvane Games Pack File Creator");
    // The dialog's font and point size set the size of a dialog unit, and so the pixel size of
    // every control.
    EXPECT_EQ(window->font, L"MS Shell Dlg");
    EXPECT_EQ(window->pointSize, 8);
    EXPECT_TRUE(window->style & WS_SYSMENU);  // the close box
    EXPECT_FALSE(window->style & (WS_THICKFRAME | WS_MAXIMIZEBOX));
    EXPECT_EQ(window->items.size(), 10u);
}

// Each control by the id the pack creator's commands have, at its place, with its text, shown or
// hidden.
TEST(PackerTemplateTest, EachControlHasItsIdKindPlaceTextAndVisibility) {
    // Each case gives a control's window class, its place and size in dialog units, its text, and
    // whether WS_VISIBLE is set. The places match those the Qt window test expects.
    struct Case {
        int id;
        const wchar_t* windowClass;
        int x, y, width, height;
        const wchar_t* text;
        bool shown;
    };
    const Case cases[] = {
        {PackerWindow::ID_FOLDER_LIST, L"LISTBOX", 8, 7, 111, 128, L"", true},
        {PackerWindow::ID_PACK_LIST, L"LISTBOX", 136, 7, 111, 128, L"", true},
        {PackerWindow::ID_STATUS_BOX, L"EDIT", 8, 139, 304, 24, L"", true},
        {PackerWindow::ID_CONTENTS_LIST, L"LISTBOX", 8, 168, 240, 75, L"", true},
        {PackerWindow::ID_CLOSE, L"BUTTON", 255, 6, 62, 16, L"Close", true},
        {PackerWindow::ID_CREATE_PACK, L"BUTTON", 255, 28, 62, 16, L"Create ZPK file", true},
        {PackerWindow::ID_EXTRACT_PACK, L"BUTTON", 255, 46, 62, 16, L"Extract ZPK File", false},
        {PackerWindow::ID_CHECK_SUM, L"BUTTON", 255, 64, 62, 16, L"Check Sum", false},
        {PackerWindow::ID_CREATE_MAIN_FILE, L"BUTTON", 255, 95, 62, 16, L"Create Main file",
         false},
        {PackerWindow::ID_BUILD_PACKS, L"BUTTON", 255, 170, 62, 16, L"Build ZPK", false},
    };
    const std::optional<DialogTemplate> window = LoadDialogTemplate(IDD_PACKER);
    ASSERT_TRUE(window);
    for (const Case& c : cases) {
        // Looked up by id, so a control with the wrong id fails at the ASSERT before its other
        // fields are compared.
        const DialogItem* item = window->Item(c.id);
        ASSERT_TRUE(item) << c.id;
        EXPECT_EQ(item->windowClass, c.windowClass) << c.id;
        EXPECT_EQ(item->x, c.x) << c.id;
        EXPECT_EQ(item->y, c.y) << c.id;
        EXPECT_EQ(item->width, c.width) << c.id;
        EXPECT_EQ(item->height, c.height) << c.id;
        EXPECT_EQ(item->text, c.text) << c.id;
        EXPECT_EQ((item->style & WS_VISIBLE) != 0, c.shown) << c.id;
    }
}

// The lists show the pack creator's own order (it sorts them itself, and the selection it hears of
// is an index into that order): no list box sorts again; each tells of selection changes and is as
// tall as placed.
TEST(PackerTemplateTest, ListsKeepTheOrderTheyAreGiven) {
    const std::optional<DialogTemplate> window = LoadDialogTemplate(IDD_PACKER);
    ASSERT_TRUE(window);
    for (const int id :
         {PackerWindow::ID_FOLDER_LIST, PackerWindow::ID_PACK_LIST, PackerWindow::ID_CONTENTS_LIST}) {
        const DialogItem* list = window->Item(id);
        ASSERT_TRUE(list) << id;
        EXPECT_FALSE(list->style & LBS_SORT) << id;
        // Single selection only, since the core hears of one selected index per list.
        EXPECT_FALSE(list->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) << id;
        EXPECT_TRUE(list->style & LBS_NOTIFY) << id;
        // LBS_NOINTEGRALHEIGHT keeps a list box at its placed height rather than shrinking it to a
        // whole number of rows.
        EXPECT_TRUE(list->style & LBS_NOINTEGRALHEIGHT) << id;
        EXPECT_TRUE(list->style & WS_VSCROLL) << id;
    }
    const DialogItem* status = window->Item(PackerWindow::ID_STATUS_BOX);
    ASSERT_TRUE(status);
    // The status box is a multi-line edit control the user cannot type into.
    EXPECT_TRUE(status->style & ES_MULTILINE);
    EXPECT_TRUE(status->style & ES_READONLY);
    const DialogItem* close = window->Item(PackerWindow::ID_CLOSE);
    ASSERT_TRUE(close);
    // A button's type is kept in the low four bits of its style, so the mask compares the type
    // alone. A plain bit test would also pass for other types that share those bits.
    EXPECT_EQ(close->style & 0xF, static_cast<std::uint32_t>(BS_DEFPUSHBUTTON));
}

// The progress dialog must have a text control, a progress bar and a Cancel button under the
// standard IDCANCEL id.
TEST(PackerTemplateTest, TheProgressWindowHasItsTextBarAndCancel) {
    const std::optional<DialogTemplate> progress = LoadDialogTemplate(IDD_PROGRESS);
    ASSERT_TRUE(progress);
    ASSERT_TRUE(progress->Item(IDC_PROGRESS_TEXT));
    const DialogItem* bar = progress->Item(IDC_PROGRESS_BAR);
    ASSERT_TRUE(bar);
    // MSCTLS_PROGRESS32 is the window class of the common controls progress bar.
    EXPECT_EQ(bar->windowClass, L"MSCTLS_PROGRESS32");
    const DialogItem* cancel = progress->Item(IDCANCEL);
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->text, L"Cancel");
}

}  // namespace
}  // namespace brisko
