#pragma once
// How amounts from a million up are written: the game's suffix names ("1.5M"), scientific
// ("1.5e6") or letters ("1.5aa", then "ab", ... "az", "ba"). The player picks one in the
// settings; every amount the game formats follows the current one.

#include <optional>
#include <string_view>

namespace Brimvale::Utils {

enum class NumberNotation : int { Suffix = 0, Scientific = 1, Letters = 2 };

// The suffix names until told otherwise.
NumberNotation CurrentNumberNotation();
void SetCurrentNumberNotation(NumberNotation notation);

// "suffix", "scientific", "letters": the names the settings and the console use.
std::string_view NumberNotationName(NumberNotation notation);
std::optional<NumberNotation> NumberNotationFromName(std::string_view name);

}  // namespace Brimvale::Utils
