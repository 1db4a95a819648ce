/*
 * Picks a text's display form: kept when it reads as UTF-8, otherwise decoded from Windows-1252.
 */
#include "DisplayText.h"

#include "Cp1252.h"

namespace desktop {

std::string DisplayText(std::string_view text) {
    std::string bytes;
    if (base::Utf8ToCp1252(text, bytes) != base::Utf8Conversion::NOT_UTF8) {
        return std::string(text);
    }
    return base::Cp1252ToUtf8(text);
}

}  // namespace desktop
