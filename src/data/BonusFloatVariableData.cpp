/*
 * Reads and writes a number together with its display type, which stands in the data as a name.
 * One table serves both directions, so a name that is written can be read back.
 */
#include "data/BonusFloatVariableData.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "data/RecordReader.h"

namespace Brimvale::Data {
namespace {

// A display type needs a row here to be written or read by name.
constexpr std::pair<Utils::DisplayType, std::string_view> kNames[] = {
    {Utils::DisplayType::Default, "Default"},
    {Utils::DisplayType::Percentage, "Percentage"},
    {Utils::DisplayType::Seconds, "Seconds"},
    {Utils::DisplayType::Minutes, "Minutes"},
};

}  // namespace

std::string_view BonusFloatVariableData::DisplayTypeName(Utils::DisplayType type) {
    for (const auto& [member, name] : kNames) {
        if (member == type) {
            return name;
        }
    }
    // A type without a row gives an empty view, not an error.
    return {};
}

std::optional<Utils::DisplayType> BonusFloatVariableData::DisplayTypeFromName(
    std::string_view name) {
    for (const auto& [member, text] : kNames) {
        if (text == name) {
            return member;
        }
    }
    // No match, and case counts: "seconds" is not "Seconds".
    return std::nullopt;
}

void BonusFloatVariableData::Read(RecordReader& fields) {
    fields.Field("value", value);
    fields.Enum("displayType", displayType, &DisplayTypeFromName);
}

nlohmann::json BonusFloatVariableData::ToJson() const {
    return {{"name", name}, {"value", value}, {"displayType", DisplayTypeName(displayType)}};
}

}  // namespace Brimvale::Data
