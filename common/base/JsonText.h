// JSON output of the command-line tools: one object at a time, written field by field, texts
// escaped as JSON needs. Host paths and messages are UTF-8 (a byte that is no UTF-8 becomes
// U+FFFD); the game's own texts (member names, cells) are Windows-1252 and are decoded first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// A JSON string of UTF-8 text, quotes included.
std::string JsonString(std::string_view utf8);
// A JSON string of the game's Windows-1252 text.
std::string JsonCp1252(std::string_view bytes);
// A JSON array of values already written.
std::string JsonArray(const std::vector<std::string>& values);

class JsonObject {
public:
    JsonObject& Text(std::string_view key, std::string_view utf8);
    JsonObject& Cp1252(std::string_view key, std::string_view bytes);
    JsonObject& Number(std::string_view key, std::int64_t value);
    JsonObject& Unsigned(std::string_view key, std::uint64_t value);
    JsonObject& Bool(std::string_view key, bool value);
    JsonObject& Null(std::string_view key);
    // A value written already: an array, an object.
    JsonObject& Raw(std::string_view key, std::string_view json);

    // The object, closed.
    std::string Done() const { return text_.empty() ? "{}" : text_ + "}"; }

private:
    std::string text_;
};

}  // namespace base
