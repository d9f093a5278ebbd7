#pragma once
// A text as the views hand it to the localised-text component: a term of the locale tables and
// the values its {0}, {1}, ... are replaced with.

#include <string>
#include <vector>

namespace Brimvale::UI {

struct LocalisedText {
    std::string term;
    std::vector<std::string> arguments;

    friend bool operator==(const LocalisedText&, const LocalisedText&) = default;
};

}  // namespace Brimvale::UI
