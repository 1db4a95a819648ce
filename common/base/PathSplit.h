// Host paths cut at their last separator. On Windows both "\" and "/" separate folder levels (Qt
// and many tools hand out "/"); elsewhere "/" alone does, and "\" is an ordinary character of a
// name. Member names inside packs always use "\" and are no host paths: they are mapped to host
// paths before they meet these functions.
#pragma once

#include <cstddef>
#include <string_view>

namespace base {

#ifdef _WIN32
constexpr char kHostSeparator = '\\';
#else
constexpr char kHostSeparator = '/';
#endif

// Whether `c` ends a folder level of a host path.
constexpr bool IsHostSeparator(char c) {
    return c == '/' || (kHostSeparator == '\\' && c == '\\');
}

// The length of the root a host path begins with, or 0 for a relative path: "/"; on Windows
// also "\", a drive ("C:\", or "C:" alone, which names the drive's current folder) and a share
// ("\\server\share\", or "\\server\share" without the last separator).
std::size_t HostRootLength(std::string_view path);

// A host path as its folder part and its last name: "a/b/c" gives "a/b/" and "c". The folder
// part keeps its separator and is empty for a bare name; a root stays whole ("C:x" gives "C:"
// and "x", "\\server\share" gives itself and no name); a path ending in a separator has no name.
struct PathSplit {
    std::string_view folder;
    std::string_view name;
};
PathSplit SplitHostPath(std::string_view path);

}  // namespace base
