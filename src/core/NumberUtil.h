#pragma once
// Values shown by their display type, and the writers of the number patterns the game prints.
// The writers append to `out`; halves round away from zero; a value that rounds to zero has no
// minus sign; NaN and the infinities print as "NaN", "Infinity" and "-Infinity".

#include <string>

namespace Brimvale {
class Culture;
}

namespace Brimvale::Utils {

// How a bonus value is printed (the display type of a bonus value record).
enum class DisplayType { Default = 0, Percentage = 1, Seconds = 2, Minutes = 3 };

class NumberUtil {
public:
    NumberUtil() = delete;

    // Percentage: a whole percent; Seconds: "12s"; Minutes: "12min"; otherwise the short form.
    static std::string GetValueWithSuffix(float value, DisplayType displayType);

    // "0": a whole number.
    static void AppendWhole(std::string& out, double value);
    // "0.##": up to two decimals, no group separators.
    static void AppendUpToTwoDecimals(std::string& out, double value, const Culture& culture);
    // "F2": exactly two decimals, no group separators.
    static void AppendTwoDecimals(std::string& out, double value, const Culture& culture);
    // "n0": a whole number with group separators.
    static void AppendGroupedWhole(std::string& out, double value, const Culture& culture);
};

}  // namespace Brimvale::Utils
