#pragma once
// content/build.json: the ordered scene list of the build and its settings (service ids,
// addresses, keys). Read once at start; nothing secret lives in code.

#include <map>
#include <string>
#include <vector>

namespace platform {

class ContentLibrary;

struct BuildSettings {
    std::vector<std::string> scenes;
    // Scenes the engine opens itself, in order, before the first frame.
    std::vector<std::string> startScenes;
    std::map<std::string, std::string, std::less<>> values;

    // Throws ContentError naming build.json and the field.
    static BuildSettings Load(ContentLibrary& content);
    const std::string& Get(std::string_view key) const;
};

}  // namespace platform
