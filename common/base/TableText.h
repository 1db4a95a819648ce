// The text rules of the game's tables that several readers follow: a line's fields are cut at a
// separator with no quoting of any kind, and a number field is read as the game reads it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace base {

// Returns the line's first field (the text before the first separator, or the whole line) and
// leaves in `line` the text after that separator (empty when it was the last character). Callers
// repeat it while the line is not empty, so a separator at the very end of a line closes the last
// field without opening another.
inline std::string_view TakeField(std::string_view& line, char separator) {
    const std::size_t at = line.find(separator);
    if (at == std::string_view::npos) {
        const std::string_view field = line;
        line = {};
        return field;
    }
    const std::string_view field = line.substr(0, at);
    line.remove_prefix(at + 1);
    return field;
}

// The white space the game skips before a number: space, tab, LF, VT, FF and CR.
inline bool IsNumberBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The leading integer of [p, end) as the game reads it: white space skipped, one optional "+" or
// "-", then decimal digits up to the first other character, wrapping in 32 bits; 0 when there
// are no digits. `p` is left after the digits. So "12a" reads 12, " 7" 7, "1.5" 1, "4294967297"
// 1 and "abc" 0.
inline std::int32_t LeadingInt(const char*& p, const char* end) {
    while (p < end && IsNumberBlank(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    std::uint32_t value = 0;
    while (p < end && static_cast<unsigned char>(*p - '0') < 10) {
        value = value * 10 + static_cast<std::uint32_t>(*p++ - '0');
    }
    return static_cast<std::int32_t>(negative ? 0u - value : value);
}

// Reading digits eight at a time, for readers of whole tables (little-endian hosts).
//
// How many of the 8 bytes at `p` are decimal digits before the first that is not; `digits` gets
// the bytes less '0'. A borrow or carry only reaches bytes after the first non-digit.
inline int LeadingDigits(const char* p, std::uint64_t& digits) {
    std::uint64_t bytes;
    std::memcpy(&bytes, p, 8);
    digits = bytes - 0x3030303030303030ull;
    const std::uint64_t nonDigits =
        (digits | (digits + 0x7676767676767676ull)) & 0x8080808080808080ull;
    return nonDigits ? __builtin_ctzll(nonDigits) / 8 : 8;
}

// The value of the `count` (1 to 8) decimal digits at the low end of `digits` (bytes already less
// '0', first digit lowest).
inline std::uint32_t DigitsValue(std::uint64_t digits, int count) {
    std::uint64_t v = (digits << (8 * (8 - count))) & 0x0F0F0F0F0F0F0F0Full;
    v = (v * 2561) >> 8 & 0x00FF00FF00FF00FFull;
    v = (v * 6553601) >> 16 & 0x0000FFFF0000FFFFull;
    return static_cast<std::uint32_t>((v * 42949672960001ull) >> 32);
}

inline std::int32_t LeadingInt(std::string_view text) {
    const char* p = text.data();
    return LeadingInt(p, text.data() + text.size());
}

}  // namespace base
