/*
 * Pins the exact text that the number, money, percent, time and date helpers produce, mostly by
 * running tables of inputs through them and comparing whole strings. Two process-wide settings,
 * the current culture and the current number notation, steer much of that output without being
 * passed as arguments. Tests therefore set them just before the calls they affect, and the shared
 * fixture puts them back afterwards. The remaining checks cover lookups, date differences and the
 * device clock, where returned values are compared instead of text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string>

#include "core/Culture.h"
#include "core/Extensions.h"
#include "core/NumberNotation.h"
#include "core/NumberUtil.h"
#include "core/TimeUtil.h"
#include "platform/log/Log.h"

namespace {

using Brimvale::Culture;
using Brimvale::Utils::DisplayType;
using Brimvale::Utils::Extensions;
using Brimvale::Utils::NumberNotation;
using Brimvale::Utils::NumberNotationName;
using Brimvale::Utils::NumberUtil;
using Brimvale::Utils::SetCurrentNumberNotation;
using Brimvale::Utils::TimeUtil;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Guards the process-wide culture and notation between tests. SetUp resets the culture but not the
// notation, so a test that changes the notation relies on TearDown to keep the change from
// reaching the next one.
class FormattingTest : public testing::Test {
protected:
    void SetUp() override { Culture::ResetCurrent(); }
    void TearDown() override {
        Culture::ResetCurrent();
        SetCurrentNumberNotation(NumberNotation::Suffix);
    }
};

// The culture is held by reference, so a row points at the shared Culture object and the loop can
// make that very object current.
struct GoodCase {
    const Culture& culture;
    double number;
    bool showFullName;
    const char* expected;
};

TEST_F(FormattingTest, GoodStringCases) {
    const Culture& en = Culture::EnglishUnitedStates();
    const Culture& de = Culture::GermanGermany();
    // Up to a million the number is rounded and written out: two decimals at most below 1000, none
    // from there on. The form is picked before rounding, so 999.999 gives "1000" without a
    // separator and 999999.6 gives "1,000,000" instead of "1M". From a million on, decimals are
    // cut, so 1999999 is "1.99M", and trailing zeros go, so 1005000 is "1M". The 1150000 row
    // catches a cut made on binary digits, since 1.15 has no exact double and could slip to 1.14.
    // Negative numbers get neither groups nor suffixes.
    const GoodCase cases[] = {
        {en, 0, false, "0"},
        {en, -0.0, false, "0"},
        {en, -0.001, false, "0"},
        {en, 12.5, false, "12.5"},
        {en, 0.125, false, "0.13"},
        {en, 999.99, false, "999.99"},
        {en, 999.999, false, "1000"},
        {en, 1000, false, "1,000"},
        {en, 1234.5, false, "1,235"},
        {en, 12345, false, "12,345"},
        {en, 999999, false, "999,999"},
        {en, 999999.6, false, "1,000,000"},
        {en, 1e6, false, "1M"},
        {en, 1005000, false, "1M"},
        {en, 1150000, false, "1.15M"},
        {en, 1234567, false, "1.23M"},
        {en, 1999999, false, "1.99M"},
        {en, 1500000, false, "1.5M"},
        {en, 1500000, true, "1.5 <size=80%>Million</size>"},
        {en, 999999999, false, "999.99M"},
        {en, 1e9, false, "1B"},
        {en, 12.3e12, false, "12.3T"},
        {en, 1e15, false, "1q"},
        {en, 1e15, true, "1 <size=80%>quadrillion</size>"},
        {en, 1e18, false, "1Q"},
        {en, 1e21, false, "1s"},
        {en, 1e24, false, "1S"},
        {en, 1.15e30, false, "1.15N"},
        {en, 2.5e42, false, "2.5Td"},
        {en, 7.5e81, true, "7.5 <size=80%>Sesvigintillion</size>"},
        {en, 4.56e120, false, "4.56Nt"},
        {en, 1e123, false, "1Jillion"},
        {en, 1e123, true, "1 <size=80%>Quadragintillion</size>"},
        {en, 9.99e128, false, "999Jillion"},
        {en, 9.99e128, true, "999 <size=80%>Unquadragintillion</size>"},
        {en, 1e129, false, "1Jillion"},
        {en, 1e129, true, "1 <size=80%>Jillion</size>"},
        {en, std::numeric_limits<double>::max(), false, "179.76Jillion"},
        {en, -1234.567, false, "-1234.57"},
        {en, -1500000, false, "-1500000"},
        {en, kNaN, false, "NaN"},
        {en, kInf, true, "Infinity"},
        {en, -kInf, false, "-Infinity"},
        {de, 12.5, false, "12,5"},
        {de, 1000, false, "1.000"},
        {de, 999999, false, "999.999"},
        {de, 1234567, false, "1,23M"},
        {de, 1500000, true, "1,5 <size=80%>Million</size>"},
        {de, -1234.5, false, "-1234,5"},
        {Culture::Invariant(), 12345.5, false, "12,346"},
    };
    for (const GoodCase& c : cases) {
        // Has to precede the formatting call, which takes no culture argument and reads the
        // current one.
        Culture::SetCurrent(c.culture);
        EXPECT_EQ(Extensions::ToGoodString(c.number, c.showFullName), c.expected)
            << c.culture.Name() << " " << c.number << " full=" << c.showFullName;
    }
}

struct NotationCase {
    NumberNotation notation;
    double number;
    const char* expected;
};

// Below a million every notation prints the number in full; from there each has its own form,
// with the same two decimals cut, and money texts and value texts follow the current one.
TEST_F(FormattingTest, EveryNotationOnATableOfAmounts) {
    using enum NumberNotation;
    // Scientific uses any exponent, not just multiples of three, so 12.3e12 becomes "1.23e13".
    // Letters counts thousands steps from "aa" at 1e6 as a two-digit base 26 number: 1e81 is step
    // 27 - 2 = 25, "az", and 1e84 is 26, "ba". For the largest double, 1e306 is step 102 - 2 = 100
    // = 3 * 26 + 22, hence "dw".
    const NotationCase cases[] = {
        {Scientific, 0, "0"},
        {Scientific, 999.99, "999.99"},
        {Scientific, 999999, "999,999"},
        {Scientific, 1e6, "1e6"},
        {Scientific, 1234567, "1.23e6"},
        {Scientific, 1999999, "1.99e6"},
        {Scientific, 12.3e12, "1.23e13"},
        {Scientific, 1.23e15, "1.23e15"},
        {Scientific, 1e129, "1e129"},
        {Scientific, std::numeric_limits<double>::max(), "1.79e308"},
        {Scientific, -1500000, "-1500000"},
        {Letters, 999999, "999,999"},
        {Letters, 1e6, "1aa"},
        {Letters, 1500000, "1.5aa"},
        {Letters, 999999999, "999.99aa"},
        {Letters, 1e9, "1ab"},
        {Letters, 12.3e12, "12.3ac"},
        {Letters, 1e81, "1az"},
        {Letters, 1e84, "1ba"},
        {Letters, 4.56e120, "4.56bm"},
        {Letters, std::numeric_limits<double>::max(), "179.76dw"},
        {Suffix, 1500000, "1.5M"},
        {Suffix, 1e87, "1Ov"},
    };
    for (const NotationCase& c : cases) {
        SetCurrentNumberNotation(c.notation);
        EXPECT_EQ(Extensions::ToGoodString(c.number, false), c.expected)
            << NumberNotationName(c.notation) << " " << c.number;
    }

    // The loop leaves Suffix current, so the notation must be set again before these checks.
    SetCurrentNumberNotation(Scientific);
    EXPECT_EQ(Extensions::ToGoodString(1500000, true), "1.5e6") << "no full names";
    EXPECT_EQ(Extensions::ToMoneyString(2.5e9), "<size=100%><sprite=0> 2.5e9</size>");
    EXPECT_EQ(NumberUtil::GetValueWithSuffix(3e6f, DisplayType::Default), "3e6");
    Culture::SetCurrent(Culture::GermanGermany());
    // The mantissa follows the culture's decimal separator, while the exponent part is the same in
    // both cultures.
    EXPECT_EQ(Extensions::ToGoodString(1234567, false), "1,23e6");
    SetCurrentNumberNotation(Letters);
    EXPECT_EQ(Extensions::ToDiamondString(1.25e6), "<size=100%><sprite=1> 1,25aa</size>");
}

// Names must survive a round trip through the lookup. An unknown name gives an empty result, not a
// default notation.
TEST_F(FormattingTest, NotationNames) {
    for (NumberNotation n :
         {NumberNotation::Suffix, NumberNotation::Scientific, NumberNotation::Letters}) {
        EXPECT_EQ(Brimvale::Utils::NumberNotationFromName(NumberNotationName(n)), n);
    }
    // The loop above has already matched this notation by its real name, so the enumerator's
    // spelling is a different string and must not be accepted.
    EXPECT_FALSE(Brimvale::Utils::NumberNotationFromName("Suffix"));
    EXPECT_FALSE(Brimvale::Utils::NumberNotationFromName(""));
}

// Every thousands step up to the largest double: the step itself starts the next suffix and a
// hair below it stays with the previous one, cut and not rounded up.
TEST_F(FormattingTest, GoodStringSuffixBoundaries) {
    // Here k stands for the step 10^(3k), and its suffix sits at index k - 1: k = 2 is a million
    // and reads index 1. From k = 42 on, index 41 serves for all larger steps.
    const auto suffixAt = [](int k) {
        return std::string(k - 1 < 42 ? Extensions::suffixes[k - 1] : Extensions::suffixes[41]);
    };
    // Ends at 102 because 1e306 is the last thousands step a double can hold; 1e309 would make
    // std::stod throw.
    for (int k = 2; k <= 102; ++k) {
        // Parsed from text so that the step equals the literal, free of the rounding error that
        // repeated multiplication could add.
        const double step = std::stod("1e" + std::to_string(3 * k));
        EXPECT_EQ(Extensions::ToGoodString(step, false), "1" + suffixAt(k)) << k;
        // This is 999.999 of the previous unit: k = 3 gives 9.99999e8, or 999.999 million, which
        // must be cut to "999.99M". For k = 2 the value is 999999, still below the first suffix
        // and so written in full with groups.
        const double below = std::stod("9.99999e" + std::to_string(3 * k - 1));
        const std::string previous = k == 2 ? "999,999" : "999.99" + suffixAt(k - 1);
        EXPECT_EQ(Extensions::ToGoodString(below, false), previous) << k;
    }
}

// The extremes of int32 show that the minimum, whose negation does not fit the type, still prints
// correctly. Because decimals are cut, the float case is strict: working from the widened value
// would give 1.18T.
TEST_F(FormattingTest, GoodStringOtherNumberTypes) {
    EXPECT_EQ(Extensions::ToGoodString(std::int32_t{1500000}), "1.5M");
    EXPECT_EQ(Extensions::ToGoodString(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    EXPECT_EQ(Extensions::ToGoodString(std::numeric_limits<std::int32_t>::max()), "2.14B");
    EXPECT_EQ(Extensions::ToGoodString(0.1f), "0.1");
    // The float's own digits count, not those of its widening to double (1189999935488).
    EXPECT_EQ(Extensions::ToGoodString(1.19e12f), "1.19T");
}

// The scale argument becomes a percentage in the size tag, and the amount inside goes through the
// same formatting as ToGoodString. Money uses sprite 0 and diamonds sprite 1. A full name brings
// its own size tag, nested in the outer one.
TEST_F(FormattingTest, CurrencyStrings) {
    EXPECT_EQ(Extensions::ToMoneyString(1500000, 1, false), "<size=100%><sprite=0> 1.5M</size>");
    EXPECT_EQ(Extensions::ToMoneyString(1500000, 1, true),
              "<size=100%><sprite=0> 1.5 <size=80%>Million</size></size>");
    EXPECT_EQ(Extensions::ToMoneyString(12.5, 0.8f), "<size=80%><sprite=0> 12.5</size>");
    EXPECT_EQ(Extensions::ToDiamondString(std::int32_t{250}, 1),
              "<size=100%><sprite=1> 250</size>");
    EXPECT_EQ(Extensions::ToDiamondString(1.5e6, 1.2f), "<size=120%><sprite=1> 1.5M</size>");

    // The size tag is markup: its number keeps the invariant point in every culture.
    Culture::SetCurrent(Culture::GermanGermany());
    EXPECT_EQ(Extensions::ToMoneyString(1234567, 1.15f, false),
              "<size=115%><sprite=0> 1,23M</size>");
    // A fractional percentage is kept, so 0.805 gives 80.5 and not 81, with a point in the tag
    // although the amount beside it has a comma.
    EXPECT_EQ(Extensions::ToDiamondString(2.5, 0.805f), "<size=80.5%><sprite=1> 2,5</size>");
}

// With the flag set, the value is a multiplier and 1 is subtracted first, so 1.25 reads as 25% and
// 0.5 as -50%. Halves round away from zero, taking 12.5 to 13, and a result that rounds to zero
// loses its minus sign, as 0.998 shows.
TEST_F(FormattingTest, PercentAndNormalizedValues) {
    EXPECT_EQ(Extensions::ToPercentString(1.25f, true), "25%");
    EXPECT_EQ(Extensions::ToPercentString(1.1f, true), "10%");
    EXPECT_EQ(Extensions::ToPercentString(1.125f, true), "13%");
    EXPECT_EQ(Extensions::ToPercentString(0.5f, false), "50%");
    EXPECT_EQ(Extensions::ToPercentString(0.5f, true), "-50%");
    EXPECT_EQ(Extensions::ToPercentString(0.998f, true), "0%");
    EXPECT_EQ(Extensions::ToPercentString(25.0f, false), "2500%");
    EXPECT_EQ(Extensions::ToPercentString(std::numeric_limits<float>::quiet_NaN(), false), "NaN%");

    // Computed as (value - from) / (to - from) without clamping, so values outside the range give
    // results below 0 or above 1. Reversed bounds work too: (25 - 20) / (10 - 20) = -0.5.
    EXPECT_FLOAT_EQ(Extensions::ToNormalizedValue(15, 10, 20), 0.5f);
    EXPECT_FLOAT_EQ(Extensions::ToNormalizedValue(5, 10, 20), -0.5f);
    EXPECT_FLOAT_EQ(Extensions::ToNormalizedValue(25, 20, 10), -0.5f);
    // Equal bounds would divide by zero, so the result is defined as 0.
    EXPECT_EQ(Extensions::ToNormalizedValue(3, 4, 4), 0.0f);
}

TEST_F(FormattingTest, ValueWithSuffix) {
    EXPECT_EQ(NumberUtil::GetValueWithSuffix(0.25f, DisplayType::Percentage), "25%");
    EXPECT_EQ(NumberUtil::GetValueWithSuffix(12.4f, DisplayType::Seconds), "12s");
    EXPECT_EQ(NumberUtil::GetValueWithSuffix(2.5f, DisplayType::Seconds), "3s");
    EXPECT_EQ(NumberUtil::GetValueWithSuffix(5.0f, DisplayType::Minutes), "5min");
    EXPECT_EQ(NumberUtil::GetValueWithSuffix(1.5e6f, DisplayType::Default), "1.5M");
    EXPECT_EQ(NumberUtil::GetValueWithSuffix(1234.0f, static_cast<DisplayType>(7)), "1,234");
    Culture::SetCurrent(Culture::GermanGermany());
    EXPECT_EQ(NumberUtil::GetValueWithSuffix(12.5f, DisplayType::Default), "12,5");
    // Seconds are written without group separators, unlike plain numbers, so German output has no
    // "1.234s" that could be read as a fraction.
    EXPECT_EQ(NumberUtil::GetValueWithSuffix(1234.0f, DisplayType::Seconds), "1234s");
}

// Addresses are compared because cultures are shared objects: lookup and SetCurrent must hand back
// the same instance, not an equal copy. An unknown name yields nullptr, which callers have to
// check.
TEST_F(FormattingTest, CultureLookup) {
    EXPECT_EQ(&Culture::Current(), &Culture::EnglishUnitedStates());
    EXPECT_EQ(Culture::Find("de-DE"), &Culture::GermanGermany());
    EXPECT_EQ(Culture::Find(""), &Culture::Invariant());
    EXPECT_EQ(Culture::Find("fr-FR"), nullptr);
    EXPECT_EQ(Culture::GermanGermany().GroupSeparator(), '.');
    EXPECT_EQ(Culture::GermanGermany().DecimalSeparator(), ',');
    Culture::SetCurrent(Culture::GermanGermany());
    EXPECT_EQ(&Culture::Current(), &Culture::GermanGermany());
    EXPECT_EQ(Culture::Invariant().DecimalSeparator(), '.');
}

struct TimerCase {
    double seconds;
    bool showFullSeconds;
    const char* expected;
};

TEST_F(FormattingTest, TimerFormats) {
    // The flag matters below one minute: set, it cuts to whole padded seconds; clear, it keeps two
    // decimals. With 0.5 the whole seconds would be zero, so the decimals appear even when it is
    // set. Hours wrap after a day, making 25 hours "01:00:00". Zero, negative, NaN and negative
    // infinite input all give the zero text.
    const TimerCase cases[] = {
        {2 * 3600 + 5 * 60 + 9, false, "02:05:09"},
        {3600, true, "01:00:00"},
        {25 * 3600, false, "01:00:00"},
        {5 * 60 + 9, false, "05:09"},
        {60, false, "01:00"},
        {59.5, false, "59.50s"},
        {59.5, true, "59s"},
        {9, true, "09s"},
        {9, false, "9.00s"},
        {0.35, false, "0.35s"},
        {0.5, true, "0.50s"},
        {0.0001, false, "00:00:00"},
        {0, true, "00:00:00"},
        {-5, true, "00:00:00"},
        {-7200, false, "00:00:00"},
        {kNaN, false, "00:00:00"},
        {-kInf, false, "00:00:00"},
    };
    for (const TimerCase& c : cases) {
        EXPECT_EQ(TimeUtil::GetTimeFormat(c.seconds, c.showFullSeconds), c.expected)
            << c.seconds << " full=" << c.showFullSeconds;
    }
    EXPECT_EQ(TimeUtil::GetTimeFormat(std::chrono::minutes(5) + std::chrono::seconds(9), true),
              "05:09");
    Culture::SetCurrent(Culture::GermanGermany());
    EXPECT_EQ(TimeUtil::GetTimeFormat(9.5, false), "9,50s");
}

TEST_F(FormattingTest, MinutesAndSecondsFormat) {
    EXPECT_EQ(TimeUtil::GetMinutesAndSecondsFormat(5 * 60 + 9), "05:09");
    EXPECT_EQ(TimeUtil::GetMinutesAndSecondsFormat(59.9), "00:59");
    EXPECT_EQ(TimeUtil::GetMinutesAndSecondsFormat(0.0), "00:00");
    // Hours are not part of this form.
    EXPECT_EQ(TimeUtil::GetMinutesAndSecondsFormat(3600 + 2 * 60 + 5), "02:05");
    EXPECT_EQ(TimeUtil::GetMinutesAndSecondsFormat(-65.0), "-01:05");
    EXPECT_EQ(TimeUtil::GetMinutesAndSecondsFormat(-5.0), "-00:05");
    EXPECT_EQ(TimeUtil::GetMinutesAndSecondsFormat(-0.5), "00:00");
    EXPECT_EQ(TimeUtil::GetMinutesAndSecondsFormat(std::chrono::seconds(125)), "02:05");
}

// Text is read month first, so 03/07 is the seventh of March. Unparsable text returns MinValue and
// logs an error that quotes it. The capture must exist before the first parse, and the zero-error
// check must come before the failing one.
TEST_F(FormattingTest, InvariantDateText) {
    platform::LogCapture capture;
    const platform::DateTime parsed =
        TimeUtil::StringToDateTimeInvariantCulture("03/07/2024 14:05:09");
    EXPECT_EQ(parsed, platform::DateTime(2024, 3, 7, 14, 5, 9));
    EXPECT_EQ(capture.Count(platform::LogLevel::Error), 0);

    EXPECT_EQ(TimeUtil::StringToDateTimeInvariantCulture("07.03.2024 14:05:09"),
              platform::DateTime::MinValue());
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "07.03.2024 14:05:09"));
}

// The flag swaps the operands: clear gives a - b, here 70 seconds across the year's end, and set
// gives b - a. The widest possible span must still fit the returned tick count.
TEST_F(FormattingTest, DifferenceBetweenDates) {
    const platform::DateTime a(2024, 1, 1, 0, 0, 10);
    const platform::DateTime b(2023, 12, 31, 23, 59, 0);
    EXPECT_EQ(TimeUtil::GetDifferenceBetween(a, b, false), std::chrono::seconds(70));
    EXPECT_EQ(TimeUtil::GetDifferenceBetween(a, b, true), std::chrono::seconds(-70));
    EXPECT_EQ(TimeUtil::GetDifferenceBetween(platform::DateTime::MaxValue(),
                                             platform::DateTime::MinValue(), false)
                  .count(),
              platform::DateTime::MaxTicks);
}

// The call is bracketed by two direct clock reads. Their nanoseconds can be ignored because the
// result is whole seconds too: reads at 100.9 and 101.2 allow 100 or 101. No tolerance is needed,
// however slowly the test runs.
TEST_F(FormattingTest, DeviceElapsedTimeIsWholeBootSeconds) {
    timespec before{};
    ASSERT_EQ(clock_gettime(CLOCK_BOOTTIME, &before), 0);
    const double elapsed = TimeUtil::GetDeviceElapsedTime();
    timespec after{};
    ASSERT_EQ(clock_gettime(CLOCK_BOOTTIME, &after), 0);
    EXPECT_EQ(elapsed, std::floor(elapsed));
    EXPECT_GE(elapsed, static_cast<double>(before.tv_sec));
    EXPECT_LE(elapsed, static_cast<double>(after.tv_sec));
}

}  // namespace
