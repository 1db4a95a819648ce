// What may enter a cell while it is edited: commas and line breaks stay out (a spreadsheet cell's
// own line end silently, anything else with a note), characters the code page cannot hold become
// "?", and what the cell held already is kept.
#include <gtest/gtest.h>

#include "CellInput.h"

namespace tavrel::test {
namespace {

TEST(CellInputTest, ACommaOrALineBreakNeverEntersACell) {
    struct Case {
        const char* name;
        std::u16string accepted;  // the box's text before
        std::u16string input;     // after a paste or a key
        std::size_t caret;        // after the paste
        std::u16string text;      // what the box is to hold
        std::size_t expectCaret;
        bool refused;
    };
    const Case cases[] = {
        {"SpreadsheetCellWithCrLf", u"", u"pasted\r\n", 8, u"pasted", 6, false},
        {"TrailingLf", u"", u"pasted\n", 7, u"pasted", 6, false},
        {"CommaLeftOut", u"", u"1,5", 3, u"15", 2, true},
        {"LineBreakInside", u"", u"a\r\nb\r\n", 6, u"ab", 2, true},
        {"PlainText", u"", u"plain", 5, u"plain", 5, false},
        {"TypedComma", u"9", u"9,", 2, u"9", 1, true},
        {"PastedIntoTheMiddle", u"ad", u"ab,cd", 4, u"abcd", 3, true},
        {"LoneCrTyped", u"x", u"x\r", 2, u"x", 1, false},
        {"Unchanged", u"a,b", u"a,b", 1, u"a,b", 1, false},
    };
    for (const Case& c : cases) {
        const CellInput result = FilterCellInput(c.accepted, c.input, c.caret);
        EXPECT_TRUE(result.text == c.text) << c.name;
        EXPECT_EQ(result.caret, c.expectCaret) << c.name;
        EXPECT_EQ(result.refused, c.refused) << c.name;
    }
    EXPECT_STREQ(kCellRefusedNote, "A cell cannot hold a comma or a line break.");
}

// A cell read with a lone CR (or a comma, by hand) in it keeps it through an edit of another part
// of its text: only what came in is looked at.
TEST(CellInputTest, WhatACellAlreadyHoldsIsKept) {
    const CellInput cr = FilterCellInput(u"x\ry", u"x\ryz", 4);
    EXPECT_TRUE(cr.text == u"x\ryz");
    EXPECT_EQ(cr.caret, 4u);
    EXPECT_FALSE(cr.refused);
    const CellInput comma = FilterCellInput(u"1,5", u"1,5,", 4);
    EXPECT_TRUE(comma.text == u"1,5");
    EXPECT_EQ(comma.caret, 3u);
    EXPECT_TRUE(comma.refused);
}

// Text outside the code page is held as "?", never as a wrong byte; a character outside the
// basic plane (two UTF-16 units) is one "?".
TEST(CellInputTest, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    struct Case {
        const char* name;
        std::u16string input;
        std::size_t caret;
        std::u16string text;
        std::size_t expectCaret;
    };
    const Case cases[] = {
        {"Snowman", u"\u2603 snow \u20AC", 8, u"? snow \u20AC", 8},
        {"EightBitLettersStay", u"\u00e9t\u00e9 \u0081", 5, u"\u00e9t\u00e9 \u0081", 5},
        {"SurrogatePairIsOneCharacter", u"a\U0001F600b", 3, u"a?b", 2},
        {"LoneSurrogate", u"a\xD800", 2, u"a?", 2},
    };
    for (const Case& c : cases) {
        const CellInput result = FilterCellInput(u"", c.input, c.caret);
        EXPECT_TRUE(result.text == c.text) << c.name;
        EXPECT_EQ(result.caret, c.expectCaret) << c.name;
        EXPECT_FALSE(result.refused) << c.name;
    }
}

}  // namespace
}  // namespace tavrel::test
