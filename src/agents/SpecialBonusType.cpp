/*
 * Converts bonus kinds to text and back by scanning one shared table, so both directions agree.
 */
#include "agents/SpecialBonusType.h"

#include <array>
#include <utility>

namespace Brimvale {
namespace {

// A new enumerator needs an entry here and a larger array size; otherwise its name reads "None"
// and parsing rejects it.
constexpr std::array<std::pair<SpecialBonusType, std::string_view>, 5> kNames{{
    {SpecialBonusType::None, "None"},
    {SpecialBonusType::Meteor, "Meteor"},
    {SpecialBonusType::Vip, "Vip"},
    {SpecialBonusType::InstantEntrance, "InstantEntrance"},
    {SpecialBonusType::FastProgress, "FastProgress"},
}};

}  // namespace

std::string_view SpecialBonusTypeName(SpecialBonusType type) {
    for (const auto& [value, name] : kNames) {
        if (value == type) {
            return name;
        }
    }
    return "None";
}

std::optional<SpecialBonusType> SpecialBonusTypeFromName(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    // Unknown text gives no value, whereas the text "None" gives SpecialBonusType::None. Matching
    // is case-sensitive.
    return std::nullopt;
}

}  // namespace Brimvale
