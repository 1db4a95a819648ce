// JSON output of the tools, and the reader the tests parse it back with.
#include <gtest/gtest.h>

#include <stdexcept>

#include "JsonText.h"
#include "JsonValue.h"

namespace base {
namespace {

using test::JsonValue;

TEST(JsonTextTest, StringsAreEscapedAndReadBack) {
    struct Case {
        std::string utf8;
        std::string json;
        std::string readBack;  // what a reader gets
    };
    const Case cases[] = {
        {"units.csv", "\"units.csv\"", "units.csv"},
        {"a\"b\\c", "\"a\\\"b\\\\c\"", "a\"b\\c"},
        {"tab\there\r\n", "\"tab\\there\\r\\n\"", "tab\there\r\n"},
        {std::string("nul\0bell\a", 9), "\"nul\\u0000bell\\u0007\"", std::string("nul\0bell\a", 9)},
        {"del\x7f", "\"del\\u007f\"", "del\x7f"},
        {"Fennick \xc3\x89tang \xe2\x82\xac", "\"Fennick \xc3\x89tang \xe2\x82\xac\"",
         "Fennick \xc3\x89tang \xe2\x82\xac"},
        // A byte that is no UTF-8 (an 8-bit host name) becomes U+FFFD.
        {"caf\xe9.csv", "\"caf\xef\xbf\xbd.csv\"", "caf\xef\xbf\xbd.csv"},
        // A lone surrogate that a Windows name may hold is kept as an escape.
        {"x\xed\xa0\x80y", "\"x\\ud800y\"", "x\xed\xa0\x80y"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonString(c.utf8), c.json) << c.json;
        // Reading back gives the input, except where a byte that is no UTF-8 was already replaced
        // by U+FFFD.
        EXPECT_EQ(JsonValue::Parse(JsonString(c.utf8)).Str(), c.readBack) << c.json;
    }
}

TEST(JsonTextTest, GameTextIsDecodedFromWindows1252) {
    // 0x80 and 0xE9 become the euro sign and é in UTF-8; 0x81, undefined in Windows-1252, becomes
    // the control character U+0081 and so is escaped like the tab.
    EXPECT_EQ(JsonCp1252("\x80 \xe9 \x81\t"), "\"\xe2\x82\xac \xc3\xa9 \\u0081\\t\"");
}

TEST(JsonTextTest, ObjectsHoldTheirFieldsInOrder) {
    const std::string text = JsonObject()
                                 .Text("file", "a.csv")
                                 .Cp1252("name", "Data Files\\\xe9.csv")
                                 .Number("high", -5)
                                 .Unsigned("low", 4294967295u)
                                 .Bool("same", false)
                                 .Null("seed")
                                 .Raw("lines", JsonArray({"1", "2"}))
                                 .Done();
    // Fields come in call order, without spaces; the Cp1252 field both decodes é and doubles the
    // backslash, and Raw puts JsonArray's text in unquoted.
    EXPECT_EQ(text,
              "{\"file\":\"a.csv\",\"name\":\"Data Files\\\\\xc3\xa9.csv\",\"high\":-5,"
              "\"low\":4294967295,\"same\":false,\"seed\":null,\"lines\":[1,2]}");
    const JsonValue value = JsonValue::Parse(text);
    EXPECT_EQ(value["name"].Str(), "Data Files\\\xc3\xa9.csv");
    EXPECT_EQ(value["high"].Int(), -5);
    // The largest 32-bit unsigned value must come back whole through Int.
    EXPECT_EQ(value["low"].Int(), 4294967295);
    EXPECT_FALSE(value["same"].Bool());
    EXPECT_TRUE(value["seed"].IsNull());
    EXPECT_EQ(value["lines"][1].Int(), 2);
    EXPECT_EQ(JsonObject().Done(), "{}");
}

TEST(JsonValueTest, RefusesWhatIsNoJson) {
    // Refused in turn: cut-off text, trailing commas, an unquoted key, two values, a leading zero,
    // a repeated key, an unknown escape, a byte that is no UTF-8, a misspelled literal and an
    // extra bracket.
    for (const char* text : {"", "{", "{\"a\":1,}", "{a:1}", "[1,]", "\"x", "1 2", "01",
                             "{\"a\":1,\"a\":2}", "\"\\q\"", "\"\xff\"", "tru", "[1]]"}) {
        EXPECT_THROW(JsonValue::Parse(text), std::runtime_error) << text;
    }
    // The last line without its newline is refused, while two lines each ended by one give two
    // values.
    EXPECT_THROW(JsonValue::ParseLines("{}\n{}"), std::runtime_error);
    EXPECT_EQ(JsonValue::ParseLines("{}\n[]\n").size(), 2u);
}

}  // namespace
}  // namespace base
