#pragma once
// Declares, in a header, the JSON form that BRIMVALE_SAVE_RECORD defines in the owner's .cpp.

#include <nlohmann/json_fwd.hpp>

namespace Brimvale {
class SaveRecordReader;
}

#define BRIMVALE_DECLARE_SAVE_RECORD(Type)                            \
    void to_json(nlohmann::ordered_json& json, const Type& record);   \
    void from_json(const nlohmann::ordered_json& json, Type& record); \
    void ReadSaveRecord(::Brimvale::SaveRecordReader& reader, Type& record);
