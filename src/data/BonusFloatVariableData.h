/*
 * Declares a named number record whose display type is converted to and from text by two static
 * functions, used by ToJson and Read.
 */
#pragma once
// A shared number with the way views print it.

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string_view>

#include "core/NumberUtil.h"
#include "data/DataRecord.h"

namespace Brimvale::Data {

class RecordReader;

class BonusFloatVariableData : public DataRecord {
public:
    // The key under which the data files list these records; the loader compares it exactly.
    static constexpr std::string_view kKind = "BonusFloatVariableData";

    float value = 0;
    Utils::DisplayType displayType = Utils::DisplayType::Default;

    static std::string_view DisplayTypeName(Utils::DisplayType type);
    static std::optional<Utils::DisplayType> DisplayTypeFromName(std::string_view name);

    void Read(RecordReader& fields);
    nlohmann::json ToJson() const;
};

}  // namespace Brimvale::Data
