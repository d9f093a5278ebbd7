/*
 * Turns amounts into the short texts shown on screen and adds icon and size markup for money and
 * diamonds. The good-string overloads end in one template that picks the form by magnitude:
 * rounded decimals, a grouped whole number, then digits cut from the shortest scientific text.
 * Currency texts open a size tag, add the icon and that short form, and close the tag last.
 * Culture and notation are read on each call, so a string built earlier keeps its old form after
 * either changes.
 */
#include "core/Extensions.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/Culture.h"
#include "core/NumberNotation.h"
#include "core/NumberUtil.h"

namespace Brimvale::Utils {
namespace {

// Writes the bare number, so scientific notation reads "1.5e6" and not "1.5e+06". A double's
// exponent has at most three digits, which fits the buffer with a sign.
void AppendExponent(std::string& out, int exponent) {
    char text[8];
    const char* end = std::to_chars(text, text + sizeof text, exponent).ptr;
    out.append(text, static_cast<std::size_t>(end - text));
}

// The short form is built in place; short results stay within the string's inline buffer.
template <class T>
void AppendGoodString(std::string& out, T number, bool showFullName) {
    const Culture& culture = Culture::Current();
    const double value = number;
    // NaN compares false with everything, so without its own test it would fall through to the
    // digit code, where its text has no 'e' to find. Negatives, minus infinity included, all take
    // this branch.
    if (std::isnan(value) || value < 1000.0) {
        NumberUtil::AppendUpToTwoDecimals(out, value, culture);
        return;
    }
    if (value < 1'000'000.0) {
        NumberUtil::AppendGroupedWhole(out, value, culture);
        return;
    }
    if (std::isinf(value)) {
        out += "Infinity";
        return;
    }
    // The shortest decimal text that reads back as `number` ("1.15e+06"): its exponent is
    // exact where log10 is not, and cutting its digits cannot turn 1.15 into 1.14.
    char text[32];
    // Formats `number`, not the widened `value`: 1.4e12f really holds 1399999954944, and as a
    // double its shortest text would show those digits and be cut to 1.39T instead of 1.4T.
    const auto written =
        std::to_chars(text, text + sizeof text, number, std::chars_format::scientific);
    const std::string_view scientific(text, static_cast<std::size_t>(written.ptr - text));
    const std::size_t mark = scientific.find('e');
    int exponent = 0;
    // from_chars accepts a leading minus but not a plus, so the plus has to be stepped over.
    const std::size_t exponentStart = scientific[mark + 1] == '+' ? mark + 2 : mark + 1;
    std::from_chars(scientific.data() + exponentStart, scientific.data() + scientific.size(),
                    exponent);

    char digits[24];
    std::size_t digitCount = 0;
    for (const char c : scientific.substr(0, mark)) {
        if (c != '.') {
            digits[digitCount++] = c;
        }
    }
    // Shortest text carries no padding: 100 million is "1e+08", a single digit, and the other two
    // whole digits come from the '0' returned here.
    const auto digitAt = [&](std::size_t i) { return i < digitCount ? digits[i] : '0'; };
    // The whole digits, then up to two decimals cut (not rounded) with trailing zeros dropped.
    const auto appendMantissa = [&](std::size_t wholeDigits) {
        for (std::size_t i = 0; i < wholeDigits; ++i) {
            out += digitAt(i);
        }
        const char tenths = digitAt(wholeDigits);
        const char hundredths = digitAt(wholeDigits + 1);
        // Tenths are written even when zero if hundredths follow, so 1.05 does not collapse into
        // 1.5.
        if (tenths != '0' || hundredths != '0') {
            out += culture.DecimalSeparator();
            out += tenths;
            if (hundredths != '0') {
                out += hundredths;
            }
        }
    };

    const NumberNotation notation = CurrentNumberNotation();
    if (notation == NumberNotation::Scientific) {
        appendMantissa(1);
        out += 'e';
        AppendExponent(out, exponent);
        return;
    }
    const int k = exponent / 3;
    // Example: 12345678 is 1.2345678e+07, so k is 2 and 7 % 3 + 1 gives two whole digits: "12.34".
    appendMantissa(static_cast<std::size_t>(exponent % 3 + 1));
    if (notation == NumberNotation::Letters) {
        // A million is "aa"; each further thousand steps one letter pair on.
        const int pair = k - 2;
        // 1e84 has k 28 and pair 26, which gives "ba". A double's exponent ends at 308, so pair
        // never exceeds 100 and both characters stay within a to z.
        out += static_cast<char>('a' + pair / 26);
        out += static_cast<char>('a' + pair % 26);
        return;
    }

    // Amounts here start at a million, so k is at least 2 and index at least 1, the "M" entry.
    // Powers beyond the table share its last suffix.
    const auto index = static_cast<std::size_t>(k - 1);
    const std::string_view suffix =
        index < Extensions::suffixes.size()
            ? (showFullName ? Extensions::suffixNames[index] : Extensions::suffixes[index])
            : Extensions::suffixes.back();
    if (showFullName) {
        constexpr std::string_view open = " <size=80%>";
        constexpr std::string_view close = "</size>";
        out.reserve(out.size() + open.size() + suffix.size() + close.size());
        out += open;
        out += suffix;
        out += close;
    } else {
        out += suffix;
    }
}

// The size tag is markup, read by the text renderer: always written in the invariant culture.
void AppendSizedIcon(std::string& out, float fontPercentSize, std::string_view icon) {
    // The tag stays open on return; the caller has to append the closing one after the amount.
    out += "<size=";
    NumberUtil::AppendUpToTwoDecimals(out, static_cast<double>(fontPercentSize) * 100.0,
                                      Culture::Invariant());
    out += "%>";
    out += icon;
    out += ' ';
}

template <class T>
std::string CurrencyString(T number, float fontPercentSize, std::string_view icon,
                           bool showFullName) {
    std::string out;
    out.reserve(64);
    AppendSizedIcon(out, fontPercentSize, icon);
    AppendGoodString(out, number, showFullName);
    out += "</size>";
    return out;
}

}  // namespace

std::string Extensions::ToGoodString(double number, bool showFullName) {
    std::string out;
    AppendGoodString(out, number, showFullName);
    return out;
}

std::string Extensions::ToGoodString(std::int32_t number) {
    return ToGoodString(static_cast<double>(number), false);
}

std::string Extensions::ToGoodString(float number) {
    std::string out;
    AppendGoodString(out, number, false);
    return out;
}

std::string Extensions::ToMoneyString(double number, float fontPercentSize,
                                      bool showFullSuffixName) {
    return CurrencyString(number, fontPercentSize, "<sprite=0>", showFullSuffixName);
}

std::string Extensions::ToDiamondString(double number, float fontPercentSize) {
    return CurrencyString(number, fontPercentSize, "<sprite=1>", false);
}

std::string Extensions::ToDiamondString(std::int32_t number, float fontPercentSize) {
    return ToDiamondString(static_cast<double>(number), fontPercentSize);
}

std::string Extensions::ToPercentString(float number, bool substractOne) {
    const float percent = (substractOne ? number - 1.0f : number) * 100.0f;
    std::string out;
    // Halves round away from zero: 0.125f becomes 12.5 and then "13%".
    NumberUtil::AppendWhole(out, percent);
    out += '%';
    return out;
}

float Extensions::ToNormalizedValue(float value, float min, float max) {
    // Equal bounds would divide by zero below.
    if (max == min) {
        return 0.0f;
    }
    // The result is not clamped: 15 in the range 0 to 10 gives 1.5.
    return (value - min) / (max - min);
}

}  // namespace Brimvale::Utils
