#include "PathSplit.h"

namespace base {
namespace {

#ifdef _WIN32
// "\\server\share" and what follows: the root ends after the share's own separator, or with the
// path when the share is its last level.
std::size_t ShareRootLength(std::string_view path) {
    std::size_t i = 2;
    for (int level = 0; level < 2; ++level) {
        while (i < path.size() && !IsHostSeparator(path[i]))
            ++i;
        if (i == path.size()) return i;
        ++i;  // the separator after the server, then after the share
    }
    return i;
}

bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
#endif

}  // namespace

std::size_t HostRootLength(std::string_view path) {
#ifdef _WIN32
    if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') {
        return path.size() >= 3 && IsHostSeparator(path[2]) ? 3 : 2;
    }
    if (path.size() >= 2 && IsHostSeparator(path[0]) && IsHostSeparator(path[1])) {
        return ShareRootLength(path);
    }
#endif
    return !path.empty() && IsHostSeparator(path[0]) ? 1 : 0;
}

PathSplit SplitHostPath(std::string_view path) {
    const std::size_t root = HostRootLength(path);
    std::size_t cut = path.size();  // just after the last separator past the root
    while (cut > root && !IsHostSeparator(path[cut - 1]))
        --cut;
    return {path.substr(0, cut), path.substr(cut)};
}

}  // namespace base
