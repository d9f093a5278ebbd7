#pragma once
// Typed access to the saved document for the .cpp files of saving controllers.
//
// A record that cannot be read (a field of the wrong type, null, a number that is not finite)
// makes the whole document count as unreadable: the save store then loads the newest copy
// that can be read. Only when every copy has the same damage is the record restored with its
// readable fields and the broken ones at their initial values. Values that can be read but lie
// outside what the game can reach are brought back into range with RestoredInRange.

#include <nlohmann/json.hpp>

#include <string>

#include "core/RestoredInRange.h"
#include "core/SaveController.h"
#include "core/SaveRecordReader.h"
#include "platform/log/Log.h"

#define BRIMVALE_SAVE_RECORD_READ_FIELD(field) reader.Field(#field, record.field);

// Declares the JSON form of a save record: its fields under their own names, in the given
// order; fields absent from an older save keep the record's defaults.
#define BRIMVALE_SAVE_RECORD(Type, ...)                                                         \
    void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) {        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                \
    }                                                                                           \
    void ReadSaveRecord(::Brimvale::SaveRecordReader& reader, Type& record) {                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BRIMVALE_SAVE_RECORD_READ_FIELD, __VA_ARGS__)) \
    }                                                                                           \
    void from_json(const nlohmann::ordered_json& json, Type& record) {                          \
        ::Brimvale::SaveRecordReader reader(json, #Type);                                       \
        Type read{};                                                                            \
        ReadSaveRecord(reader, read);                                                           \
        if (reader.Damaged()) {                                                                 \
            throw nlohmann::ordered_json::other_error::create(599, reader.DamageText(), &json); \
        }                                                                                       \
        record = std::move(read);                                                               \
    }

namespace Brimvale {

// True when the value reads as a Record without damage; what is wrong goes to *damage.
template <class Record>
bool IsReadableRecord(const nlohmann::ordered_json& value, const std::string& key,
                      std::string* damage) {
    SaveRecordReader reader(value, key);
    Record record{};
    reader.Whole(record);
    if (reader.Damaged() && damage != nullptr) {
        *damage = reader.DamageText();
    }
    return !reader.Damaged();
}

// The record under `key`; false when there is none, or when it cannot be read (then the save
// store falls back to another copy of the document and the caller keeps its initial state).
template <class Record>
bool TryGetRecord(const Controllers::Project::SaveController& save, const std::string& key,
                  Record& record) {
    // Noted also when the record is absent: a game that started new must still check the
    // records of a document it is asked to take (a restore, an import).
    save.NoteRecordCheck(key, &IsReadableRecord<Record>);
    nlohmann::ordered_json value;
    if (!save.TryGetData(key, value)) {
        return false;
    }
    SaveRecordReader reader(value, key);
    Record read{};
    reader.Whole(read);
    if (reader.Damaged() && !save.AcceptDamagedRecord(key, reader.DamageText())) {
        return false;
    }
    record = std::move(read);
    return true;
}

template <class Record>
void SetRecord(Controllers::Project::SaveController& save, const std::string& key,
               const Record& record) {
    save.SetData(key, nlohmann::ordered_json(record));
}

}  // namespace Brimvale
