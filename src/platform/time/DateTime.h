#pragma once
// A civil local date and time, years 0001 to 9999, in ticks of 100 ns since 0001-01-01 00:00.
// It carries no time zone: "local" is whatever the value was made from.

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace platform {

// A signed duration in the same 100 ns ticks.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;

    // 0001-01-01 00:00:00
    constexpr DateTime() = default;
    // Throws std::out_of_range when a field is outside its calendar range.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return FromTicks(MaxTicks); }
    // Ticks outside [0, MaxTicks] saturate.
    static constexpr DateTime FromTicks(std::int64_t ticks) {
        DateTime result;
        result.ticks_ = ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks);
        return result;
    }

    static bool IsValid(int year, int month, int day, int hour, int minute, int second);

    // The civil time at a UTC instant seen from a zone `utcOffsetSeconds` east of UTC.
    // Saturates at MinValue/MaxValue; NaN gives MinValue.
    static DateTime FromUnixSeconds(double unixSeconds, int utcOffsetSeconds = 0);
    // The same seen from the device's time zone, with the offset in force at that instant.
    static DateTime FromLocalUnix(double unixSeconds);

    // "MM/dd/yyyy HH:mm:ss" (24-hour clock); sub-second parts are dropped.
    std::string ToInvariantString() const;
    // Reads the form above; months, days and time fields may have one digit, the year has four.
    // Anything else, or a field out of range (2023-02-29, 24:00:00), gives nullopt.
    static std::optional<DateTime> ParseInvariant(std::string_view text);

    constexpr std::int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 1 to 366.
    int DayOfYear() const;

    // Rounded to the nearest tick; saturates at MinValue/MaxValue; NaN adds nothing.
    DateTime AddSeconds(double seconds) const;
    // This minus `earlier`, in seconds.
    double SecondsSince(const DateTime& earlier) const;

    friend constexpr TimeSpan operator-(const DateTime& a, const DateTime& b) {
        return TimeSpan(a.ticks_ - b.ticks_);
    }
    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    std::int64_t ticks_ = 0;
};

}  // namespace platform
