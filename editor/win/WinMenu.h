// The editor's menu bar on the Windows API, built from the menus the editor's logic has now.
#pragma once

#include "WinApi.h"

#include <vector>

#include "EditorView.h"

namespace tavrel {

// A menu bar of the menus: each item's text (UTF-8, "&" before its access key, a tab before the
// shortcut it shows) and command id; id 0 a separator. The caller owns the menu.
HMENU BuildMenuBar(const std::vector<Menu>& menus);

}  // namespace tavrel
