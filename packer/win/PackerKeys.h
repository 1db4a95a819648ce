// The hidden buttons' commands on the Windows API: Ctrl and a letter as accelerators, and the
// items of the context menus, both from the pack creator's command keys.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "PackerWindow.h"
#include "WinApi.h"

namespace brisko {

// One accelerator a command key: Ctrl with the letter's key sends the command's id.
std::vector<ACCEL> CommandAccelerators(std::span<const CommandKey> keys);

// A context menu item's text: the command and its key, "Check Sum\tCtrl+K".
std::wstring CommandMenuText(const CommandKey& key);

// The commands a context menu offers: on the pack list those of a pack, elsewhere the batch.
std::vector<CommandKey> ContextMenuCommands(std::span<const CommandKey> keys, bool onPacks);

}  // namespace brisko
