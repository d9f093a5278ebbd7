#pragma once
// A JSON document kept as a file of its own (the game service's profile, the notification
// schedule). Writes are atomic. A file that exists but cannot be read or parsed is moved aside
// to "<name>.unreadable" and logged, so the next write never destroys what was there.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

namespace platform {

class JsonFile {
public:
    // The document; an empty object when there is no file; nullopt when it was set aside.
    static std::optional<nlohmann::json> Read(const std::filesystem::path& path);
    // Moves a file whose content its reader could not use to "<name>.unreadable", logged with
    // the reason; false when it could not be moved (it must then not be written over).
    static bool SetAside(const std::filesystem::path& path, const std::string& reason);
    // Creates the folder when needed; false (logged) when it cannot be written.
    static bool Write(const std::filesystem::path& path, const nlohmann::json& document);

    // The member when it is an array (an object), else an empty one: for reading documents that
    // may be from an older build or hand-edited.
    static const nlohmann::json& ArrayAt(const nlohmann::json& document, const char* key);
    static const nlohmann::json& ObjectAt(const nlohmann::json& document, const char* key);
};

}  // namespace platform
