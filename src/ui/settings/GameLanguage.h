#pragma once
// The language setting: the system's, or one the player picked.

#include <optional>
#include <string_view>

namespace Brimvale::Controllers {

enum class GameLanguage : int { System = 0, EnglishUnitedStates = 1, GermanGermany = 2 };

// "system", "en-US", "de-DE": the names the settings and the console use.
std::string_view GameLanguageName(GameLanguage language);
std::optional<GameLanguage> GameLanguageFromName(std::string_view name);
// The language of the texts and numbers for the setting, "en" or "de": `systemLanguage` (the
// one the device asks for) for System.
std::string_view GameLanguageCode(GameLanguage language, std::string_view systemLanguage);

}  // namespace Brimvale::Controllers
