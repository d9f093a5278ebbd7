#pragma once
// The kinds of special bonus offer.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Brimvale {

enum class SpecialBonusType : int32_t {
    None = 0,
    Meteor = 1,
    Vip = 2,
    InstantEntrance = 3,
    FastProgress = 4,
};

std::string_view SpecialBonusTypeName(SpecialBonusType type);
std::optional<SpecialBonusType> SpecialBonusTypeFromName(std::string_view name);

}  // namespace Brimvale
