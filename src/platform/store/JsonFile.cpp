/*
 * Reads and writes JSON documents on top of AtomicFile and moves unusable ones out of the way.
 * Read sorts a file into absent (an empty object), unreadable (left in place), or not a JSON
 * object (set aside), and callers must check for the last two before they write.
 */
#include "platform/store/JsonFile.h"

#include <string>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"

namespace platform {

std::optional<nlohmann::json> JsonFile::Read(const std::filesystem::path& path) {
    std::string error;
    const std::optional<std::string> text = AtomicFile::ReadWhole(path, &error);
    if (!text) {
        // ReadWhole leaves the error empty only for an absent file, which is the normal first
        // start.
        if (error.empty()) {
            return nlohmann::json::object();
        }
        log::Error("{} cannot be read ({}); it is left as it is", path.string(), error);
        return std::nullopt;
    }
    // With exceptions turned off, bad text gives a discarded value, tested next. Valid JSON with
    // an array or a number at the top is refused as well.
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_discarded() && document.is_object()) {
        return document;
    }
    SetAside(path, "not a JSON object");
    return std::nullopt;
}

bool JsonFile::SetAside(const std::filesystem::path& path, const std::string& reason) {
    std::filesystem::path aside = path;
    // Added after the extension: "profile.json" becomes "profile.json.unreadable".
    aside += ".unreadable";
    std::error_code failure;
    std::filesystem::rename(path, aside, failure);
    if (failure) {
        log::Error("{} cannot be used ({}) nor moved aside ({}); it is left as it is",
                   path.string(), reason, failure.message());
        return false;
    }
    log::Error("{} cannot be used ({}); it was moved to {}", path.string(), reason, aside.string());
    return true;
}

const nlohmann::json& JsonFile::ArrayAt(const nlohmann::json& document, const char* key) {
    // Static, since a reference to it is returned. A reference to a found member lasts only as
    // long as the caller's document.
    static const nlohmann::json empty = nlohmann::json::array();
    const auto found = document.find(key);
    return found != document.end() && found->is_array() ? *found : empty;
}

const nlohmann::json& JsonFile::ObjectAt(const nlohmann::json& document, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    const auto found = document.find(key);
    return found != document.end() && found->is_object() ? *found : empty;
}

bool JsonFile::Write(const std::filesystem::path& path, const nlohmann::json& document) {
    std::error_code failure;
    // The outcome is not looked at: if the folder is still missing, the write below fails and
    // gives the reason.
    std::filesystem::create_directories(path.parent_path(), failure);
    std::string error;
    if (!AtomicFile::WriteAtomically(path, document.dump(2), &error)) {
        log::Error("{} could not be written: {}", path.string(), error);
        return false;
    }
    return true;
}

}  // namespace platform
