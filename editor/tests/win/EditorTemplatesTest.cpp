// The editor's windows as Tavrel.rc makes them.
#include <gtest/gtest.h>

#include "DialogTemplate.h"
#include "EditorResources.h"
#include "WinApi.h"

namespace tavrel {
namespace {

using desktop::testing::DialogItem;
using desktop::testing::DialogTemplate;
using desktop::testing::LoadDialogTemplate;

// True only when every bit of bits is set in style, so one missing flag among several ORed flags
// fails the check. For example, style 0b0110 with bits 0b0011 gives 0b0010, which is not 0b0011,
// so the result is false.
bool Has(std::uint32_t style, std::uint32_t bits) {
    return (style & bits) == bits;
}

TEST(EditorTemplatesTest, TheMainWindowHoldsTheGridAndTheHiddenCellEditor) {
    const std::optional<DialogTemplate> window = LoadDialogTemplate(IDD_EDITOR);
    // ASSERT ends the test when no template comes back, because every check below dereferences it.
    ASSERT_TRUE(window);
    EXPECT_EQ(window->width, 320);
    EXPECT_EQ(window->height, 201);
    EXPECT_EQ(window->title, L"Tavrel - No File Open");
    EXPECT_EQ(window->font, L"MS Shell Dlg");
    EXPECT_EQ(window->pointSize, 8);
    EXPECT_TRUE(Has(window->style, WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU));
    EXPECT_FALSE(window->style & WS_VISIBLE);  // shown once the table is open

    // ASSERT_TRUE stops on a null pointer before any field of the item is read.
    const DialogItem* grid = window->Item(IDC_GRID);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->windowClass, L"SYSLISTVIEW32");
    // LVS_OWNERDATA makes the list view virtual: it holds no item texts itself and asks its owner
    // for them.
    EXPECT_TRUE(Has(grid->style, LVS_REPORT | LVS_OWNERDATA | LVS_NOSORTHEADER | WS_CLIPCHILDREN));
    EXPECT_FALSE(grid->style & LVS_SINGLESEL);  // several rows may be selected

    const DialogItem* editor = window->Item(IDC_CELL_EDITOR);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowClass, L"EDIT");
    EXPECT_TRUE(Has(editor->style, ES_AUTOHSCROLL | ES_NOHIDESEL | WS_BORDER));
    // Both flags are tested in one AND, so the check fails if either one is set.
    EXPECT_FALSE(editor->style & (WS_VISIBLE | ES_MULTILINE));

    const DialogItem* problems = window->Item(IDC_PROBLEMS);
    ASSERT_TRUE(problems);
    EXPECT_FALSE(problems->style & WS_VISIBLE);  // shown while there are problems
    EXPECT_TRUE(Has(problems->style, LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL));
}

TEST(EditorTemplatesTest, FindOffersTheHistoryInAFieldThatDoesNotScroll) {
    const std::optional<DialogTemplate> find = LoadDialogTemplate(IDD_FIND);
    ASSERT_TRUE(find);
    EXPECT_EQ(find->title, L"Find");
    const DialogItem* label = find->Item(IDC_FIND_LABEL);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, L"Type in search string:");
    const DialogItem* combo = find->Item(IDC_FIND_TEXT);
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->windowClass, L"COMBOBOX");
    // The low two bits hold a combo box type value, not independent flags. Has(style,
    // CBS_DROPDOWN) would also pass CBS_DROPDOWNLIST (3), which cannot be edited, so the masked
    // value must equal CBS_DROPDOWN exactly.
    EXPECT_EQ(combo->style & 0x3, static_cast<std::uint32_t>(CBS_DROPDOWN));  // editable
    EXPECT_FALSE(combo->style & (CBS_AUTOHSCROLL | CBS_SORT));
    EXPECT_TRUE(combo->style & WS_VSCROLL);
    const DialogItem* ok = find->Item(IDOK);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text, L"OK");
    // The low four bits hold the button type. BS_DEFPUSHBUTTON is 1, so Has would also accept
    // types such as BS_AUTOCHECKBOX (3), and the masked value must match exactly.
    EXPECT_EQ(ok->style & 0xF, static_cast<std::uint32_t>(BS_DEFPUSHBUTTON));
    const DialogItem* cancel = find->Item(IDCANCEL);
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->text, L"Cancel");
}

// The manifest asks for the common controls of version 6, per-monitor DPI awareness and long
// paths.
TEST(EditorTemplatesTest, TheManifestAsksForVisualStylesDpiAwarenessAndLongPaths) {
    // Substring searches keep these checks independent of attribute order and layout in the
    // manifest. Each check fails only when its text is absent.
    const std::string manifest = desktop::testing::LoadManifest();
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2<"), std::string::npos);
    EXPECT_NE(manifest.find("<longPathAware"), std::string::npos);
}

}  // namespace
}  // namespace tavrel
