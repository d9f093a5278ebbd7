#pragma once
// Timer texts, the saved-date text of the invariant culture and the device's boot clock.

#include <string>
#include <string_view>

#include "platform/time/DateTime.h"

namespace Brimvale::Utils {

class TimeUtil {
public:
    TimeUtil() = delete;

    // First match: hours > 0 "02:05:09"; minutes > 0 "05:09"; with `showFullSeconds` and
    // seconds > 0 "09s"; a positive span "9.00s" (total seconds); otherwise "00:00:00". Days are
    // not shown: 25 hours is "01:00:00".
    static std::string GetTimeFormat(platform::TimeSpan span, bool showFullSeconds);
    static std::string GetTimeFormat(double seconds, bool showfullSeconds = false);

    // Minutes and seconds components, "05:09"; a negative span carries one leading minus sign.
    static std::string GetMinutesAndSecondsFormat(platform::TimeSpan span);
    static std::string GetMinutesAndSecondsFormat(double seconds);

    // Text of the invariant culture's general form ("MM/dd/yyyy HH:mm:ss"); a failure is logged
    // and gives DateTime::MinValue().
    static platform::DateTime StringToDateTimeInvariantCulture(std::string_view text);

    // a - b, or b - a when `inverted`.
    static platform::TimeSpan GetDifferenceBetween(const platform::DateTime& a,
                                                   const platform::DateTime& b, bool inverted);

    // The device's monotonic clock since boot (time asleep included), in whole seconds.
    static double GetDeviceElapsedTime();

    // Rounded to the nearest tick; NaN gives zero; out of range saturates.
    static platform::TimeSpan SecondsToSpan(double seconds);

    // Whether this frame is one of every `count`: true when the frame number is a multiple of
    // it; -1 means every frame and 0 only the first. Views poll with it.
    static bool WaitForFrames(int count);
};

}  // namespace Brimvale::Utils
