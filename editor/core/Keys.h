// A key as the editor's logic sees it, whatever toolkit reported it: which key, the character a
// letter or digit key stands for, and the modifiers held.
#pragma once

namespace tavrel {

enum class Key {
    OTHER,  // any key the editor has no use for
    HOME,
    END,
    PAGE_UP,
    PAGE_DOWN,
    UP,
    DOWN,
    LEFT,
    RIGHT,
    INSERT,
    DELETE_KEY,
    ENTER,
    ESCAPE,
    F3,
    F7,
    LETTER,  // A to Z, by the letter the keyboard layout gives the key
    DIGIT,   // a digit key of the main keyboard, by where it lies (so Shift+1 is "1")
    SPACE,
    MINUS,   // "-"
    PLUS,    // "+"
    PERIOD,  // "."
};

struct KeyPress {
    Key key = Key::OTHER;
    char character = 0;  // LETTER: 'A' to 'Z'; DIGIT: '0' to '9'
    bool ctrl = false;
    bool shift = false;
};

}  // namespace tavrel
