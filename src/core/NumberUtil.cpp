/*
 * Appends numbers to a caller's string in the fixed forms that the short amount texts are built
 * from. Each append first writes NaN and infinities as words, then rounds the value itself before
 * handing it to a formatter, so ties do not depend on the formatter's own rule. Text is added at
 * the end and what the string already holds is kept.
 */
#include "core/NumberUtil.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "core/Culture.h"
#include "core/Extensions.h"

namespace Brimvale::Utils {
namespace {

// True means the text has been written and the caller must stop; false leaves `out` untouched.
bool AppendNonFinite(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return true;
    }
    return false;
}

// Half away from zero at `scale` (1 or 100); +0 for anything that rounds to zero.
double Rounded(double value, double scale) {
    // From 2^52 on every double is whole: nothing to round, and value * scale could overflow.
    if (std::fabs(value) < 0x1p52) {
        // With scale 100, 0.125 becomes 12.5, then 13, then 0.13.
        value = std::round(value * scale) / scale;
    }
    // Negative zero also equals 0, so -0.004 comes out as "0" and not "-0".
    return value == 0 ? 0.0 : value;
}

void AppendDecimals(std::string& out, double value, bool trimZeros, const Culture& culture) {
    if (AppendNonFinite(out, value)) {
        return;
    }
    // to_chars: the fixed-precision writer of the standard library is the quick one here.
    char text[400];
    // Rounding beforehand matters for exact ties: to_chars alone would write 0.125 as "0.12". The
    // buffer holds the largest double, 309 digits, with sign, point and decimals.
    const char* end =
        std::to_chars(text, text + sizeof text, Rounded(value, 100), std::chars_format::fixed, 2)
            .ptr;
    if (trimZeros) {
        // The point ends this loop, so zeros of the whole part survive: "100.00" shrinks to "100."
        // and then to "100".
        while (end[-1] == '0') {
            --end;
        }
        if (end[-1] == '.') {
            --end;
        }
    }
    for (const char* c = text; c != end; ++c) {
        out += *c == '.' ? culture.DecimalSeparator() : *c;
    }
}

}  // namespace

std::string NumberUtil::GetValueWithSuffix(float value, DisplayType displayType) {
    std::string out;
    switch (displayType) {
        case DisplayType::Percentage:
            return Extensions::ToPercentString(value, false);
        case DisplayType::Seconds:
            AppendWhole(out, value);
            out += 's';
            return out;
        case DisplayType::Minutes:
            AppendWhole(out, value);
            out += "min";
            return out;
        case DisplayType::Default:
            break;
    }
    // Default, and any value outside the enumeration, takes the short amount form; the float
    // overload is chosen, which keeps the float's own shortest digits.
    return Extensions::ToGoodString(value);
}

void NumberUtil::AppendWhole(std::string& out, double value) {
    if (!AppendNonFinite(out, value)) {
        char text[400];
        const char* end =
            std::to_chars(text, text + sizeof text, Rounded(value, 1), std::chars_format::fixed, 0)
                .ptr;
        out.append(text, static_cast<std::size_t>(end - text));
    }
}

void NumberUtil::AppendUpToTwoDecimals(std::string& out, double value, const Culture& culture) {
    AppendDecimals(out, value, true, culture);
}

void NumberUtil::AppendTwoDecimals(std::string& out, double value, const Culture& culture) {
    AppendDecimals(out, value, false, culture);
}

void NumberUtil::AppendGroupedWhole(std::string& out, double value, const Culture& culture) {
    if (!AppendNonFinite(out, value)) {
        const double whole = Rounded(value, 1);
        // Casting a double of 2^63 or more to int64_t is undefined, so larger values are grouped
        // as floating point with no decimals.
        if (std::fabs(whole) < 0x1p63) {
            fmt::format_to(std::back_inserter(out), culture.NumberLocale(), "{:L}",
                           static_cast<std::int64_t>(whole));
        } else {
            fmt::format_to(std::back_inserter(out), culture.NumberLocale(), "{:.0Lf}", whole);
        }
    }
}

}  // namespace Brimvale::Utils
