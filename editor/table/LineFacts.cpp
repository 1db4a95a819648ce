/*
 * Counts each line and groups consecutive lines of equal shape into runs.
 */
#include "LineFacts.h"

namespace tavrel {

void LineFacts::AddLine(std::uint32_t fields, LineEnd end, bool lastComma) {
    ++lineCount;
    if (!runs.empty()) {
        LineRun& last = runs.back();
        if (last.fields == fields && last.end == end && last.lastComma == lastComma) {
            ++last.count;
            return;
        }
    }
    // The new run starts at this line's 1-based number.
    runs.push_back({lineCount, 1, fields, end, lastComma});
}

}  // namespace tavrel
