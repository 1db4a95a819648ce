/*
 * Tests how TranslateKey turns a WM_KEYDOWN's virtual key and key data into the grid's Key and
 * character, and how KeyOfCharacter sorts typed characters. KeyData builds the key data each case
 * needs. A table of cases runs through TranslateKey with both modifiers off, and a second test
 * checks that Ctrl and Shift pass through unchanged. The digit cases show that the scan code, not
 * the virtual key, makes a digit, so a French layout's key still gives '1'.
 */
#include "WinKeys.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

// The key data of a WM_KEYDOWN: the scan code in bits 16-23, bit 24 for the extended keys.
LPARAM KeyData(int scan, bool extended = false) {
    // The low 1 is a repeat count of one in bits 0-15. For example, KeyData(0x1E) is 0x001E0001,
    // and KeyData(0x1E, true) adds bit 24 to give 0x011E0001.
    return static_cast<LPARAM>(scan) << 16 | (extended ? LPARAM{1} << 24 : 0) | 1;
}

TEST(TranslateKeyTest, KeysTheGridKnows) {
    struct Case {
        const char* name;
        WPARAM virtualKey;
        LPARAM keyData;
        Key key;
        char character;
    };
    // A character of 0 means the key brings no character with it. Only digits and letters expect
    // one.
    const Case cases[] = {
        {"letter", 'A', KeyData(0x1E), Key::LETTER, 'A'},
        {"last letter", 'Z', KeyData(0x2C), Key::LETTER, 'Z'},
        // Digits by where they lie: "1" with Shift gives "!", a French layout's key gives "&"
        // and another virtual key; the scan code is the same.
        {"digit 1", '1', KeyData(0x02), Key::DIGIT, '1'},
        {"digit 9", '9', KeyData(0x0A), Key::DIGIT, '9'},
        {"digit 0", '0', KeyData(0x0B), Key::DIGIT, '0'},
        {"French layout's 1 key", VK_OEM_8, KeyData(0x02), Key::DIGIT, '1'},
        {"keypad 7", VK_NUMPAD7, KeyData(0x47), Key::DIGIT, '7'},
        {"keypad 0", VK_NUMPAD0, KeyData(0x52), Key::DIGIT, '0'},
        {"space", VK_SPACE, KeyData(0x39), Key::SPACE, 0},
        {"Home", VK_HOME, KeyData(0x47, true), Key::HOME, 0},
        {"keypad Home (Num Lock off)", VK_HOME, KeyData(0x47), Key::HOME, 0},
        {"End", VK_END, KeyData(0x4F, true), Key::END, 0},
        {"Page Up", VK_PRIOR, KeyData(0x49, true), Key::PAGE_UP, 0},
        {"Page Down", VK_NEXT, KeyData(0x51, true), Key::PAGE_DOWN, 0},
        {"Up", VK_UP, KeyData(0x48, true), Key::UP, 0},
        {"Down", VK_DOWN, KeyData(0x50, true), Key::DOWN, 0},
        {"Left", VK_LEFT, KeyData(0x4B, true), Key::LEFT, 0},
        {"Right", VK_RIGHT, KeyData(0x4D, true), Key::RIGHT, 0},
        {"Insert", VK_INSERT, KeyData(0x52, true), Key::INSERT, 0},
        {"Delete", VK_DELETE, KeyData(0x53, true), Key::DELETE_KEY, 0},
        {"Enter", VK_RETURN, KeyData(0x1C), Key::ENTER, 0},
        {"keypad Enter", VK_RETURN, KeyData(0x1C, true), Key::ENTER, 0},
        {"Escape", VK_ESCAPE, KeyData(0x01), Key::ESCAPE, 0},
        {"F3", VK_F3, KeyData(0x3D), Key::F3, 0},
        {"F7", VK_F7, KeyData(0x41), Key::F7, 0},
        // A key whose scan code lies among the digits' but is extended is no digit.
        {"extended key on a digit's scan code", VK_BROWSER_BACK, KeyData(0x0A, true), Key::OTHER,
         0},
        {"the signs come with their character", VK_OEM_MINUS, KeyData(0x0C), Key::OTHER, 0},
        {"Tab", VK_TAB, KeyData(0x0F), Key::OTHER, 0},
        {"F4", VK_F4, KeyData(0x3E), Key::OTHER, 0},
        {"Shift alone", VK_SHIFT, KeyData(0x2A), Key::OTHER, 0},
    };
    for (const Case& c : cases) {
        // Both modifiers are off here, so these cases check only the key and the character. The
        // flags are checked in the next test.
        const KeyPress key = TranslateKey(c.virtualKey, c.keyData, false, false);
        EXPECT_EQ(key.key, c.key) << c.name;
        EXPECT_EQ(key.character, c.character) << c.name;
    }
}

TEST(TranslateKeyTest, ModifiersAreCarriedAsGiven) {
    // A Ctrl shortcut still arrives as a LETTER with its own character. Shift+1 keeps the
    // character '1' rather than '!'.
    const KeyPress ctrlC = TranslateKey('C', KeyData(0x2E), true, false);
    EXPECT_EQ(ctrlC.key, Key::LETTER);
    EXPECT_TRUE(ctrlC.ctrl);
    EXPECT_FALSE(ctrlC.shift);
    const KeyPress shiftOne = TranslateKey('1', KeyData(0x02), false, true);
    EXPECT_EQ(shiftOne.character, '1');
    EXPECT_TRUE(shiftOne.shift);
    EXPECT_FALSE(shiftOne.ctrl);
}

TEST(KeyOfCharacterTest, TheSignsOfANumber) {
    EXPECT_EQ(KeyOfCharacter(L'-'), Key::MINUS);
    EXPECT_EQ(KeyOfCharacter(L'+'), Key::PLUS);
    EXPECT_EQ(KeyOfCharacter(L'.'), Key::PERIOD);
    // Every other character must give a result that tests false, including the comma, letters,
    // digits, a control character and an accented letter. The int cast makes a failure name the
    // character's code.
    for (const wchar_t other : {L',', L'a', L'1', L'!', L' ', L'\r', L'\x03', L'\u00E9'})
        EXPECT_FALSE(KeyOfCharacter(other)) << static_cast<int>(other);
}

}  // namespace
}  // namespace tavrel
