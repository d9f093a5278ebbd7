#pragma once
// What the offers' views show, as the views will need it: a localisation term with the values
// that fill its placeholders in order, and a rich-text prefix (an icon tag) written before it.
// The views look the term up; the console reports it as it stands.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace platform {
class TermKey;
}

namespace Brimvale::UI {

struct TermText {
    std::string term;
    std::vector<std::string> arguments;
    std::string prefix;
};

// A text of a term the code declares (so the content check finds it in every table).
TermText TextOf(const platform::TermKey& term, std::vector<std::string> arguments = {},
                std::string prefix = {});

nlohmann::ordered_json ToJson(const TermText& text);

// Seconds as two-digit parts: {days, hours, minutes, seconds}, or without days {hours, minutes,
// seconds} with the days counted into the hours.
std::vector<std::string> TwoDigitTimeParts(double seconds, bool withDays);

}  // namespace Brimvale::UI
