/*
 * Parses JSON text into JsonValue trees by recursive descent and provides the typed accessors that
 * tests read them with. JsonParser walks text_ with a single cursor, at_. Value looks at the next
 * character and hands off to String, Number, or the array, object and literal branches, recursing
 * for nested items. Parse then calls End, so only blanks may follow the value. Every malformed
 * input ends in Fail, which throws std::runtime_error. Numbers stay as written text until Int
 * converts them, and object members go into a std::map, which rejects a repeated key.
 */
#include "JsonValue.h"

#include <stdexcept>

#include "HostText.h"

namespace base::test {

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    JsonValue Value();
    void End() {
        Blanks();
        if (at_ != text_.size()) Fail("bytes after the value");
    }

private:
    // Every parse error ends here; the message gives the cursor's offset and quotes the whole
    // input.
    [[noreturn]] void Fail(const char* what) {
        throw std::runtime_error(std::string("not JSON: ") + what + " at byte " +
                                 std::to_string(at_) + " of " + std::string(text_));
    }
    // Skips only JSON's four blanks; a form feed or vertical tab stays and then fails as an
    // unexpected character.
    void Blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    // Skips blanks, then consumes c only when it comes next; otherwise the cursor stays on the
    // unmatched character.
    bool Take(char c) {
        Blanks();
        if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
        return false;
    }
    // Matches at the cursor without skipping blanks or checking what follows, so "truex" passes
    // here and fails later, at End or at a missing separator.
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    std::string String();
    unsigned Hex4();
    JsonValue Number();

    std::string_view text_;
    std::size_t at_ = 0;
};

unsigned JsonParser::Hex4() {
    unsigned code = 0;
    for (int k = 0; k < 4; ++k, ++at_) {
        // Past the end 'x' is read, which is no hex digit, so a cut-off escape fails; "00e9" gives
        // 0xE9.
        const char c = at_ < text_.size() ? text_[at_] : 'x';
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) Fail("a bad \\u escape");
        code = code * 16 + static_cast<unsigned>(digit);
    }
    return code;
}

std::string JsonParser::String() {
    if (!Take('"')) Fail("no string");
    std::u16string units;  // \u escapes; the rest is copied as UTF-8
    std::string out;
    const auto flush = [&] {
        out += Utf16ToUtf8(units);
        units.clear();
    };
    while (true) {
        if (at_ >= text_.size()) Fail("an unended string");
        const char c = text_[at_];
        if (c == '"') break;
        if (static_cast<unsigned char>(c) < 0x20) Fail("a control character in a string");
        if (c != '\\') {
            flush();
            const std::size_t from = at_;
            // A negative result rejects the string; otherwise the bytes the call moved past are
            // copied unchanged.
            if (NextUtf8Code(text_, at_) < 0) Fail("invalid UTF-8");
            out.append(text_, from, at_ - from);
            continue;
        }
        // Steps over the backslash and takes the escape letter; a backslash at the very end yields
        // '?', which fails as a bad escape.
        const char e = ++at_ < text_.size() ? text_[at_++] : '?';
        const char* simple = e == '"'    ? "\""
                             : e == '\\' ? "\\"
                             : e == '/'  ? "/"
                             : e == 'n'  ? "\n"
                             : e == 'r'  ? "\r"
                             : e == 't'  ? "\t"
                             : e == 'b'  ? "\b"
                             : e == 'f'  ? "\f"
                                         : nullptr;
        if (simple) {
            flush();
            out += simple;
        } else if (e == 'u') {
            units += static_cast<char16_t>(Hex4());
        } else {
            Fail("a bad escape");
        }
    }
    flush();
    ++at_;
    return out;
}

JsonValue JsonParser::Number() {
    const std::size_t from = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    const auto digits = [&] {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
            ++at_;
        if (at_ == start) Fail("a number without digits");
    };
    // A leading 0 stands alone: in "012" only "0" is read, and the leftover "12" fails at End or
    // at a missing separator.
    if (at_ < text_.size() && text_[at_] == '0') {
        ++at_;
    } else {
        digits();
    }
    // A dot or an exponent must be followed by digits, so "1." and "1e" fail.
    if (at_ < text_.size() && text_[at_] == '.') ++at_, digits();
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
        ++at_;
        if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
        digits();
    }
    JsonValue value;
    value.kind_ = JsonValue::NUMBER;
    value.text_ = std::string(text_.substr(from, at_ - from));
    return value;
}

JsonValue JsonParser::Value() {
    Blanks();
    JsonValue value;
    // Checked without consuming, since String takes the opening quote itself.
    if (at_ < text_.size() && text_[at_] == '"') {
        value.kind_ = JsonValue::STRING;
        value.text_ = String();
    } else if (Take('[')) {
        value.kind_ = JsonValue::ARRAY;
        // After a comma another value is required, so "[1,]" fails in Number.
        if (Take(']')) return value;
        do {
            value.items_.push_back(Value());
        } while (Take(','));
        if (!Take(']')) Fail("an unended array");
    } else if (Take('{')) {
        value.kind_ = JsonValue::OBJECT;
        if (Take('}')) return value;
        do {
            Blanks();
            std::string key = String();
            if (!Take(':')) Fail("no colon after a key");
            // The value is parsed before the check, and a second key of the same name fails the
            // whole parse.
            if (!value.members_.emplace(key, Value()).second) Fail("a key given twice");
        } while (Take(','));
        if (!Take('}')) Fail("an unended object");
    } else if (Word("true") || Word("false")) {
        value.kind_ = JsonValue::BOOL;
        // After "true" the last two bytes are "ue", after "false" they are "se", so only true sets
        // the flag.
        value.bool_ = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
    } else if (Word("null")) {
        value.kind_ = JsonValue::NUL;
    } else {
        // Any other start, empty input included, is tried as a number and fails there without
        // digits.
        return Number();
    }
    return value;
}

JsonValue JsonValue::Parse(std::string_view text) {
    JsonParser parser(text);
    JsonValue value = parser.Value();
    parser.End();
    return value;
}

std::vector<JsonValue> JsonValue::ParseLines(std::string_view text) {
    std::vector<JsonValue> values;
    while (!text.empty()) {
        // Every line, the last included, needs its line feed; End skips a CR before it as a blank,
        // and an empty line fails as a number without digits.
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) throw std::runtime_error("a JSON line without its end");
        values.push_back(Parse(text.substr(0, end)));
        text.remove_prefix(end + 1);
    }
    return values;
}

bool JsonValue::Bool() const {
    if (kind_ != BOOL) throw std::runtime_error("not a JSON boolean");
    return bool_;
}

std::int64_t JsonValue::Int() const {
    // std::stoll throws std::out_of_range for integers beyond 64 bits.
    if (kind_ != NUMBER || text_.find_first_of(".eE") != std::string::npos) {
        throw std::runtime_error("not a JSON integer: " + text_);
    }
    return std::stoll(text_);
}

const std::string& JsonValue::Str() const {
    if (kind_ != STRING) throw std::runtime_error("not a JSON string");
    return text_;
}

const std::vector<JsonValue>& JsonValue::Items() const {
    if (kind_ != ARRAY) throw std::runtime_error("not a JSON array");
    return items_;
}

const JsonValue& JsonValue::operator[](const std::string& key) const {
    if (kind_ != OBJECT) throw std::runtime_error("not a JSON object");
    const auto found = members_.find(key);
    if (found == members_.end()) throw std::runtime_error("no member " + key);
    return found->second;
}

// Unlike operator[], gives false for a non-object instead of throwing.
bool JsonValue::Has(const std::string& key) const {
    return kind_ == OBJECT && members_.count(key) > 0;
}

// Sorted by the map's byte order, not as written; a non-object gives none.
std::vector<std::string> JsonValue::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : members_)
        keys.push_back(key);
    return keys;
}

}  // namespace base::test
