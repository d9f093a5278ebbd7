/*
 * Exercises a calendar date and time held as a count of 100 ns ticks from 1 January of year 1,
 * with years 1 to 9999 as its range. The tests follow a value through construction, arithmetic in
 * seconds, text and Unix time. Bad calendar fields throw, unreadable text gives an empty optional,
 * and arithmetic that leaves the range stops at its nearest end. The local-time tests change the
 * process's TZ variable, so they run in a fixture that restores it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/time/DateTime.h"

namespace {

using platform::DateTime;
using platform::TimeSpan;

// Callers that leave out the milliseconds still assert that they are zero, so a stray fraction
// shows up.
void ExpectFields(const DateTime& t, int year, int month, int day, int hour, int minute, int second,
                  int millisecond = 0) {
    EXPECT_EQ(t.Year(), year);
    EXPECT_EQ(t.Month(), month);
    EXPECT_EQ(t.Day(), day);
    EXPECT_EQ(t.Hour(), hour);
    EXPECT_EQ(t.Minute(), minute);
    EXPECT_EQ(t.Second(), second);
    EXPECT_EQ(t.Millisecond(), millisecond);
}

TEST(DateTimeTest, FieldsAndRange) {
    ExpectFields(DateTime(2024, 3, 7, 14, 5, 9), 2024, 3, 7, 14, 5, 9);
    ExpectFields(DateTime::MinValue(), 1, 1, 1, 0, 0, 0);
    ExpectFields(DateTime::MaxValue(), 9999, 12, 31, 23, 59, 59, 999);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_LT(DateTime(2024, 3, 7), DateTime(2024, 3, 7, 0, 0, 1));

    // Fields out of range are refused and not carried over: 29 February 2023 doesn't become 1
    // March.
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, -1, 0), std::out_of_range);
}

TEST(DateTimeTest, DayOfYear) {
    EXPECT_EQ(DateTime(2024, 1, 1).DayOfYear(), 1);
    // 31 days of January plus 29 make 60, so 1 March is day 61 in a leap year and day 60
    // otherwise.
    EXPECT_EQ(DateTime(2024, 2, 29).DayOfYear(), 60);
    EXPECT_EQ(DateTime(2024, 3, 1).DayOfYear(), 61);
    EXPECT_EQ(DateTime(2023, 3, 1).DayOfYear(), 60);
    EXPECT_EQ(DateTime(2023, 12, 31, 23, 59, 59).DayOfYear(), 365);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    // 1900 divides by 100 but not by 400 and has no leap day; 2000 divides by 400 and has one.
    EXPECT_EQ(DateTime(1900, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);
}

TEST(DateTimeTest, AddSecondsAcrossYearEndAndLeapDay) {
    const DateTime newYear = DateTime(2023, 12, 31, 23, 59, 59).AddSeconds(1.5);
    ExpectFields(newYear, 2024, 1, 1, 0, 0, 0, 500);
    EXPECT_EQ(newYear.DayOfYear(), 1);
    // A negative step borrows through every field: a quarter of a second before midnight on 1
    // January is still the old year.
    ExpectFields(DateTime(2024, 1, 1).AddSeconds(-0.25), 2023, 12, 31, 23, 59, 59, 750);

    ExpectFields(DateTime(2024, 2, 28, 23, 0, 0).AddSeconds(3600), 2024, 2, 29, 0, 0, 0);
    ExpectFields(DateTime(2024, 2, 28, 12, 0, 0).AddSeconds(2 * 86400), 2024, 3, 1, 12, 0, 0);
    ExpectFields(DateTime(2023, 2, 28, 12, 0, 0).AddSeconds(86400), 2023, 3, 1, 12, 0, 0);
    // Of the 10000 days, 9862 reach 1 January 2027 (27 years with 7 leap days), and the other 138
    // reach 19 May.
    ExpectFields(DateTime(2000, 1, 1).AddSeconds(10000.0 * 86400 + 0.001), 2027, 5, 19, 0, 0, 0, 1);
    // Single ticks survive on late dates, whose tick counts a double cannot hold exactly.
    const DateTime late(9999, 1, 1);
    // Year 9999 lies near 3.15e18 ticks, where neighbouring doubles are 512 apart. The sum has to
    // be made in integers for one tick to count.
    EXPECT_EQ(late.AddSeconds(1e-7) - late, TimeSpan(1));
}

TEST(DateTimeTest, AddSecondsSaturatesAndIgnoresNaN) {
    const DateTime t(2024, 3, 7);
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    // Far more ticks than a 64-bit integer holds. Converting such a double to an integer is
    // undefined in C++, so the range has to be settled before the conversion.
    EXPECT_EQ(t.AddSeconds(1e300), DateTime::MaxValue());
    EXPECT_EQ(t.AddSeconds(-std::numeric_limits<double>::infinity()), DateTime::MinValue());
    EXPECT_EQ(t.AddSeconds(std::numeric_limits<double>::quiet_NaN()), t);
}

TEST(DateTimeTest, Differences) {
    const DateTime a(2024, 3, 7, 11, 0, 0);
    const DateTime b = a.AddSeconds(10800.25);
    EXPECT_DOUBLE_EQ(b.SecondsSince(a), 10800.25);
    EXPECT_DOUBLE_EQ(a.SecondsSince(b), -10800.25);
    // 10800.25 seconds at ten million ticks each.
    EXPECT_EQ(b - a, TimeSpan(108'002'500'000));
    EXPECT_EQ(DateTime(2024, 1, 1) - DateTime(2023, 1, 1), std::chrono::hours(24 * 365));
}

TEST(DateTimeTest, InvariantTextRoundTrip) {
    EXPECT_EQ(DateTime(2024, 3, 7, 14, 5, 9).ToInvariantString(), "03/07/2024 14:05:09");
    EXPECT_EQ(DateTime::MinValue().ToInvariantString(), "01/01/0001 00:00:00");
    EXPECT_EQ(DateTime::MaxValue().ToInvariantString(), "12/31/9999 23:59:59");
    // MaxValue is left out of the round trip: the text drops its 999 ms, so it would come back as
    // the plain 23:59:59 used here.
    for (const DateTime& t : {DateTime(2024, 2, 29, 23, 59, 59), DateTime(1999, 12, 31, 0, 0, 0),
                              DateTime::MinValue(), DateTime(9999, 12, 31, 23, 59, 59)}) {
        EXPECT_EQ(DateTime::ParseInvariant(t.ToInvariantString()), t) << t.ToInvariantString();
    }
    // Sub-second parts are not written.
    const DateTime fractional = DateTime(2024, 3, 7, 14, 5, 9).AddSeconds(0.75);
    // The fraction is cut off, not rounded; 0.75 would otherwise turn second 9 into 10.
    EXPECT_EQ(DateTime::ParseInvariant(fractional.ToInvariantString()),
              DateTime(2024, 3, 7, 14, 5, 9));
    // Reading is looser than writing: month, day and hour may have a single digit.
    EXPECT_EQ(DateTime::ParseInvariant("3/7/2024 4:05:09"), DateTime(2024, 3, 7, 4, 5, 9));
}

TEST(DateTimeTest, ParseInvariantRejects) {
    // The whole text has to fit the format. The list covers missing parts, values outside the
    // calendar, wrong digit counts, extra spaces or suffixes, signs, and other separators or field
    // orders.
    const char* rejects[] = {
        "",
        "garbage",
        "03/07/2024",
        "03/07/2024 14:05",
        "13/01/2024 00:00:00",
        "00/10/2024 00:00:00",
        "01/00/2024 00:00:00",
        "02/29/2023 00:00:00",
        "04/31/2024 00:00:00",
        "01/01/0000 00:00:00",
        "01/01/2024 24:00:00",
        "01/01/2024 23:60:00",
        "01/01/2024 23:59:60",
        "01/01/24 10:00:00",
        "01/01/02024 10:00:00",
        "001/01/2024 10:00:00",
        " 01/01/2024 10:00:00",
        "01/01/2024 10:00:00 ",
        "01/01/2024 10:00:00 PM",
        "01/01/2024 10:00:00.5",
        "01/01/2024  10:00:00",
        "01-01-2024 10:00:00",
        "2024-01-01T10:00:00",
        "+1/01/2024 10:00:00",
        "-1/01/2024 10:00:00",
        "07.03.2024 14:05:09",
    };
    for (const char* text : rejects) {
        EXPECT_EQ(DateTime::ParseInvariant(text), std::nullopt) << '"' << text << '"';
    }
    // The time takes 19 characters and the view's twentieth is a NUL. A reader that treated the
    // text as a C string would stop there and miss it.
    EXPECT_EQ(DateTime::ParseInvariant(std::string_view("01/01/2024 10:00:00\0", 20)),
              std::nullopt);
}

TEST(DateTimeTest, FromUnixSeconds) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    ExpectFields(DateTime::FromUnixSeconds(1709820309.25), 2024, 3, 7, 14, 5, 9, 250);
    // The second argument is the zone's offset in seconds, added to UTC: 14:05 becomes 15:05 here
    // and 09:05 five hours west.
    ExpectFields(DateTime::FromUnixSeconds(1709820309.25, 3600), 2024, 3, 7, 15, 5, 9, 250);
    ExpectFields(DateTime::FromUnixSeconds(1709820309, -5 * 3600), 2024, 3, 7, 9, 5, 9);
    // Times before 1970 count backwards, so the fraction must still come out positive: -1.5 is
    // second 58 plus 500 ms.
    ExpectFields(DateTime::FromUnixSeconds(-1.5), 1969, 12, 31, 23, 59, 58, 500);
    // NaN has no date to fall back on here, unlike in AddSeconds, which returns the date it
    // started from.
    EXPECT_EQ(DateTime::FromUnixSeconds(std::numeric_limits<double>::quiet_NaN()),
              DateTime::MinValue());
    EXPECT_EQ(DateTime::FromUnixSeconds(1e20), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromUnixSeconds(-1e20), DateTime::MinValue());
}

// Runs with a known zone (a POSIX rule, so no zone database is needed) and puts the old one back.
class LocalZoneTest : public testing::Test {
protected:
    void SetUp() override {
        if (const char* zone = std::getenv("TZ")) {
            saved_ = zone;
        }
        // POSIX writes offsets west of UTC as positive, so CET-1 is one hour ahead. Summer time
        // runs from the last Sunday of March to the last Sunday of October at 03:00 local time.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // Makes the C library reread TZ; changing the variable alone need not affect later
        // conversions.
        tzset();
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set, so that TearDown removes the variable instead of setting it.
    std::optional<std::string> saved_;
};

TEST_F(LocalZoneTest, FromLocalUnixUsesTheOffsetInForce) {
    // Both instants are 12:00 UTC: one hour ahead in January, two in July.
    ExpectFields(DateTime::FromLocalUnix(1705320000.5), 2024, 1, 15, 13, 0, 0, 500);
    ExpectFields(DateTime::FromLocalUnix(1721044800), 2024, 7, 15, 14, 0, 0);
    // Summer time ends at 01:00 UTC on 2024-10-27: local 02:59:59 CEST, then 02:00:00 CET.
    ExpectFields(DateTime::FromLocalUnix(1729990799), 2024, 10, 27, 2, 59, 59);
    // One second later the local clock steps back an hour, so the offset must be chosen from the
    // instant; local 02:00:00 occurs twice that night.
    ExpectFields(DateTime::FromLocalUnix(1729990800), 2024, 10, 27, 2, 0, 0);
    EXPECT_EQ(DateTime::FromLocalUnix(std::numeric_limits<double>::quiet_NaN()),
              DateTime::MinValue());
}

}  // namespace
