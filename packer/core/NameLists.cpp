#include "NameLists.h"

#include <algorithm>
#include <numeric>

#include "Cp1252.h"
#include "DisplayText.h"
#include "HostText.h"

namespace brisko {
namespace {

// The text with its letters folded to small ones: the letters the game's code page holds as the
// platform folds them; other characters as they are.
std::u16string Folded(const std::string& text) {
    std::u16string wide;
    if (!base::Utf8ToUtf16(text, wide)) return std::u16string(text.begin(), text.end());
    for (char16_t& c : wide) {
        const int byte = base::Cp1252Byte(c);
        if (byte >= 0) c = static_cast<char16_t>(base::Cp1252Char(base::Cp1252Lower(
                           static_cast<unsigned char>(byte))));
    }
    return wide;
}

}  // namespace

std::string NameText(const std::string& name, NameKind kind) {
    // Host names are UTF-8 on every host the programs run on, unless an 8-bit program wrote them.
    return kind == NameKind::HOST ? desktop::DisplayText(name) : base::Cp1252ToUtf8(name);
}

bool SortsBefore(const std::string& a, const std::string& b) {
    const std::u16string foldedA = Folded(a);
    const std::u16string foldedB = Folded(b);
    if (foldedA != foldedB) return foldedA < foldedB;
    std::u16string wideA, wideB;
    base::Utf8ToUtf16(a, wideA);
    base::Utf8ToUtf16(b, wideB);
    return wideA < wideB;
}

ShownNames SortedNames(const NameList& names, NameKind kind) {
    std::vector<std::string> texts;
    texts.reserve(names.size());
    for (const std::string& name : names)
        texts.push_back(NameText(name, kind));
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&texts](std::size_t x, std::size_t y) {
        return SortsBefore(texts[x], texts[y]);
    });
    ShownNames shown;
    shown.names.reserve(names.size());
    shown.texts.reserve(names.size());
    for (const std::size_t i : order) {
        shown.names.push_back(names[i]);
        shown.texts.push_back(std::move(texts[i]));
    }
    return shown;
}

}  // namespace brisko
