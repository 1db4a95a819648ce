// The names the window's lists show: names as the data tree spells them, shown as text and kept
// sorted without regard to letter case, as the platform's sorted list boxes keep them. The folder
// and pack lists hold host names (as the file system spells them); the contents list holds member
// names (Windows-1252, "\" between folder levels).
#pragma once

#include <string>
#include <vector>

#include "PackWriter.h"

namespace brisko {

enum class NameKind { HOST, MEMBER };

// The text (UTF-8) a name is shown as.
std::string NameText(const std::string& name, NameKind kind);

// Whether the shown text `a` sorts before `b`: without regard to letter case (É with é, Š with
// š), then character by character, so that one set of names always shows in one order.
bool SortsBefore(const std::string& a, const std::string& b);

// A list as the window shows it: the names sorted by their texts.
struct ShownNames {
    NameList names;                  // as the data tree spells them
    std::vector<std::string> texts;  // as shown, in the same order
};
ShownNames SortedNames(const NameList& names, NameKind kind);

}  // namespace brisko
