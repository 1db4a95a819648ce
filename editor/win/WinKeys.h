// Keys of the Windows API as the editor's logic takes them.
#pragma once

#include "WinApi.h"

#include <optional>

#include "Keys.h"

namespace tavrel {

// The key of a WM_KEYDOWN: letters by their virtual-key code ('A' to 'Z'), the digits of the main
// keyboard by where they lie (their scan code, so that Shift+1 or a French layout's "&" key is
// "1"), the keypad's digits by their code, the other keys the grid knows by name. The signs ("-",
// "+", ".") are none here: they come with their character (KeyOfCharacter).
KeyPress TranslateKey(WPARAM virtualKey, LPARAM keyData, bool ctrl, bool shift);

// The key a WM_CHAR stands for when its WM_KEYDOWN named none: the signs of a number, whichever
// key of the layout types them.
std::optional<Key> KeyOfCharacter(wchar_t character);

// Ctrl and Shift as the keyboard holds them while the message is handled.
bool CtrlHeld();
bool ShiftHeld();

}  // namespace tavrel
