// The saved document: entries of key and JSON value, and its compact JSON text.

#include <nlohmann/json.hpp>

#include "core/SaveController.h"
#include "core/TimeController.h"

namespace Brimvale::Controllers::Project {

DataObject::DataObject(std::string key, std::unique_ptr<nlohmann::ordered_json> value)
    : Key(std::move(key)), Value(std::move(value)) {}
// The moves and the destructor are defined in this file because nlohmann::ordered_json is complete
// here, which unique_ptr needs to delete the value it owns.
DataObject::DataObject(DataObject&&) noexcept = default;
DataObject& DataObject::operator=(DataObject&&) noexcept = default;
DataObject::~DataObject() = default;

FileDataObject::FileDataObject() = default;
FileDataObject::FileDataObject(FileDataObject&&) noexcept = default;
FileDataObject& FileDataObject::operator=(FileDataObject&&) noexcept = default;
FileDataObject::~FileDataObject() = default;

// Searches in list order, so the first of two entries with the same key wins. Null means either no
// such entry or an entry without a value. The pointer belongs to the entry and must not outlive
// it.
const nlohmann::ordered_json* FileDataObject::Find(std::string_view key) const {
    for (const DataObject& entry : DataObjects) {
        if (entry.Key == key) {
            return entry.Value.get();
        }
    }
    return nullptr;
}

// A missing entry and one that holds something other than a string both give an empty string.
std::string FileDataObject::SavedTime() const {
    const nlohmann::ordered_json* saved = Find(TimeController::savedGameDateTimeKey);
    return saved != nullptr && saved->is_string() ? saved->get<std::string>() : std::string();
}

std::string FileDataObject::ToJsonText() const {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const DataObject& entry : DataObjects) {
        // An entry without a value is written as JSON null, so its key still appears in the text.
        entries.push_back(
            {{"Key", entry.Key}, {"Value", entry.Value ? *entry.Value : nlohmann::ordered_json()}});
    }
    return nlohmann::ordered_json{{"FileName", FileName}, {"DataObjects", std::move(entries)}}
        .dump();
}

// Reports failure by returning nullopt, with the reason in *error when the caller passed one. One
// bad entry rejects the whole document, while a missing FileName is tolerated.
std::optional<FileDataObject> FileDataObject::FromJsonText(const std::string& text,
                                                           std::string* error) {
    auto fail = [error](std::string why) -> std::optional<FileDataObject> {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    // With the last argument false, malformed text gives a discarded value instead of an
    // exception, which the next check turns into a failure.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        return fail("the document is not JSON");
    }
    if (!parsed.is_object() || !parsed.contains("DataObjects") ||
        !parsed["DataObjects"].is_array()) {
        return fail("the document has no \"DataObjects\" list");
    }
    FileDataObject document;
    if (parsed.contains("FileName") && parsed["FileName"].is_string()) {
        document.FileName = parsed["FileName"].get<std::string>();
    }
    for (auto& entry : parsed["DataObjects"]) {
        if (!entry.is_object() || !entry.contains("Key") || !entry["Key"].is_string()) {
            return fail("an entry of the document has no \"Key\" text");
        }
        // Moving the value out spares a deep copy of a large record; the entry's "Key" is a
        // separate member and can still be read afterwards. An absent "Value" becomes null.
        auto value = std::make_unique<nlohmann::ordered_json>(
            entry.contains("Value") ? std::move(entry["Value"]) : nlohmann::ordered_json());
        document.DataObjects.emplace_back(entry["Key"].get<std::string>(), std::move(value));
    }
    return document;
}

}  // namespace Brimvale::Controllers::Project
