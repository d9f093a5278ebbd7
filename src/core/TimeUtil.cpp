/*
 * Turns time spans into timer texts, converts seconds to spans and reads the device's boot clock.
 * The overloads that take seconds go through `SecondsToSpan`, which settles NaN and overflow, and
 * both text formats then split the span with `PartsOf`. `TimeController` relies on the boot clock
 * reading to measure the time between runs. The class holds no state, but the boot clock and the
 * frame test depend on whether an engine is current.
 */
#include "core/TimeUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <iterator>

#include "core/Culture.h"
#include "core/NumberUtil.h"
#include "platform/log/Log.h"
#include "platform/time/Engine.h"
#include "platform/time/Engine.h"

namespace Brimvale::Utils {
namespace {

namespace chr = std::chrono;

// Components of a span the way timers read them: each truncated toward zero, so a negative
// span has negative (or zero) components.
struct SpanParts {
    std::int64_t hours;    // within the day
    std::int64_t minutes;  // within the hour
    std::int64_t seconds;  // within the minute
    std::int64_t totalMilliseconds;
};

SpanParts PartsOf(platform::TimeSpan span) {
    const std::int64_t totalSeconds = chr::duration_cast<chr::seconds>(span).count();
    // 90061 s is one day, one hour, one minute and one second: 25 % 24, 1501 % 60 and 90061 % 60
    // each give 1. The day appears only in `totalMilliseconds`.
    return SpanParts{totalSeconds / 3600 % 24, totalSeconds / 60 % 60, totalSeconds % 60,
                     chr::duration_cast<chr::milliseconds>(span).count()};
}

std::int64_t ReadBootMilliseconds() {
    // The engine's clocks may be simulated (tests, the headless game); without an engine the
    // device is asked directly.
    if (platform::Engine* engine = platform::Engine::Current()) {
        const double milliseconds = engine->clocks().BootSeconds() * 1000;
        constexpr double limit = 0x1p62;
        // NaN needs its own test because `std::clamp` would pass it through, and converting it to
        // an integer is undefined. The clamp does the same job for infinities and huge values.
        return std::isnan(milliseconds)
                   ? 0
                   : static_cast<std::int64_t>(std::clamp(milliseconds, -limit, limit));
    }
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        platform::log::Error("TimeUtil: the boot clock cannot be read");
        // With 0 as the reading, `RestoreSession` finds no positive difference and falls back to
        // the wall clock.
        return 0;
    }
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace

std::string TimeUtil::GetTimeFormat(platform::TimeSpan span, bool showFullSeconds) {
    const SpanParts parts = PartsOf(span);
    if (parts.hours > 0) {
        return fmt::format("{:02}:{:02}:{:02}", parts.hours, parts.minutes, parts.seconds);
    }
    if (parts.minutes > 0) {
        return fmt::format("{:02}:{:02}", parts.minutes, parts.seconds);
    }
    if (showFullSeconds && parts.seconds > 0) {
        return fmt::format("{:02}s", parts.seconds);
    }
    // Reached with no positive hours, minutes or, on request, seconds. Half a second is shown here
    // in decimals, while 0.4 ms truncates to 0 and negative spans fail every test, so both end as
    // "00:00:00".
    if (parts.totalMilliseconds > 0) {
        const auto totalSeconds = static_cast<float>(chr::duration<double>(span).count());
        std::string out;
        NumberUtil::AppendTwoDecimals(out, totalSeconds, Culture::Current());
        out += 's';
        return out;
    }
    return "00:00:00";
}

std::string TimeUtil::GetTimeFormat(double seconds, bool showfullSeconds) {
    return GetTimeFormat(SecondsToSpan(seconds), showfullSeconds);
}

std::string TimeUtil::GetMinutesAndSecondsFormat(platform::TimeSpan span) {
    const SpanParts parts = PartsOf(span);
    // Both components are checked because either may be zero: -5 s has 0 minutes and -5 seconds
    // and becomes "-00:05". Hours are dropped, so 3665 s reads "01:05".
    const bool negative = parts.minutes < 0 || parts.seconds < 0;
    return fmt::format("{}{:02}:{:02}", negative ? "-" : "",
                       negative ? -parts.minutes : parts.minutes,
                       negative ? -parts.seconds : parts.seconds);
}

std::string TimeUtil::GetMinutesAndSecondsFormat(double seconds) {
    return GetMinutesAndSecondsFormat(SecondsToSpan(seconds));
}

platform::DateTime TimeUtil::StringToDateTimeInvariantCulture(std::string_view text) {
    if (const auto parsed = platform::DateTime::ParseInvariant(text)) {
        return *parsed;
    }
    platform::log::Error("TimeUtil: '{}' is not a date in the invariant culture's general form",
                         text);
    // The minimum date doubles as the failure value, so callers cannot tell it from a text that
    // really holds that date.
    return platform::DateTime::MinValue();
}

platform::TimeSpan TimeUtil::GetDifferenceBetween(const platform::DateTime& a,
                                                  const platform::DateTime& b, bool inverted) {
    // Both lie within years 1 to 9999, so the difference always fits a span.
    return inverted ? b - a : a - b;
}

double TimeUtil::GetDeviceElapsedTime() {
    // The integer division comes before the conversion, so 12999 ms gives 12.0 and not 12.999.
    return static_cast<double>(ReadBootMilliseconds() / 1000);
}

platform::TimeSpan TimeUtil::SecondsToSpan(double seconds) {
    if (std::isnan(seconds)) {
        return platform::TimeSpan::zero();
    }
    const double ticks = seconds * static_cast<double>(platform::DateTime::TicksPerSecond);
    // 2^63 as a double; every double below it converts to int64.
    constexpr double limit = 0x1p63;
    // The largest int64 has no exact double, so the test uses 2^63 itself. Infinite input is
    // caught here and below, which keeps `llround` within its range.
    if (ticks >= limit) {
        return platform::TimeSpan::max();
    }
    if (ticks <= -limit) {
        return platform::TimeSpan::min();
    }
    return platform::TimeSpan(std::llround(ticks));
}

bool TimeUtil::WaitForFrames(int count) {
    const platform::Engine* engine = platform::Engine::Current();
    // Without an engine the frame counts as 0, which makes the result true for any `count`.
    const int64_t frame = engine != nullptr ? engine->time().frameCount : 0;
    if (count == -1) {
        return true;
    }
    // Also keeps zero away from the modulo below. Negative values other than -1 act like 0.
    if (count <= 0) {
        return frame == 0;
    }
    // Only tests the current frame and does not block: a `count` of 30 is true on frames 0, 30 and
    // 60.
    return frame % count == 0;
}

}  // namespace Brimvale::Utils
