#include "ZpkTime.h"

#include <cstdio>
#include <ctime>
#include <string_view>

#include "PackFormat.h"

namespace zpk {
namespace {

constexpr std::int64_t kTicksPerSecond = 10000000;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

unsigned DaysInMonth(std::int64_t year, unsigned month) {
    static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Reads ISO 8601 text field by field; every read checks what it reads.
class IsoReader {
public:
    explicit IsoReader(std::string_view text) : text_(text) {}

    bool Digits(int count, unsigned& value) {
        value = 0;
        for (int k = 0; k < count; ++k, ++at_) {
            if (at_ >= text_.size() || text_[at_] < '0' || text_[at_] > '9') return false;
            value = value * 10 + static_cast<unsigned>(text_[at_] - '0');
        }
        return true;
    }
    bool Take(char c) { return at_ < text_.size() && text_[at_] == c && ++at_; }
    bool TakeAny(std::string_view set) {
        return at_ < text_.size() && set.find(text_[at_]) != std::string_view::npos && ++at_;
    }
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    bool AtEnd() const { return at_ == text_.size(); }
    // Up to seven digits of a second's fraction, as 100-nanosecond ticks.
    bool Fraction(std::int64_t& ticks) {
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
    if (!in.AtEnd() && !(in.Take(':') ? in.Digits(2, minutes) : in.Digits(2, minutes)))
        return false;
    if (hours > 23 || minutes > 59) return false;
    offset = (minus ? -1 : 1) * static_cast<std::int64_t>(hours * 3600 + minutes * 60);
    return true;
}

// An ISO 8601 UTC time as seconds since 1970 and ticks past the second.
bool ParseIso(std::string_view text, std::int64_t& seconds, std::int64_t& ticks) {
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
    seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset;
    return true;
}

// Seconds since 1970 (and ticks) as a creation time, when it is one (1601 and later).
bool FromUnix(std::int64_t seconds, std::int64_t ticks, std::uint64_t& created) {
    constexpr auto kEpochSeconds =
        static_cast<std::int64_t>(brisko::kUnixEpochAsCreated / kTicksPerSecond);
    if (seconds < -kEpochSeconds || seconds > INT64_MAX / kTicksPerSecond - kEpochSeconds) {
        return false;
    }
    created = static_cast<std::uint64_t>((seconds + kEpochSeconds) * kTicksPerSecond + ticks);
    return true;
}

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

// The creation time's calendar date and time, and the ticks past its second.
bool Calendar(std::uint64_t created, std::tm& tm, std::int64_t& ticks) {
    constexpr auto kEpochSeconds = brisko::kUnixEpochAsCreated / kTicksPerSecond;
    const auto seconds = static_cast<std::int64_t>(created / kTicksPerSecond) -
                         static_cast<std::int64_t>(kEpochSeconds);
    ticks = static_cast<std::int64_t>(created % kTicksPerSecond);
    const auto time = static_cast<std::time_t>(seconds);
#ifdef _WIN32
    return ::gmtime_s(&tm, &time) == 0;
#else
    return ::gmtime_r(&time, &tm) != nullptr;
#endif
}

}  // namespace

bool ParseCreatedTime(const std::string& text, std::uint64_t& created) {
    if (ParseCount(text, UINT64_MAX, created)) return true;
    std::int64_t seconds = 0;
    std::int64_t ticks = 0;
    return ParseIso(text, seconds, ticks) && FromUnix(seconds, ticks, created);
}

bool ParseSourceDateEpoch(const std::string& text, std::uint64_t& created) {
    std::uint64_t seconds = 0;
    return ParseCount(text, INT64_MAX, seconds) &&
           FromUnix(static_cast<std::int64_t>(seconds), 0, created);
}

std::string CreatedText(std::uint64_t created) {
    std::tm tm{};
    std::int64_t ticks = 0;
    char text[64];
    if (!Calendar(created, tm, ticks) ||
        !std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm)) {
        return "not a date";
    }
    char full[96];
    std::snprintf(full, sizeof full, "%s.%03d UTC", text, static_cast<int>(ticks / 10000));
    return full;
}

std::string CreatedIso(std::uint64_t created) {
    std::tm tm{};
    std::int64_t ticks = 0;
    char text[64];
    if (!Calendar(created, tm, ticks) ||
        !std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm)) {
        return "";
    }
    char full[96];
    std::snprintf(full, sizeof full, "%s.%07dZ", text, static_cast<int>(ticks));
    return full;
}

}  // namespace zpk
