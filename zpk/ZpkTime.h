// Creation times as zpk reads and shows them. A pack stores the count of 100-nanosecond
// intervals since 1601-01-01 00:00 UTC; zpk also reads an ISO 8601 time ("2024-05-01",
// "2024-05-01T12:30:00Z", "2024-05-01T14:30:00.25+02:00") and SOURCE_DATE_EPOCH (seconds since
// 1970-01-01 UTC), so that a build can give every pack the same time and be made again byte for
// byte.
#pragma once

#include <cstdint>
#include <string>

namespace zpk {

// The creation time that `text` gives: a count as the pack stores it (digits only), or an ISO
// 8601 date, or date and time with its zone ("Z" or an offset) from 1601 on. False for anything
// else.
bool ParseCreatedTime(const std::string& text, std::uint64_t& created);

// The creation time of SOURCE_DATE_EPOCH's value (whole seconds since 1970); false when it is no
// such number.
bool ParseSourceDateEpoch(const std::string& text, std::uint64_t& created);

// The creation time as a UTC date and time, "2024-05-01 12:30:00.000 UTC" (every count is one,
// from 1601 to the year 58,000 or so).
std::string CreatedText(std::uint64_t created);
// The same in ISO 8601, "2024-05-01T12:30:00.0000000Z" (to the 100 nanoseconds).
std::string CreatedIso(std::uint64_t created);

}  // namespace zpk
