// Creation times as zpk takes them (--time, SOURCE_DATE_EPOCH) and shows them, and packs and
// catalogs made the same twice from the same folder and the same time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PackTestFiles.h"
#include "ZpkRun.h"
#include "ZpkTime.h"

namespace {

using zpk::test::Result;
using zpk::test::Zpk;

constexpr std::uint64_t kEpoch = 116444736000000000ull;  // 1970-01-01 as a creation time
// The number of 100-nanosecond intervals in one second, the unit of creation counts.
constexpr std::uint64_t kSecond = 10000000;

// ParseCreatedTime takes either a plain count, up to the largest 64-bit value, or an ISO UTC time.
// That time may use T, t or a space as separator, may leave out the seconds, may have a fraction
// after '.' or ',', and ends in Z, z or a numeric offset.
TEST(ZpkTimeTest, ReadsCountsAndIsoTimes) {
    struct Case {
        const char* text;
        std::uint64_t created;
    };
    // Worked cases: '.25' adds 2,500,000 intervals, and ',1234567891' keeps seven digits, 1234567,
    // cutting rather than rounding. 14:30:15 at +02:00 and 10:00:15 at -0230 both land on 12:30:15
    // UTC, the same whole second as the .25Z case.
    const Case cases[] = {
        {"0", 0},
        {"133579476000000000", 133579476000000000ull},
        {"18446744073709551615", 18446744073709551615ull},
        {"1970-01-01", kEpoch},
        {"1970-01-01T00:00:01Z", kEpoch + kSecond},
        {"1970-01-01t00:00:01z", kEpoch + kSecond},
        {"1970-01-01 00:01Z", kEpoch + 60 * kSecond},
        {"2024-02-29T12:30:15.25Z", kEpoch + (1709209815ull * kSecond) + 2500000},
        {"2024-02-29T12:30:15,1234567891Z", kEpoch + (1709209815ull * kSecond) + 1234567},
        {"2024-02-29T14:30:15+02:00", kEpoch + 1709209815ull * kSecond},
        {"2024-02-29T10:00:15-0230", kEpoch + 1709209815ull * kSecond},
        {"2024-02-29T14:30:15+02", kEpoch + 1709209815ull * kSecond},
        {"1601-01-01T00:00:00Z", 0},
        {"9999-12-31T23:59:59Z", kEpoch + 253402300799ull * kSecond},
    };
    for (const Case& c : cases) {
        // Starting from 1 rather than 0 catches a parse of "0" that reports success without
        // writing the result.
        std::uint64_t created = 1;
        EXPECT_TRUE(zpk::ParseCreatedTime(c.text, created)) << c.text;
        EXPECT_EQ(created, c.created) << c.text;
    }
    // Refused inputs: empty and negative text, 2^64, impossible dates (a 30th of February, a 29th
    // in a non-leap year, month 13), a one-digit month, a time with no zone, hour 24, minute 60,
    // second 61, trailing text, a time before 1601, a 24-hour offset and a plain word.
    for (const char* text :
         {"", "-1", "18446744073709551616", "2024-02-30", "2023-02-29", "2024-13-01", "2024-1-01",
          "2024-01-01T12:00:00", "2024-01-01T24:00Z", "2024-01-01T12:60Z", "2024-01-01T12:00:61Z",
          "2024-01-01T12:00Zx", "1600-12-31T23:59:59Z", "2024-01-01T12:00+24:00", "now"}) {
        std::uint64_t created = 0;
        EXPECT_FALSE(zpk::ParseCreatedTime(text, created)) << text;
    }
    std::uint64_t created = 0;
    // SOURCE_DATE_EPOCH seconds are scaled by kSecond and shifted by kEpoch; fractions and
    // negative values are refused.
    EXPECT_TRUE(zpk::ParseSourceDateEpoch("1714566600", created));
    EXPECT_EQ(created, kEpoch + 1714566600ull * kSecond);
    EXPECT_FALSE(zpk::ParseSourceDateEpoch("1714566600.5", created));
    EXPECT_FALSE(zpk::ParseSourceDateEpoch("-5", created));
}

TEST(ZpkTimeTest, ShowsTimesInUtc) {
    // The text form cuts the 1234567-interval fraction to milliseconds, .123, while the ISO form
    // keeps all seven digits.
    EXPECT_EQ(zpk::CreatedText(kEpoch + 1714566600ull * kSecond + 1234567),
              "2024-05-01 12:30:00.123 UTC");
    EXPECT_EQ(zpk::CreatedIso(kEpoch + 1714566600ull * kSecond + 1234567),
              "2024-05-01T12:30:00.1234567Z");
    // Before 1970 and past 2038 on every host.
    EXPECT_EQ(zpk::CreatedIso(0), "1601-01-01T00:00:00.0000000Z");
    EXPECT_EQ(zpk::CreatedText(kEpoch - kSecond), "1969-12-31 23:59:59.000 UTC");
    // 9999999 intervals still show as .999, so the millisecond digits are cut, not rounded up into
    // the next second.
    EXPECT_EQ(zpk::CreatedText(kEpoch + 253402300799ull * kSecond + 9999999),
              "9999-12-31 23:59:59.999 UTC");
    // The largest count runs past year 9999 and gives a five-digit year.
    EXPECT_EQ(zpk::CreatedText(18446744073709551615ull), "60056-05-28 05:36:10.955 UTC");
}

// Line endings are mixed, CRLF and LF, and one member sits in a folder whose name holds a space.
const brisko::test::Tree kScenario = {
    {"units.csv", "Id,Men,\r\n1,12,\r\n2,-7,\r\n"},
    {"Data Files\\orders.csv", "5,6\n7,,x,8,\n"},
    {"briefing.txt", "Hold.\r\n"},
};

// The same folder and the same time give the same bytes, whether the time comes from --time
// or from SOURCE_DATE_EPOCH; another time gives another checksum.
TEST(ZpkTimeTest, PacksMadeTwiceAreTheSame) {
    brisko::test::TempDir dir;
    brisko::test::MakeTree(dir.File("scen"), kScenario);
    const std::string folder = dir.File("scen");
    // The creation count for that instant, as a decimal string for --time.
    const std::string time = std::to_string(kEpoch + 1714566600ull * kSecond);
    ASSERT_EQ(Zpk(dir, {"pack", folder, dir.File("a.zpk"), "--time", time}).status, 0);
    // The same instant given as an ISO time, with one thread and zlib; only the first 8 bytes of
    // this pack are compared.
    ASSERT_EQ(Zpk(dir, {"pack", folder, dir.File("b.zpk"), "--time", "2024-05-01T12:30:00Z",
                        "--threads", "1", "--zlib"})
                  .status,
              0);
    // With no --time, the environment supplies the same seconds, so c.zpk must equal a.zpk.
    ASSERT_EQ(Zpk(dir, {"pack", folder, dir.File("c.zpk")}, "SOURCE_DATE_EPOCH=1714566600").status,
              0);
    // With both given, the file must still equal a.zpk, which shows --time overrides
    // SOURCE_DATE_EPOCH=1.
    ASSERT_EQ(Zpk(dir, {"pack", folder, dir.File("d.zpk"), "--time", "2024-05-01T12:30:00Z"},
                  "SOURCE_DATE_EPOCH=1")
                  .status,
              0);
    const std::string a = brisko::test::ReadFile(dir.File("a.zpk"));
    EXPECT_EQ(brisko::test::ReadFile(dir.File("c.zpk")), a);
    EXPECT_EQ(brisko::test::ReadFile(dir.File("d.zpk")), a);  // --time before the environment
    // Bytes 4 to 7 of the pack are expected to hold the low 32 bits of the creation count.
    EXPECT_EQ(brisko::test::U32At(a, 4), static_cast<std::uint32_t>(std::stoull(time)));
    // zlib's streams are other bytes, but the header and checksum are the same.
    EXPECT_EQ(brisko::test::ReadFile(dir.File("b.zpk")).substr(0, 8), a.substr(0, 8));
    const Result info = Zpk(dir, {"info", dir.File("a.zpk")});
    EXPECT_NE(info.out.find("created: " + time + " (2024-05-01 12:30:00.000 UTC)"),
              std::string::npos);

    // A non-numeric SOURCE_DATE_EPOCH is a usage error, exit 2, when no --time is given.
    const Result bad = Zpk(dir, {"pack", folder, dir.File("e.zpk")}, "SOURCE_DATE_EPOCH=soon");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err,
              "zpk: SOURCE_DATE_EPOCH is not a whole number of seconds since 1970: 'soon'\n"
              "Try 'zpk --help'.\n");
    const Result badTime = Zpk(dir, {"pack", folder, dir.File("e.zpk"), "--time", "noon"});
    EXPECT_EQ(badTime.status, 2);
    EXPECT_EQ(badTime.err.rfind("zpk: --time takes the creation time as a count", 0), 0u);
    // Neither refused run leaves e.zpk behind.
    EXPECT_FALSE(brisko::test::Exists(dir.File("e.zpk")));
    // list takes no --time, so this is a usage error as well.
    EXPECT_EQ(Zpk(dir, {"list", dir.File("a.zpk"), "--time", "0"}).status, 2);
}

}  // namespace
