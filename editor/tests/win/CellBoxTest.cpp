#include <gtest/gtest.h>

#include "CellInput.h"
#include "WinCellEditor.h"

namespace tavrel {
namespace {

// What the cell editor lets in, in its own UTF-16: only what came in since the last accepted
// text is looked at; the caret lands after what was kept.
TEST(FilterBoxTextTest, WhatACellCannotHoldIsLeftOut) {
    struct Case {
        const char* name;
        std::wstring accepted;
        std::wstring typed;
        std::size_t caret;
        std::wstring text;
        std::size_t caretAfter;
        bool refused;
    };
    const Case cases[] = {
        {"a letter", L"ab", L"axb", 2, L"axb", 2, false},
        {"a comma typed", L"ab", L"a,b", 2, L"ab", 1, true},
        {"a pasted line end at the end goes silently", L"", L"12\r\n", 4, L"12", 2, false},
        {"a pasted line break inside", L"", L"1\r\n2", 4, L"12", 2, true},
        {"a comma in the cell's own text stays", L"a,b", L"a,bc", 4, L"a,bc", 4, false},
        {"Polish \u0141 is not in the code page", L"", L"\u0141", 1, L"?", 1, false},
        {"the game's letters are", L"", L"\u00E9\u00DF\u0152\u20AC", 4,
         L"\u00E9\u00DF\u0152\u20AC", 4, false},
        {"a character beyond the BMP is one ?", L"x", L"x\U0001F600", 3, L"x?", 2, false},
    };
    for (const Case& c : cases) {
        const BoxText box = FilterBoxText(c.accepted, c.typed, c.caret);
        EXPECT_EQ(box.text, c.text) << c.name;
        EXPECT_EQ(box.caret, c.caretAfter) << c.name;
        EXPECT_EQ(box.refused, c.refused) << c.name;
    }
}

}  // namespace
}  // namespace tavrel
