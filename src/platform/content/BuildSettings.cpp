/*
 * Reads the scene lists and text settings from build.json and checks them before anyone uses them.
 * Load fetches the parsed file from the ContentLibrary, has ReadNames validate both lists, and
 * copies the values out, so the result does not depend on the library's cache. The first problem
 * ends the load with a ContentError.
 */
#include "platform/content/BuildSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"

namespace platform {
namespace {

// A list of scene names: at least one, each a text that is not empty and not listed before.
std::vector<std::string> ReadNames(const nlohmann::json& file, const char* field) {
    // The quote is left open so that an index can go inside it, as in 'scenes[2]'; each message
    // closes it.
    const std::string where = std::string("build.json: field '") + field;
    // A file whose root is not an object also ends up here as a missing field, since find then
    // returns end().
    const auto found = file.find(field);
    if (found == file.end() || !found->is_array()) {
        throw ContentError(where + "': expected an array of scene names");
    }
    if (found->empty()) {
        throw ContentError(where + "': must hold at least one scene name");
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < found->size(); ++i) {
        const nlohmann::json& name = (*found)[i];
        const std::string element = where + "[" + std::to_string(i) + "]'";
        if (!name.is_string()) {
            throw ContentError(element + ": expected a scene name, found " + name.type_name());
        }
        const std::string text = name.get<std::string>();
        if (text.empty()) {
            throw ContentError(element + ": must not be empty");
        }
        // A linear search keeps the names in file order, which a set would lose.
        if (std::find(names.begin(), names.end(), text) != names.end()) {
            throw ContentError(element + ": '" + text + "' is listed twice");
        }
        names.push_back(text);
    }
    return names;
}

}  // namespace

BuildSettings BuildSettings::Load(ContentLibrary& content) {
    const nlohmann::json& file = content.Json("build.json");
    BuildSettings settings;
    settings.scenes = ReadNames(file, "scenes");
    settings.startScenes = ReadNames(file, "startScenes");
    for (const auto& scene : settings.startScenes) {
        // Needs settings.scenes to be filled already, so the two reads above must keep their
        // order.
        if (std::find(settings.scenes.begin(), settings.scenes.end(), scene) ==
            settings.scenes.end()) {
            throw ContentError("build.json: field 'startScenes': '" + scene +
                               "' is not in 'scenes'");
        }
    }
    // Unlike the scene lists, this field may be left out, which leaves values empty.
    if (const auto values = file.find("settings"); values != file.end()) {
        if (!values->is_object()) {
            throw ContentError("build.json: field 'settings': expected an object of texts");
        }
        for (const auto& [key, value] : values->items()) {
            if (!value.is_string()) {
                throw ContentError("build.json: field 'settings." + key + "': expected a text");
            }
            settings.values[key] = value.get<std::string>();
        }
    }
    return settings;
}

const std::string& BuildSettings::Get(std::string_view key) const {
    // Static, so the returned reference stays valid after the call. Callers cannot tell a missing
    // key from one set to an empty text.
    static const std::string empty;
    const auto found = values.find(key);
    return found == values.end() ? empty : found->second;
}

}  // namespace platform
