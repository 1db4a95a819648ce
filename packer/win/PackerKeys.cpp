/*
 * Turns the pack creator's command keys into Windows forms: one Ctrl accelerator per key, menu
 * item texts, and the keys a context menu offers. On the pack list that is every command but Build
 * ZPK, elsewhere Build ZPK alone.
 */
#include "PackerKeys.h"

#include "WinText.h"

namespace brisko {

std::vector<ACCEL> CommandAccelerators(std::span<const CommandKey> keys) {
    std::vector<ACCEL> accelerators;
    for (const CommandKey& key : keys) {
        // The letter is used as a virtual-key code, which for letters is the upper-case character,
        // so letters must be A to Z.
        accelerators.push_back(
            {FVIRTKEY | FCONTROL, static_cast<WORD>(key.letter), static_cast<WORD>(key.id)});
    }
    return accelerators;
}

std::wstring CommandMenuText(const CommandKey& key) {
    return desktop::WideFromUtf8(key.text) + L"\tCtrl+" + static_cast<wchar_t>(key.letter);
}

std::vector<CommandKey> ContextMenuCommands(std::span<const CommandKey> keys, bool onPacks) {
    std::vector<CommandKey> commands;
    for (const CommandKey& key : keys) {
        if ((key.id == PackerWindow::ID_BUILD_PACKS) != onPacks) commands.push_back(key);
    }
    return commands;
}

}  // namespace brisko
