// Texts of the file system and the libraries as the windows show them.
#pragma once

#include <string>
#include <string_view>

namespace desktop {

// UTF-8 for the screen: a text that is UTF-8 already (host paths, the libraries' messages) stays
// as it is; any other holds the game's Windows-1252 bytes (a name written by an 8-bit program)
// and is decoded as such, so that no byte is lost or shown as garbage.
std::string DisplayText(std::string_view text);

}  // namespace desktop
