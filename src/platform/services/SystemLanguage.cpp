/*
 * Finds the language tag by taking the override if one is set, else the first locale variable that
 * names a real language, else "en".
 */
#include "platform/services/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace platform {
namespace {

// A local static is built at its first use, so it is ready even for calls made during static
// initialisation.
std::optional<std::string>& Override() {
    static std::optional<std::string> language;
    return language;
}

// "zh_TW.UTF-8" -> "zh-tw"; "zh_Hant:en" -> "zh-hant".
std::string Normalise(std::string text) {
    text = text.substr(0, text.find_first_of(":.@"));
    std::replace(text.begin(), text.end(), '_', '-');
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string SystemLanguage() {
    if (Override()) {
        return Normalise(*Override());
    }
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            std::string language = Normalise(value);
            // "C.UTF-8" becomes "c", which names no language, so the search goes on to the next
            // variable.
            if (!language.empty() && language != "c" && language != "posix") {
                return language;
            }
        }
    }
    return "en";
}

void OverrideSystemLanguage(std::optional<std::string> language) {
    Override() = std::move(language);
}

}  // namespace platform
