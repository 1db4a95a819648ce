/*
 * Converts between creation times, which the packs count in 100-nanosecond ticks, and text.
 * ParseCreatedTime accepts a plain tick count or an ISO 8601 time. ParseIso reads the latter
 * through IsoReader into seconds since 1970, and FromUnix shifts and scales that into ticks;
 * ParseSourceDateEpoch takes whole seconds since 1970 the same way. CreatedText and CreatedIso go
 * the other way through Calendar, which turns ticks into a date with integer arithmetic only, and
 * DateAndTime formats the result.
 */
#include "ZpkTime.h"

#include <cstdio>
#include <string_view>

#include "PackFormat.h"

namespace zpk {
namespace {

constexpr std::int64_t kTicksPerSecond = 10000000;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // Counts years from March, so a leap day falls at the end of the counted year, and splits them
    // into 400-year eras of 146097 days. The constant 719468 is the number of days from 0000-03-01
    // to 1970-01-01. Example: 1970-01-01 becomes year 1969, era 4, yearOfEra 369, dayOfYear 306
    // and dayOfEra 135080, and 4 * 146097 + 135080 - 719468 = 0.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// month must be 1 to 12; ParseIso checks that before this indexes the table.
unsigned DaysInMonth(std::int64_t year, unsigned month) {
    static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Reads ISO 8601 text field by field; every read checks what it reads.
class IsoReader {
public:
    explicit IsoReader(std::string_view text) : text_(text) {}

    // Reads exactly count digits. On short or non-digit input it returns false with the position
    // partly advanced, which does no harm because every caller then fails.
    bool Digits(int count, unsigned& value) {
        value = 0;
        for (int k = 0; k < count; ++k, ++at_) {
            if (at_ >= text_.size() || text_[at_] < '0' || text_[at_] > '9') return false;
            value = value * 10 + static_cast<unsigned>(text_[at_] - '0');
        }
        return true;
    }
    // After the bounds check, ++at_ is at least 1, so this is true exactly when the character
    // matched and was consumed.
    bool Take(char c) { return at_ < text_.size() && text_[at_] == c && ++at_; }
    bool TakeAny(std::string_view set) {
        return at_ < text_.size() && set.find(text_[at_]) != std::string_view::npos && ++at_;
    }
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    bool AtEnd() const { return at_ == text_.size(); }
    // Up to seven digits of a second's fraction, as 100-nanosecond ticks.
    bool Fraction(std::int64_t& ticks) {
        // Digits after the seventh are consumed but dropped, and fewer than seven are scaled up:
        // ".5" gives 5000000 ticks and ".12345678" gives 1234567. Returns false when no digit
        // follows the separator.
        ticks = 0;
        int count = 0;
        for (; at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; ++at_, ++count) {
            if (count < 7) ticks = ticks * 10 + (text_[at_] - '0');
        }
        for (int k = count; k < 7; ++k)
            ticks *= 10;
        return count > 0;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// "Z", "+HH", "+HHMM" or "+HH:MM" (or "-"): the offset from UTC in seconds.
bool ReadZone(IsoReader& in, std::int64_t& offset) {
    if (in.TakeAny("Zz")) return (offset = 0, true);
    const bool minus = in.Peek() == '-';
    unsigned hours = 0;
    unsigned minutes = 0;
    if (!in.TakeAny("+-") || !in.Digits(2, hours)) return false;
    // After the hours comes either the end or two minute digits, with an optional colon before
    // them. "+0530" and "+05:30" both give 19800 seconds.
    if (!in.AtEnd() && !(in.Take(':') ? in.Digits(2, minutes) : in.Digits(2, minutes)))
        return false;
    if (hours > 23 || minutes > 59) return false;
    offset = (minus ? -1 : 1) * static_cast<std::int64_t>(hours * 3600 + minutes * 60);
    return true;
}

// An ISO 8601 UTC time as seconds since 1970 and ticks past the second.
bool ParseIso(std::string_view text, std::int64_t& seconds, std::int64_t& ticks) {
    // A bare date means midnight UTC. Once a time is given, minutes are required, seconds and a
    // fraction after "." or "," are optional, and a zone is required, so "2024-05-01T12:00" fails.
    IsoReader in(text);
    unsigned year, month, day, hour = 0, minute = 0, second = 0;
    std::int64_t offset = 0;
    ticks = 0;
    if (!in.Digits(4, year) || !in.Take('-') || !in.Digits(2, month) || !in.Take('-') ||
        !in.Digits(2, day) || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month)) {
        return false;
    }
    if (!in.AtEnd()) {
        if (!in.TakeAny("Tt ") || !in.Digits(2, hour) || !in.Take(':') || !in.Digits(2, minute)) {
            return false;
        }
        if (in.Take(':') &&
            (!in.Digits(2, second) || ((in.Take('.') || in.Take(',')) && !in.Fraction(ticks)))) {
            return false;
        }
        if (hour > 23 || minute > 59 || second > 59 || !ReadZone(in, offset) || !in.AtEnd()) {
            return false;
        }
    }
    // Subtracts the zone offset to get UTC: "2024-05-01T12:00:00+02:00" gives 10:00 UTC. With
    // years limited to four digits, this sum stays far from overflow.
    seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset;
    return true;
}

// Seconds since 1970 (and ticks) as a creation time, when it is one (1601 and later).
bool FromUnix(std::int64_t seconds, std::int64_t ticks, std::uint64_t& created) {
    constexpr auto kEpochSeconds =
        static_cast<std::int64_t>(brisko::kUnixEpochAsCreated / kTicksPerSecond);
    // seconds equal to -kEpochSeconds maps to created 0, the lowest value. The upper bound keeps
    // the multiplication within int64.
    if (seconds < -kEpochSeconds || seconds > INT64_MAX / kTicksPerSecond - kEpochSeconds) {
        return false;
    }
    created = static_cast<std::uint64_t>((seconds + kEpochSeconds) * kTicksPerSecond + ticks);
    return true;
}

// Accepts up to 20 digits. The check value > (limit - digit) / 10 refuses exactly the inputs where
// value * 10 + digit would exceed limit, without computing that product. With limit UINT64_MAX,
// 18446744073709551615 passes and 18446744073709551616 fails.
bool ParseCount(const std::string& text, std::uint64_t limit, std::uint64_t& value) {
    if (text.empty() || text.size() > 20) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (limit - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

// A date and time of the proleptic Gregorian calendar, worked out here rather than by the host's
// gmtime, which on Windows knows no time before 1970.
struct Civil {
    std::int64_t year;
    unsigned month, day, hour, minute, second;
};

// The creation time as a calendar date and time, and the ticks past its second.
Civil Calendar(std::uint64_t created, std::int64_t& ticks) {
    constexpr auto kEpochSeconds = brisko::kUnixEpochAsCreated / kTicksPerSecond;
    const auto seconds = static_cast<std::int64_t>(created / kTicksPerSecond) -
                         static_cast<std::int64_t>(kEpochSeconds);
    ticks = static_cast<std::int64_t>(created % kTicksPerSecond);
    // Uses floor division, so times before 1970 land on the right day: seconds -1 gives days -1
    // and inDay 86399.
    const std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const auto inDay = static_cast<unsigned>(seconds - days * 86400);
    // Inverts DaysFromCivil on a March-based year. At the 1970 epoch: z 719468, era 4, dayOfEra
    // 135080, yearOfEra 369, dayOfYear 306, shifted 10, so month 1, day 1 and year 369 + 1600 + 1
    // = 1970.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(z - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    const unsigned month = shifted < 10 ? shifted + 3 : shifted - 9;
    return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2),
            month,
            dayOfYear - (153 * shifted + 2) / 5 + 1,
            inDay / 3600,
            inDay / 60 % 60,
            inDay % 60};
}

// "YYYY-MM-DD<between>HH:MM:SS".
std::string DateAndTime(const Civil& t, char between) {
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u%c%02u:%02u:%02u",
                  static_cast<long long>(t.year), t.month, t.day, between, t.hour, t.minute,
                  t.second);
    return text;
}

}  // namespace

bool ParseCreatedTime(const std::string& text, std::uint64_t& created) {
    // Any all-digit text is a tick count, so "2024" means 2024 ticks, not a year. Only text that
    // fails as a count is tried as ISO 8601.
    if (ParseCount(text, UINT64_MAX, created)) return true;
    std::int64_t seconds = 0;
    std::int64_t ticks = 0;
    return ParseIso(text, seconds, ticks) && FromUnix(seconds, ticks, created);
}

bool ParseSourceDateEpoch(const std::string& text, std::uint64_t& created) {
    std::uint64_t seconds = 0;
    // The INT64_MAX limit makes the cast exact; FromUnix then refuses seconds too far ahead to be
    // a creation time.
    return ParseCount(text, INT64_MAX, seconds) &&
           FromUnix(static_cast<std::int64_t>(seconds), 0, created);
}

std::string CreatedText(std::uint64_t created) {
    std::int64_t ticks = 0;
    const Civil time = Calendar(created, ticks);
    char milliseconds[16];
    // Milliseconds are truncated, not rounded: 1234567 ticks print as ".123".
    std::snprintf(milliseconds, sizeof milliseconds, ".%03d UTC", static_cast<int>(ticks / 10000));
    return DateAndTime(time, ' ') + milliseconds;
}

std::string CreatedIso(std::uint64_t created) {
    std::int64_t ticks = 0;
    const Civil time = Calendar(created, ticks);
    char fraction[16];
    // Prints all seven tick digits, zero-padded: 5000000 ticks print as ".5000000Z".
    std::snprintf(fraction, sizeof fraction, ".%07dZ", static_cast<int>(ticks));
    return DateAndTime(time, 'T') + fraction;
}

}  // namespace zpk
