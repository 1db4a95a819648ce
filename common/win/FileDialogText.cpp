/*
 * Converts a dialog's UTF-8 filter and initial path into the wide text the Windows file dialogs
 * use.
 */
#include "FileDialogText.h"

#include <algorithm>
#include <vector>

#include "WinText.h"

namespace desktop {

std::wstring DialogFilter(std::string_view filter) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t bar = filter.find('|', start);
        // With no bar left, a count of npos takes the rest, so "A|*.a" gives "A" and "*.a", and
        // closing bars add empty parts.
        parts.push_back(filter.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    std::wstring list;
    // Parts pair up as text and pattern; an odd last part has no partner and is dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty()) break;
        if (parts[i + 1].empty()) continue;
        list += WideFromUtf8(parts[i]);
        list += L'\0';
        list += WideFromUtf8(parts[i + 1]);
        list += L'\0';
    }
    // The list's second NUL; with no pairs this one NUL is the whole list.
    list += L'\0';
    return list;
}

InitialName SplitInitialName(std::string_view path) {
    std::wstring wide = WideFromUtf8(path);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    InitialName result;
    const std::size_t slash = wide.find_last_of(L'\\');
    if (slash == std::wstring::npos) {
        result.name = wide;
    } else {
        // A drive's root keeps its separator ("C:\"), any other folder drops it.
        const bool root = slash == 2 && wide[1] == L':';
        result.folder = wide.substr(0, root || slash == 0 ? slash + 1 : slash);
        result.name = wide.substr(slash + 1);
    }
    if (result.name.find_first_of(L"*?") != std::wstring::npos) result.name.clear();
    return result;
}

}  // namespace desktop
