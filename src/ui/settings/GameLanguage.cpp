#include "ui/settings/GameLanguage.h"

#include "core/Culture.h"
#include "platform/content/NameTable.h"

namespace Brimvale::Controllers {
namespace {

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

const Culture& CultureOf(GameLanguage language) {
    switch (language) {
        case GameLanguage::EnglishUnitedStates:
            return Culture::EnglishUnitedStates();
        case GameLanguage::GermanGermany:
            return Culture::GermanGermany();
        case GameLanguage::System:
            break;
    }
    return Culture::FromSystemLocale();
}

}  // namespace Brimvale::Controllers
