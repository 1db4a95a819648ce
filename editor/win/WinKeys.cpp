/*
 * Turns a WM_KEYDOWN's virtual-key code and key data into the editor's KeyPress, and a WM_CHAR's
 * character into one of the sign keys. The state of Ctrl and Shift is read from the keyboard at
 * the moment the message is handled.
 */
#include "WinKeys.h"

namespace tavrel {
namespace {

constexpr int kScanOne = 0x02;   // scan codes 0x02 ("1") to 0x0B ("0") on every layout
constexpr LPARAM kExtended = 1 << 24;

struct NamedKey {
    WPARAM virtualKey;
    Key key;
};

constexpr NamedKey kNamedKeys[] = {
    {VK_HOME, Key::HOME},      {VK_END, Key::END},       {VK_PRIOR, Key::PAGE_UP},
    {VK_NEXT, Key::PAGE_DOWN}, {VK_UP, Key::UP},         {VK_DOWN, Key::DOWN},
    {VK_LEFT, Key::LEFT},      {VK_RIGHT, Key::RIGHT},   {VK_INSERT, Key::INSERT},
    {VK_DELETE, Key::DELETE_KEY}, {VK_RETURN, Key::ENTER}, {VK_ESCAPE, Key::ESCAPE},
    {VK_F3, Key::F3},          {VK_F7, Key::F7},         {VK_SPACE, Key::SPACE},
};

}  // namespace

KeyPress TranslateKey(WPARAM virtualKey, LPARAM keyData, bool ctrl, bool shift) {
    KeyPress key;
    key.ctrl = ctrl;
    key.shift = shift;
    // Bits 16 to 23 of a key message's data hold the scan code.
    const int scan = static_cast<int>((keyData >> 16) & 0xFF);
    if (!(keyData & kExtended) && scan >= kScanOne && scan < kScanOne + 10) {
        key.key = Key::DIGIT;
        // The ten scan codes map to the digits 1 to 9 and then 0. For example, scan 0x02 gives (0
        // + 1) % 10 = 1, and scan 0x0B gives (9 + 1) % 10 = 0, so the last key is "0".
        key.character = static_cast<char>('0' + (scan - kScanOne + 1) % 10);
        return key;
    }
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        key.key = Key::LETTER;
        key.character = static_cast<char>(virtualKey);
        return key;
    }
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
        key.key = Key::DIGIT;
        key.character = static_cast<char>('0' + (virtualKey - VK_NUMPAD0));
        return key;
    }
    // A code that matches no entry leaves key.key at KeyPress's default, with ctrl and shift still
    // filled in.
    for (const NamedKey& named : kNamedKeys) {
        if (named.virtualKey == virtualKey) key.key = named.key;
    }
    return key;
}

std::optional<Key> KeyOfCharacter(wchar_t character) {
    switch (character) {
        case L'-':
            return Key::MINUS;
        case L'+':
            return Key::PLUS;
        case L'.':
            return Key::PERIOD;
        default:
            return std::nullopt;
    }
}

bool CtrlHeld() {
    // GetKeyState sets the high bit of its SHORT, which makes the value negative, while the key is
    // down.
    return GetKeyState(VK_CONTROL) < 0;
}

bool ShiftHeld() {
    return GetKeyState(VK_SHIFT) < 0;
}

}  // namespace tavrel
