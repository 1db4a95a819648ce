// Texts between the programs and Windows' wide (W) calls: host texts (paths, messages, titles) are
// UTF-8 in the programs, the game's texts (cells, member names, search texts) Windows-1252 bytes;
// both become UTF-16 at the window's edge, so that whatever code page the system runs with, a
// window shows the same characters and hands back the same bytes.
#pragma once

#include <string>
#include <string_view>

namespace desktop {

// UTF-8 as UTF-16; a text that is no UTF-8 holds the game's 8-bit text and is read as such.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

// The game's Windows-1252 bytes as UTF-16, and back: a character the code page cannot hold
// becomes "?" (as the platform writes it) and clears `lossless` when it is given.
std::wstring WideFromCp1252(std::string_view bytes);
std::string Cp1252FromWide(std::wstring_view wide, bool* lossless = nullptr);

}  // namespace desktop
