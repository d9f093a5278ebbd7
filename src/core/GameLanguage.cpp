#include "core/GameLanguage.h"

#include "core/Culture.h"
#include "platform/locale/Localization.h"
#include "platform/time/Engine.h"

namespace Brimvale {

bool ApplyGameLanguage(platform::Engine& engine, std::string_view language) {
    const Culture& culture =
        language == "de" ? Culture::GermanGermany() : Culture::EnglishUnitedStates();
    if (language != "de" && language != "en") {
        return false;
    }
    // The number culture first: texts redrawn on the switch format their amounts with it.
    const Culture& previous = Culture::Current();
    Culture::SetCurrent(culture);
    if (!engine.Facility<platform::Localization>().SetLanguage(language)) {
        Culture::SetCurrent(previous);
        return false;
    }
    return true;
}

std::string CurrentGameLanguage() {
    return Culture::Current().Name() == "de-DE" ? "de" : "en";
}

}  // namespace Brimvale
