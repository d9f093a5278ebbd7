#pragma once
// Kinds of section in a resort. The console and the data files use the names.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Brimvale::Data {

// Values 10-19 are not assigned. None stands for every section in registry queries.
enum class SectionType : int32_t {
    None = 0,
    ParkEntrance = 1,
    Bricks = 2,
    Rakes = 3,
    TomatoThrow = 4,
    Bow = 5,
    Cauldron = 6,
    Portal = 7,
    HamsterWheel = 8,
    Pushups = 9,
    Lifts = 20,
    Slalom = 21,
};

// Every member in ascending order of value.
const std::array<SectionType, 12>& AllSectionTypes();

// The member's name; empty for a value that names no member.
std::string_view SectionTypeName(SectionType type);
std::optional<SectionType> SectionTypeFromName(std::string_view name);

}  // namespace Brimvale::Data
