/*
 * Converts section types to and from their names and lists them all, with one table as the source
 * for the three lookups. Names are matched exactly, by a linear search.
 */
#include "data/SectionType.h"

#include <iterator>
#include <utility>

namespace Brimvale::Data {
namespace {

constexpr std::pair<SectionType, std::string_view> kNames[] = {
    {SectionType::None, "None"},
    {SectionType::ParkEntrance, "ParkEntrance"},
    {SectionType::Bricks, "Bricks"},
    {SectionType::Rakes, "Rakes"},
    {SectionType::TomatoThrow, "TomatoThrow"},
    {SectionType::Bow, "Bow"},
    {SectionType::Cauldron, "Cauldron"},
    {SectionType::Portal, "Portal"},
    {SectionType::HamsterWheel, "HamsterWheel"},
    {SectionType::Pushups, "Pushups"},
    {SectionType::Lifts, "Lifts"},
    {SectionType::Slalom, "Slalom"},
};

// AllSectionTypes reads 12 rows by index, so a shorter table would be read past its end. A new
// type needs a row and a new count here and in the array type.
static_assert(std::size(kNames) == 12);

}  // namespace

const std::array<SectionType, 12>& AllSectionTypes() {
    // Built on the first call and shared afterwards; the order is that of the rows in kNames.
    static const std::array<SectionType, 12> all = [] {
        std::array<SectionType, 12> types{};
        for (size_t i = 0; i < types.size(); ++i) {
            types[i] = kNames[i].first;
        }
        return types;
    }();
    return all;
}

std::string_view SectionTypeName(SectionType type) {
    for (const auto& [member, name] : kNames) {
        if (member == type) {
            return name;
        }
    }
    return {};
}

std::optional<SectionType> SectionTypeFromName(std::string_view name) {
    for (const auto& [member, text] : kNames) {
        if (text == name) {
            return member;
        }
    }
    return std::nullopt;
}

}  // namespace Brimvale::Data
