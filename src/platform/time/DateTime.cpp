/*
 * Converts between one tick count starting at 0001-01-01, calendar fields, Unix seconds and text.
 * Dates go through the day count of std::chrono, moved by kUnixEpochDays, while the time of day
 * comes from integer division of the ticks. Unix times and AddSeconds meet in Shifted, which deals
 * with NaN and huge values. No zone is stored: local time is just ticks moved by the offset.
 */
#include "platform/time/DateTime.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>
#include <stdexcept>

namespace platform {
namespace {

namespace chr = std::chrono;

// 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochDays = 719'162;
constexpr std::int64_t kUnixEpochTicks = kUnixEpochDays * DateTime::TicksPerDay;
constexpr std::int64_t kTicksPerMinute = DateTime::TicksPerSecond * 60;
constexpr std::int64_t kTicksPerHour = kTicksPerMinute * 60;

// These checks tie the day constant to the chrono calendar and MaxTicks to the last tick before
// year 10000.
static_assert(chr::sys_days(chr::year(1) / 1 / 1).time_since_epoch().count() == -kUnixEpochDays);
static_assert(
    (chr::sys_days(chr::year(10000) / 1 / 1) - chr::sys_days(chr::year(1) / 1 / 1)).count() *
            DateTime::TicksPerDay -
        1 ==
    DateTime::MaxTicks);

// Needs ticks of zero or more, since the division truncates toward zero. Tick 0 becomes day
// -719162, which is 0001-01-01.
chr::year_month_day CivilDate(std::int64_t ticks) {
    return chr::year_month_day(
        chr::sys_days(chr::days(ticks / DateTime::TicksPerDay - kUnixEpochDays)));
}

DateTime Shifted(std::int64_t baseTicks, double seconds) {
    // NaN must leave first: it fails both limit comparisons below, and converting it to an integer
    // is undefined.
    if (std::isnan(seconds)) {
        return DateTime::FromTicks(baseTicks);
    }
    // Past this any base saturates; keeping inside it keeps the tick sum far from overflow.
    constexpr double limit = static_cast<double>(DateTime::MaxTicks / DateTime::TicksPerSecond) + 1;
    if (seconds >= limit) {
        return DateTime::MaxValue();
    }
    if (seconds <= -limit) {
        return DateTime::MinValue();
    }
    // Whole and fractional parts apart: the tick count itself is beyond a double's precision.
    const double whole = std::floor(seconds);
    // Floor keeps the fraction non-negative for negative input too: -0.25 splits into -1 and 0.75,
    // giving -10,000,000 + 7,500,000 = -2,500,000 ticks.
    const std::int64_t wholeTicks = static_cast<std::int64_t>(whole) * DateTime::TicksPerSecond;
    const std::int64_t fractionTicks =
        std::llround((seconds - whole) * static_cast<double>(DateTime::TicksPerSecond));
    return DateTime::FromTicks(baseTicks + wholeTicks + fractionTicks);
}

// Reads minDigits..maxDigits decimal digits at `pos`.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos, int minDigits,
                              int maxDigits) {
    int value = 0;
    int digits = 0;
    // Stops at maxDigits even when more digits follow, so the caller's next check rejects the
    // rest: "123/" read as a month yields 12, then '3' is not '/'.
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits < minDigits) {
        return std::nullopt;
    }
    return value;
}

// Moves `pos` only on a match.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
    // Checked as plain ints first because chrono's month and day hold only small values, so an
    // oversized number might wrap into a valid one.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) {
        return false;
    }
    const chr::year_month_day date(chr::year(year), chr::month(static_cast<unsigned>(month)),
                                   chr::day(static_cast<unsigned>(day)));
    // ok() rejects days the month lacks, such as 30 February, or 29 February outside leap years.
    // Second 60 is refused, so leap seconds cannot be represented.
    return date.ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 &&
           second < 60;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    if (!IsValid(year, month, day, hour, minute, second)) {
        throw std::out_of_range(fmt::format("DateTime({}, {}, {}, {}, {}, {}): field out of range",
                                            year, month, day, hour, minute, second));
    }
    const chr::sys_days date(chr::year(year) / chr::month(static_cast<unsigned>(month)) /
                             chr::day(static_cast<unsigned>(day)));
    // kTicksPerHour makes the product 64-bit, which it needs: 23 hours are 828,000,000,000 ticks.
    ticks_ = (date.time_since_epoch().count() + kUnixEpochDays) * TicksPerDay +
             hour * kTicksPerHour + minute * kTicksPerMinute + second * TicksPerSecond;
}

DateTime DateTime::FromUnixSeconds(double unixSeconds, int utcOffsetSeconds) {
    // Without this, Shifted would return its base and NaN would look like a date in 1970.
    if (std::isnan(unixSeconds)) {
        return MinValue();
    }
    return Shifted(kUnixEpochTicks + std::int64_t{utcOffsetSeconds} * TicksPerSecond, unixSeconds);
}

DateTime DateTime::FromLocalUnix(double unixSeconds) {
    long offset = 0;
    if (std::isfinite(unixSeconds)) {
        // The zone offset is looked up for an instant inside the supported years.
        constexpr double first = -static_cast<double>(kUnixEpochTicks / TicksPerSecond);
        constexpr double last = static_cast<double>((MaxTicks - kUnixEpochTicks) / TicksPerSecond);
        // The clamp serves only the offset lookup; the unclamped seconds go on to FromUnixSeconds,
        // so far-off values still saturate. Floor places -0.5 in second -1, where it belongs.
        const auto instant = static_cast<std::time_t>(
            std::floor(unixSeconds < first ? first : (unixSeconds > last ? last : unixSeconds)));
        std::tm local{};
        if (localtime_r(&instant, &local) != nullptr) {
            // Seconds east of UTC at that very instant, daylight saving included. If the lookup
            // fails, the offset stays 0 and the result is UTC.
            offset = local.tm_gmtoff;
        }
    }
    return FromUnixSeconds(unixSeconds, static_cast<int>(offset));
}

// Fractions of a second are dropped, so a round trip through ParseInvariant returns the whole
// second.
std::string DateTime::ToInvariantString() const {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", Month(), Day(), Year(), Hour(),
                       Minute(), Second());
}

// Accepts one or two digits everywhere but the year, which needs four: "3/7/2024 9:05:00" is 7
// March. Surrounding spaces are refused.
std::optional<DateTime> DateTime::ParseInvariant(std::string_view text) {
    std::size_t pos = 0;
    const auto month = ReadNumber(text, pos, 1, 2);
    if (!month || !Expect(text, pos, '/')) {
        return std::nullopt;
    }
    const auto day = ReadNumber(text, pos, 1, 2);
    if (!day || !Expect(text, pos, '/')) {
        return std::nullopt;
    }
    const auto year = ReadNumber(text, pos, 4, 4);
    if (!year || !Expect(text, pos, ' ')) {
        return std::nullopt;
    }
    const auto hour = ReadNumber(text, pos, 1, 2);
    if (!hour || !Expect(text, pos, ':')) {
        return std::nullopt;
    }
    const auto minute = ReadNumber(text, pos, 1, 2);
    if (!minute || !Expect(text, pos, ':')) {
        return std::nullopt;
    }
    const auto second = ReadNumber(text, pos, 1, 2);
    // IsValid runs before the constructor so that bad fields give nullopt instead of an exception.
    if (!second || pos != text.size() || !IsValid(*year, *month, *day, *hour, *minute, *second)) {
        return std::nullopt;
    }
    return DateTime(*year, *month, *day, *hour, *minute, *second);
}

int DateTime::Year() const {
    return static_cast<int>(CivilDate(ticks_).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).day()));
}

int DateTime::Hour() const {
    return static_cast<int>(ticks_ % TicksPerDay / kTicksPerHour);
}

int DateTime::Minute() const {
    // Days need no removing first, because a day is a whole number of hours.
    return static_cast<int>(ticks_ / kTicksPerMinute % 60);
}

int DateTime::Second() const {
    return static_cast<int>(ticks_ / TicksPerSecond % 60);
}

int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / 10'000 % 1000);
}

int DateTime::DayOfYear() const {
    const chr::year_month_day date = CivilDate(ticks_);
    // 1 January counts as 1; 1 March 2024 is 60 days later, so 61.
    return static_cast<int>((chr::sys_days(date) - chr::sys_days(date.year() / 1 / 1)).count()) + 1;
}

DateTime DateTime::AddSeconds(double seconds) const {
    return Shifted(ticks_, seconds);
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Subtracting as integers first keeps small gaps exact to the tick before the division; the
    // result is negative when `earlier` is in fact later.
    return static_cast<double>(ticks_ - earlier.ticks_) / static_cast<double>(TicksPerSecond);
}

}  // namespace platform
