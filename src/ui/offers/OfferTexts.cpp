/*
 * Builds the offers' texts as a term with its arguments, leaving the wording to the term, and
 * splits durations into padded parts.
 */
#include "ui/offers/OfferTexts.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/locale/TermKey.h"

namespace Brimvale::UI {

TermText TextOf(const platform::TermKey& term, std::vector<std::string> arguments,
                std::string prefix) {
    return {std::string(term.term()), std::move(arguments), std::move(prefix)};
}

nlohmann::ordered_json ToJson(const TermText& text) {
    nlohmann::ordered_json json{{"term", text.term}, {"arguments", text.arguments}};
    // The key is left out when there is no prefix, so readers must treat it as optional.
    if (!text.prefix.empty()) {
        json["prefix"] = text.prefix;
    }
    return json;
}

std::vector<std::string> TwoDigitTimeParts(double seconds, bool withDays) {
    // Negative times count as zero, and fractions are dropped: 59.9 becomes 59.
    const auto total = static_cast<long long>(std::floor(std::max(0.0, seconds)));
    const long long days = total / 86400;
    const long long hours = (total / 3600) % 24;
    const long long minutes = (total / 60) % 60;
    const long long rest = total % 60;
    auto two = [](long long value) { return fmt::format("{:02}", value); };
    if (withDays) {
        return {two(days), two(hours), two(minutes), two(rest)};
    }
    // Days fold into the hours: 93784 seconds gives "26", "03", "04" here, but "01", "02", "03",
    // "04" with days.
    return {two(days * 24 + hours), two(minutes), two(rest)};
}

}  // namespace Brimvale::UI
