/*
 * Maps the language setting to and from its stable name, and to the short code of the language to
 * use.
 */
#include "ui/settings/GameLanguage.h"

#include "platform/content/NameTable.h"

namespace Brimvale::Controllers {
namespace {

// Both directions of the lookup read this one table, so a name changed here changes for both.
constexpr platform::NameTable<GameLanguage, 3> kNames{{{
    {GameLanguage::System, "system"},
    {GameLanguage::EnglishUnitedStates, "en-US"},
    {GameLanguage::GermanGermany, "de-DE"},
}}};

}  // namespace

std::string_view GameLanguageName(GameLanguage language) {
    return kNames.NameOf(language);
}

std::optional<GameLanguage> GameLanguageFromName(std::string_view name) {
    return kNames.FromName(name);
}

// Only the system choice uses the second argument, returned as it came: System with "fr" gives
// "fr", while GermanGermany gives "de" whatever the system says. The view returned then lives only
// as long as the caller's text.
std::string_view GameLanguageCode(GameLanguage language, std::string_view systemLanguage) {
    switch (language) {
        case GameLanguage::EnglishUnitedStates:
            return "en";
        case GameLanguage::GermanGermany:
            return "de";
        case GameLanguage::System:
            break;
    }
    return systemLanguage;
}

}  // namespace Brimvale::Controllers
