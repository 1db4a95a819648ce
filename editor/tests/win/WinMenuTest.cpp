/*
 * Checks that BuildMenuBar turns Menu values into a Win32 menu bar. The tests read the bar back
 * through the Windows menu API: item counts, texts, command ids and separator types. An entry with
 * id 0 and empty text becomes a separator. Each test destroys the bar it built.
 */
#include "WinMenu.h"

#include <gtest/gtest.h>

#include "EditorCommands.h"

namespace tavrel {
namespace {

std::wstring ItemText(HMENU menu, int position) {
    wchar_t text[256] = {};
    // The buffer is zero-filled, so a failed call yields an empty string. Texts longer than 255
    // characters come back cut short.
    GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
    return text;
}

bool IsSeparator(HMENU menu, int position) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    // MIIM_FTYPE asks only for the type. The zeroed info makes a failed call read as no separator.
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    return (info.fType & MFT_SEPARATOR) != 0;
}

// The bar holds the menus in order, each item with its text (access key and shortcut kept) and
// its command id, the separators where the editor puts them.
TEST(BuildMenuBarTest, MenusItemsIdsAndSeparators) {
    const std::vector<Menu> menus = {
        {"&File", {{ID_FILE_OPEN, "&Open..."}, {0, ""}, {ID_APP_EXIT, "&Exit"}}},
        {"&Edit", {{ID_UNDO_DELETE_ROW, "&Undo Delete Row\tCtrl+Z"},
                   {ID_FIND, "&Find \xC3\xA9t\xC3\xA9\tCtrl+F"}}},
    };
    HMENU bar = BuildMenuBar(menus);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(ItemText(bar, 0), L"&File");
    EXPECT_EQ(ItemText(bar, 1), L"&Edit");

    HMENU file = GetSubMenu(bar, 0);
    ASSERT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(GetMenuItemID(file, 0), static_cast<UINT>(ID_FILE_OPEN));
    EXPECT_EQ(ItemText(file, 0), L"&Open...");
    EXPECT_TRUE(IsSeparator(file, 1));
    EXPECT_FALSE(IsSeparator(file, 2));
    // Exit stays at position 2, so the separator took a slot of its own.
    EXPECT_EQ(GetMenuItemID(file, 2), static_cast<UINT>(ID_APP_EXIT));

    HMENU edit = GetSubMenu(bar, 1);
    ASSERT_EQ(GetMenuItemCount(edit), 2);
    EXPECT_EQ(ItemText(edit, 0), L"&Undo Delete Row\tCtrl+Z");
    EXPECT_EQ(GetMenuItemID(edit, 1), static_cast<UINT>(ID_FIND));
    EXPECT_EQ(ItemText(edit, 1), L"&Find \u00E9t\u00E9\tCtrl+F");  // UTF-8 texts
    DestroyMenu(bar);
}

TEST(BuildMenuBarTest, NoMenusMakeAnEmptyBar) {
    HMENU bar = BuildMenuBar({});
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetMenuItemCount(bar), 0);
    DestroyMenu(bar);
}

}  // namespace
}  // namespace tavrel
