// What zpk's commands share in printing: errors on standard error, checksum halves as the
// catalog prints them, and the JSON of checksums and creation times.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "PackBase.h"

namespace zpk {

// "zpk: MESSAGE" on standard error (control characters written as \xNN); the error exit status.
int Error(const std::string& message);
int Error(const brisko::Status& status);
// Each line of a message that may name several members, as an error of its own.
int ErrorLines(const brisko::Status& status);

// A checksum as the catalog prints it: the low half unsigned, the high half signed.
std::string Halves(std::uint64_t checksum, const char* between = " ");
// {"low":L,"high":H}.
std::string ChecksumJson(std::uint64_t checksum);
// A 64-bit value for JSON: a string of digits, since many JSON readers hold numbers as doubles.
std::string Int64Json(std::int64_t value);
std::string Uint64Json(std::uint64_t value);
// {"value":"N","utc":"2024-...Z"}, or null.
std::string CreatedJson(std::optional<std::uint64_t> created);

}  // namespace zpk
