/*
 * FilterCellInput compares the box's new text with the last accepted one and takes the span
 * between their common head and tail as what came in. Only that span loses its commas and line
 * breaks. Then every character of the whole text that Windows-1252 cannot hold becomes "?", and
 * the caret is moved to match.
 */
#include "CellInput.h"

#include <algorithm>

#include "Cp1252.h"

namespace tavrel {
namespace {

bool Splits(char16_t c) {
    return c == u',' || c == u'\r' || c == u'\n';
}

bool FitsCodePage(char16_t c) {
    // A lone surrogate half never fits. Any other unit fits only when Cp1252Byte finds a byte for
    // it, that is, returns zero or more.
    return c < 0xD800 || c > 0xDFFF ? base::Cp1252Byte(c) >= 0 : false;
}

}  // namespace

CellInput FilterCellInput(std::u16string_view accepted, std::u16string_view input,
                          std::size_t caret) {
    // The caret is clamped into the text, so a caret past the end lands at its end.
    CellInput result{std::u16string(input), std::min(caret, input.size()), false};
    if (input == accepted) return result;
    // The part that differs from the accepted text is what came in.
    const std::size_t shorter = std::min(input.size(), accepted.size());
    std::size_t head = 0;
    while (head < shorter && input[head] == accepted[head])
        ++head;
    std::size_t tail = 0;
    // The tail may use only what the head left, so the two never overlap. For example, with
    // accepted "ab" and input "aab", head is 1 and tail is 1, so the added span is "a".
    while (tail < shorter - head &&
           input[input.size() - 1 - tail] == accepted[accepted.size() - 1 - tail]) {
        ++tail;
    }
    std::u16string added(input.substr(head, input.size() - head - tail));
    if (std::any_of(added.begin(), added.end(), Splits)) {
        // Only the final "\r\n", "\n" or "\r" of the span is dropped silently. For a pasted
        // "x\r\n" the span becomes "x", nothing more is erased, and refused stays false.
        if (!added.empty() && added.back() == u'\n') added.pop_back();
        if (!added.empty() && added.back() == u'\r') added.pop_back();
        const std::size_t before = added.size();
        std::erase_if(added, Splits);
        result.refused = added.size() != before;
        result.text = std::u16string(input.substr(0, head)) + added +
                      std::u16string(input.substr(input.size() - tail));
        // After a refusal the caret goes just past what was kept of the span, wherever it stood
        // before.
        result.caret = head + added.size();
    }
    // A character the code page cannot hold is stored as "?"; a surrogate pair (one character)
    // becomes one "?".
    std::u16string mapped;
    mapped.reserve(result.text.size());
    std::size_t caretMapped = result.caret;
    for (std::size_t i = 0; i < result.text.size(); ++i) {
        const char16_t c = result.text[i];
        const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < result.text.size() &&
                          result.text[i + 1] >= 0xDC00 && result.text[i + 1] <= 0xDFFF;
        if (pair) {
            mapped.push_back(u'?');
            // The caret counts UTF-16 units, so each pair before it shrinks the text there by one
            // unit.
            if (i < result.caret) --caretMapped;
            ++i;
        } else {
            mapped.push_back(FitsCodePage(c) ? c : u'?');
        }
    }
    result.text = std::move(mapped);
    result.caret = std::min(caretMapped, result.text.size());
    return result;
}

}  // namespace tavrel
