// A small reader of JSON for the tests of the tools' --json output: what a script would parse.
// Strict: a text that is no JSON (a trailing comma, an unquoted key, bytes after the value,
// invalid UTF-8 in a string) throws std::runtime_error.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace base::test {

class JsonValue {
public:
    enum Kind { NUL, BOOL, NUMBER, STRING, ARRAY, OBJECT };

    // Parses one JSON text.
    static JsonValue Parse(std::string_view text);
    // Parses JSON lines: one value per line, no empty lines.
    static std::vector<JsonValue> ParseLines(std::string_view text);

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == NUL; }
    bool Bool() const;
    // A number that is an integer (throws for a fraction or an exponent).
    std::int64_t Int() const;
    const std::string& Str() const;  // a string's UTF-8
    const std::vector<JsonValue>& Items() const;
    const JsonValue& operator[](std::size_t i) const { return Items().at(i); }
    // An object's member; throws when it has none of that name.
    const JsonValue& operator[](const std::string& key) const;
    bool Has(const std::string& key) const;
    std::vector<std::string> Keys() const;

private:
    friend class JsonParser;
    Kind kind_ = NUL;
    bool bool_ = false;
    std::string text_;  // a string, or a number as written
    std::vector<JsonValue> items_;
    std::map<std::string, JsonValue> members_;
};

}  // namespace base::test
