#pragma once
// Typed access to the saved document for the .cpp files of saving controllers. A record that
// does not have the expected shape is reported and treated as absent, so one damaged entry
// never stops the game from starting.

#include <nlohmann/json.hpp>

#include <string>

#include "core/SaveController.h"
#include "platform/log/Log.h"

// Declares the JSON form of a save record: its fields under their own names, in the given
// order; fields absent from an older save keep the record's defaults.
#define BRIMVALE_SAVE_RECORD(Type, ...)                                                         \
    void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                \
    }                                                                                           \
    void from_json(const nlohmann::ordered_json& nlohmann_json_j, Type& nlohmann_json_t) {      \
        const Type nlohmann_json_default_obj{};                                                 \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__)) \
    }

namespace Brimvale {

template <class Record>
bool TryGetRecord(const Controllers::Project::SaveController& save, const std::string& key,
                  Record& record) {
    nlohmann::ordered_json value;
    if (!save.TryGetData(key, value)) {
        return false;
    }
    try {
        record = value.get<Record>();
        return true;
    } catch (const nlohmann::ordered_json::exception& error) {
        platform::log::Error("The saved record \"{}\" could not be read and is ignored: {}", key,
                             error.what());
        return false;
    }
}

template <class Record>
void SetRecord(Controllers::Project::SaveController& save, const std::string& key,
               const Record& record) {
    save.SetData(key, nlohmann::ordered_json(record));
}

}  // namespace Brimvale
