/*
 * Printing helpers the zpk commands share: error lines on standard error that also return the
 * error exit status, and the checksum and creation-time formats used in plain and JSON output.
 * Each checksum is split into its low 32-bit half read unsigned and its high half read signed.
 */
#include "ZpkPrint.h"

#include <cstdio>

#include "JsonText.h"
#include "ZpkOptions.h"
#include "ZpkText.h"
#include "ZpkTime.h"

namespace zpk {

int Error(const std::string& message) {
    std::fprintf(stderr, "zpk: %s\n", SafeLine(message).c_str());
    return kExitError;
}

int Error(const brisko::Status& status) {
    return Error(status.message);
}

// Prints each newline-separated piece as its own error. A message ending in "\n" also prints a
// final empty "zpk: " line, because start then equals the size and the loop runs once more.
int ErrorLines(const brisko::Status& status) {
    std::size_t start = 0;
    while (start <= status.message.size()) {
        const std::size_t end = status.message.find('\n', start);
        Error(status.message.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return kExitError;
}

// For example, 0xFFFFFFFF00000001 gives "1 -1".
std::string Halves(std::uint64_t checksum, const char* between) {
    return std::to_string(static_cast<std::uint32_t>(checksum)) + between +
           std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(checksum >> 32)));
}

std::string ChecksumJson(std::uint64_t checksum) {
    return base::JsonObject()
        .Unsigned("low", static_cast<std::uint32_t>(checksum))
        .Number("high", static_cast<std::int32_t>(static_cast<std::uint32_t>(checksum >> 32)))
        .Done();
}

std::string Int64Json(std::int64_t value) {
    return "\"" + std::to_string(value) + "\"";
}

std::string Uint64Json(std::uint64_t value) {
    return "\"" + std::to_string(value) + "\"";
}

std::string CreatedJson(std::optional<std::uint64_t> created) {
    if (!created) return "null";
    return base::JsonObject()
        .Raw("value", Uint64Json(*created))
        .Text("utc", CreatedIso(*created))
        .Done();
}

}  // namespace zpk
