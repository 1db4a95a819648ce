#include "WinText.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

// The game's letters keep their bytes through a window whatever the system's code page: é, ß, Œ,
// € and the five bytes the code page leaves undefined.
TEST(WinTextTest, Cp1252BytesRoundTripThroughUtf16) {
    const std::string bytes = "\xE9\xDF\x8C\x80 \x81\x8D\x8F\x90\x9D \xFF";
    const std::wstring wide = WideFromCp1252(bytes);
    EXPECT_EQ(wide, L"\u00E9\u00DF\u0152\u20AC \u0081\u008D\u008F\u0090\u009D \u00FF");
    bool lossless = false;
    EXPECT_EQ(Cp1252FromWide(wide, &lossless), bytes);
    EXPECT_TRUE(lossless);

    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Cp1252FromWide(WideFromCp1252(all)), all);
}

TEST(WinTextTest, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    bool lossless = true;
    // Polish Ł (in 1250, not in 1252), a Japanese letter, and a character beyond the BMP.
    EXPECT_EQ(Cp1252FromWide(L"\u0141\u3042\U0001F600x", &lossless), "???x");
    EXPECT_FALSE(lossless);
}

TEST(WinTextTest, HostTextIsUtf8AndOtherTextIsReadAsTheGamesBytes) {
    EXPECT_EQ(WideFromUtf8("C:\\Spiele\\\xC3\xA9t\xC3\xA9"), L"C:\\Spiele\\\u00E9t\u00E9");
    EXPECT_EQ(Utf8FromWide(L"\u00E9\u20AC\U0001F600"), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    // Not UTF-8: a name written by an 8-bit program shows its letters, not garbage.
    EXPECT_EQ(WideFromUtf8("Br\xFC" "cke"), L"Br\u00FC" L"cke");
}

}  // namespace
}  // namespace desktop
