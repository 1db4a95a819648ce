#include "WinText.h"

#include "Cp1252.h"
#include "HostText.h"

namespace desktop {
namespace {

// wchar_t is UTF-16 on Windows, where these are used; elsewhere (the tests of a Linux build)
// each unit is widened on its own, which round-trips the same way.
std::wstring ToWide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

std::u16string ToUtf16(std::wstring_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (const wchar_t c : text)
        out.push_back(static_cast<char16_t>(c));
    return out;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view utf8) {
    std::u16string text;
    if (!base::Utf8ToUtf16(utf8, text)) text = base::Cp1252ToUtf16(utf8);
    return ToWide(text);
}

std::string Utf8FromWide(std::wstring_view wide) {
    return base::Utf16ToUtf8(ToUtf16(wide));
}

std::wstring WideFromCp1252(std::string_view bytes) {
    return ToWide(base::Cp1252ToUtf16(bytes));
}

std::string Cp1252FromWide(std::wstring_view wide, bool* lossless) {
    return base::Utf16ToCp1252(ToUtf16(wide), lossless);
}

}  // namespace desktop
