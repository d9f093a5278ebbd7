#pragma once
// The language setting: the system's, or one the player picked.

#include <optional>
#include <string_view>

namespace Brimvale {
class Culture;
}

namespace Brimvale::Controllers {

enum class GameLanguage : int { System = 0, EnglishUnitedStates = 1, GermanGermany = 2 };

// "system", "en-US", "de-DE": the names the settings and the console use.
std::string_view GameLanguageName(GameLanguage language);
std::optional<GameLanguage> GameLanguageFromName(std::string_view name);
// The culture texts and numbers follow for the setting (the system locale's for System).
const Culture& CultureOf(GameLanguage language);

}  // namespace Brimvale::Controllers
