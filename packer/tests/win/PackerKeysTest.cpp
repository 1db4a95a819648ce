/*
 * Tests the helpers that turn the pack creator's command keys into Win32 accelerator entries,
 * context menu commands and menu texts. CommandAccelerators must give one entry for each of
 * PackerWindow::CommandKeys. Each entry is a virtual key with Control, and its command must equal
 * what CommandForKey gives for that letter with Control down. ContextMenuCommands splits the same
 * keys by whether the menu is over the pack list.
 */
#include "PackerKeys.h"

#include <gtest/gtest.h>

namespace brisko {
namespace {

// Ctrl+E, Ctrl+K and Ctrl+B send the commands of the hidden buttons, as the pack creator's keys
// say; the letter alone or with another modifier sends nothing.
TEST(CommandAcceleratorsTest, CtrlAndTheLetterSendTheCommand) {
    const std::vector<ACCEL> accelerators = CommandAccelerators(PackerWindow::CommandKeys());
    ASSERT_EQ(accelerators.size(), PackerWindow::CommandKeys().size());
    for (const ACCEL& accelerator : accelerators) {
        EXPECT_EQ(accelerator.fVirt, FVIRTKEY | FCONTROL);
        EXPECT_EQ(PackerWindow::CommandForKey(static_cast<char>(accelerator.key), true),
                  accelerator.cmd);
    }
    const std::pair<char, int> expected[] = {{'E', PackerWindow::ID_EXTRACT_PACK},
                                             {'K', PackerWindow::ID_CHECK_SUM},
                                             {'B', PackerWindow::ID_BUILD_PACKS}};
    for (const auto& [letter, id] : expected) {
        bool found = false;
        // The letters are searched for rather than read at fixed places, so the accelerators may
        // come in any order.
        for (const ACCEL& accelerator : accelerators)
            found = found || (accelerator.key == letter && accelerator.cmd == id);
        EXPECT_TRUE(found) << letter;
    }
}

TEST(ContextMenuCommandsTest, APacksCommandsOnThePackListTheBatchElsewhere) {
    const std::vector<CommandKey> onPacks =
        ContextMenuCommands(PackerWindow::CommandKeys(), true);
    ASSERT_EQ(onPacks.size(), 2u);
    EXPECT_EQ(onPacks[0].id, PackerWindow::ID_EXTRACT_PACK);
    EXPECT_EQ(onPacks[1].id, PackerWindow::ID_CHECK_SUM);
    const std::vector<CommandKey> elsewhere =
        ContextMenuCommands(PackerWindow::CommandKeys(), false);
    ASSERT_EQ(elsewhere.size(), 1u);
    EXPECT_EQ(elsewhere[0].id, PackerWindow::ID_BUILD_PACKS);
    // A menu item's text puts its shortcut after a tab, which a Windows menu shows as a separate
    // column.
    EXPECT_EQ(CommandMenuText(elsewhere[0]), L"Build ZPK\tCtrl+B");
    EXPECT_EQ(CommandMenuText(onPacks[1]), L"Check Sum\tCtrl+K");
}

}  // namespace
}  // namespace brisko
