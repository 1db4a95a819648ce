/*
 * Builds a Windows menu bar from the editor's menus, one popup per menu and in their order, with
 * the UTF-8 titles and item texts converted to UTF-16.
 */
#include "WinMenu.h"

#include "WinText.h"

namespace tavrel {

HMENU BuildMenuBar(const std::vector<Menu>& menus) {
    HMENU bar = CreateMenu();
    if (!bar) return nullptr;
    for (const Menu& menu : menus) {
        HMENU popup = CreatePopupMenu();
        // A popup that cannot be created is skipped, so that menu is left out of the bar.
        if (!popup) continue;
        for (const MenuItem& item : menu.items) {
            if (item.id == 0) {
                AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
            } else {
                AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(item.id),
                            desktop::WideFromUtf8(item.text).c_str());
            }
        }
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup),
                    desktop::WideFromUtf8(menu.title).c_str());
    }
    return bar;
}

}  // namespace tavrel
