/*
 * Gives every Platform the same settings-file access. The three default methods pass their
 * arguments straight to the shared base's profile functions, so any toolkit or test platform that
 * does not override them reads and writes the real file.
 */
#include "Platform.h"

#include "ProfileFile.h"

namespace desktop {

std::string Platform::ReadProfileString(const std::string& path, std::string_view section,
                                        std::string_view key, std::string_view fallback,
                                        std::size_t maxChars) {
    return base::ReadProfileString(path, section, key, fallback, maxChars);
}

int Platform::ReadProfileInt(const std::string& path, std::string_view section,
                             std::string_view key, int fallback) {
    return base::ReadProfileInt(path, section, key, fallback);
}

bool Platform::WriteProfileString(const std::string& path, std::string_view section,
                                  std::string_view key, std::string_view value) {
    return base::WriteProfileString(path, section, key, value);
}

}  // namespace desktop
