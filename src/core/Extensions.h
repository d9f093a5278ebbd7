#pragma once
// The short big-number form every amount on screen goes through, and the money, diamond and
// percent texts built on it. Texts follow the current culture (Culture::Current()) and the
// current number notation (CurrentNumberNotation()).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Brimvale::Utils {

class Extensions {
public:
    Extensions() = delete;

    // Index n is the suffix of 10^(3(n+1)); index 0 is never reached (below a million is
    // printed in full).
    static constexpr std::array<std::string_view, 42> suffixes{
        "k",  "M",  "B",  "T",  "q",  "Q",  "s",  "S",       "o",      "N",  "d",
        "U",  "D",  "Td", "qd", "Qd", "sd", "Sd", "Od",      "Nd",     "V",  "Uv",
        "Dv", "Tv", "qv", "Qv", "sv", "Sv", "Ov", "Nv",      "Tg",     "Ut", "Dt",
        "Tt", "qt", "Qt", "st", "St", "Ot", "Nt", "Jillion", "Jillion"};
    static constexpr std::array<std::string_view, 42> suffixNames{"Thousand",
                                                                  "Million",
                                                                  "Billion",
                                                                  "Trillion",
                                                                  "quadrillion",
                                                                  "Quintillion",
                                                                  "sextillion",
                                                                  "Septillion",
                                                                  "octillion",
                                                                  "Nonillion",
                                                                  "decillion",
                                                                  "Undecillion",
                                                                  "Duodecillion",
                                                                  "Tredecillion",
                                                                  "Quattuordecillion",
                                                                  "Quindecillion",
                                                                  "Sexdecillion",
                                                                  "Septendecillion",
                                                                  "Octodecillion",
                                                                  "Novemdecillion",
                                                                  "Vigintillion",
                                                                  "Unvigintillion",
                                                                  "Duovigintillion",
                                                                  "Trevigintillion",
                                                                  "Quattuorvigintillion",
                                                                  "Quinvigintillion",
                                                                  "Sesvigintillion",
                                                                  "Septenvigintillion",
                                                                  "Octovigintillion",
                                                                  "Novemvigintillion",
                                                                  "Trigintillion",
                                                                  "Untrigintillion",
                                                                  "Duotrigintillion",
                                                                  "Tretrigintillion",
                                                                  "Quattuortrigintillion",
                                                                  "Quintrigintillion",
                                                                  "Sextrigintillion",
                                                                  "Septentrigintillion",
                                                                  "Octotrigintillion",
                                                                  "Novemtrigintillion",
                                                                  "Quadragintillion",
                                                                  "Unquadragintillion"};

    // Below 1000 (and every negative): up to two decimals, "12.5". Below a million: whole with
    // group separators, "12,345". From a million: two decimals cut (not rounded) and a suffix,
    // "1.23M", or with `showFullName` "1.23 <size=80%>Million</size>". From a million the
    // current number notation decides: the suffixes above, "1.23e6" or "1.23aa" (the last two
    // have no full names).
    static std::string ToGoodString(double number, bool showFullName);
    static std::string ToGoodString(std::int32_t number);
    static std::string ToGoodString(float number);

    // "<size=100%><sprite=0> 1.5M</size>"
    static std::string ToMoneyString(double number, float fontPercentSize = 1.0f,
                                     bool showFullSuffixName = false);
    // "<size=100%><sprite=1> 250</size>"
    static std::string ToDiamondString(double number, float fontPercentSize = 1.0f);
    static std::string ToDiamondString(std::int32_t number, float fontPercentSize = 1.0f);

    // A whole percent of number x 100: ToPercentString(1.25f, true) is "25%".
    static std::string ToPercentString(float number, bool substractOne = false);

    // (value - min) / (max - min); 0 when the range is empty.
    static float ToNormalizedValue(float value, float min, float max);
};

}  // namespace Brimvale::Utils
