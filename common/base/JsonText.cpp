/*
 * Builds JSON text by concatenation. JsonString walks UTF-8 with NextUtf8Code and copies each
 * character's own bytes, except that quotes, backslashes, control characters and surrogate codes
 * become escapes and undecodable bytes become U+FFFD. JsonObject appends "key":value pairs to
 * text_, where the first field opens the brace and Done closes it. Values given to Raw are
 * inserted as they are, and a repeated key is written again.
 */
#include "JsonText.h"

#include "Cp1252.h"
#include "HostText.h"

namespace base {
namespace {

void AppendEscaped(std::string& out, char32_t code) {
    static const char kDigits[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kDigits[(code >> shift) & 15];
}

void AppendCode(std::string& out, std::string_view utf8, std::size_t from, std::size_t to,
                long code) {
    switch (code) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    // Control characters (a terminal may act on them), and lone surrogates (a Windows name may
    // hold one), as escapes.
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    if (control || (code >= 0xD800 && code <= 0xDFFF)) {
        AppendEscaped(out, static_cast<char32_t>(code));
    } else {
        // Any other character is copied as its original bytes from..to of the input.
        out.append(utf8, from, to - from);
    }
}

}  // namespace

std::string JsonString(std::string_view utf8) {
    std::string out = "\"";
    out.reserve(utf8.size() + 2);
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t from = i;
        const long code = NextUtf8Code(utf8, i);
        // NextUtf8Code left i at from, so each byte of a broken sequence gets its own replacement.
        // E2 82 at the end of the text gives two U+FFFD.
        if (code < 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD for a byte that is no UTF-8
            ++i;
            continue;
        }
        AppendCode(out, utf8, from, i, code);
    }
    return out + "\"";
}

std::string JsonCp1252(std::string_view bytes) {
    return JsonString(Cp1252ToUtf8(bytes));
}

std::string JsonArray(const std::vector<std::string>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        out += (i ? "," : "") + values[i];
    return out + "]";
}

JsonObject& JsonObject::Raw(std::string_view key, std::string_view json) {
    // An empty text_ means no field has been written yet.
    text_ += text_.empty() ? "{" : ",";
    text_ += JsonString(key);
    text_ += ':';
    text_ += json;
    return *this;
}

JsonObject& JsonObject::Text(std::string_view key, std::string_view utf8) {
    return Raw(key, JsonString(utf8));
}

JsonObject& JsonObject::Cp1252(std::string_view key, std::string_view bytes) {
    return Raw(key, JsonCp1252(bytes));
}

JsonObject& JsonObject::Number(std::string_view key, std::int64_t value) {
    return Raw(key, std::to_string(value));
}

JsonObject& JsonObject::Unsigned(std::string_view key, std::uint64_t value) {
    return Raw(key, std::to_string(value));
}

JsonObject& JsonObject::Bool(std::string_view key, bool value) {
    return Raw(key, value ? "true" : "false");
}

JsonObject& JsonObject::Null(std::string_view key) {
    return Raw(key, "null");
}

}  // namespace base
