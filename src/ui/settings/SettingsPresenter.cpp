/*
 * Turns the settings into texts and flags for the screen, and button presses into calls on the
 * settings or the service controllers. It keeps no state of its own: a press reads the current
 * value, works out the next one and passes it to the setter, and the screen sees the result when
 * it next asks for the values. Controllers are looked up at the time of use, and when one is
 * missing the press does nothing or the answer is empty.
 */
#include "ui/settings/SettingsPresenter.h"

#include <array>
#include <iterator>
#include <string>

#include "platform/locale/TermKey.h"
#include "services/GameServicesController.h"
#include "services/RateGameController.h"
#include "ui/services/RateGameView.h"
#include "ui/settings/SettingsController.h"
#include "ui/views/CanvasController.h"

namespace Brimvale::UI {
namespace {

using Controllers::SettingsController;

// In the order of the settings' values.
const std::array<platform::TermKey, 3> kNotationTerms{
    platform::TermKey("Settings_Notation_suffix"),
    platform::TermKey("Settings_Notation_scientific"),
    platform::TermKey("Settings_Notation_letters")};
// Indexed by the number of the `GameLanguage`: 0 is the system's, 1 en-US, 2 de-DE. A language
// added to the enum needs a term here and a larger wrap-around in `OnButtonLanguage`.
const std::array<platform::TermKey, 3> kLanguageTerms{platform::TermKey("Settings_Language_system"),
                                                      platform::TermKey("Settings_Language_en-US"),
                                                      platform::TermKey("Settings_Language_de-DE")};
const platform::TermKey kOnTerm{"Settings_On"};
const platform::TermKey kOffTerm{"Settings_Off"};
const platform::TermKey kPercentTerm{"Settings_Percent"};

// A text without arguments; the words are looked up by key when it is shown, so it carries no
// language of its own.
LocalisedText Term(const platform::TermKey& key) {
    return {std::string(key.term()), {}};
}

LocalisedText OnOff(bool on) {
    return Term(on ? kOnTerm : kOffTerm);
}

// Runs `change` on the settings when they are there.
template <class Change>
void WithSettings(Change change) {
    // The instance is fetched for each call rather than kept, so the presenter never holds a
    // pointer to a controller that has gone.
    if (SettingsController* settings = SettingsController::Instance()) {
        change(*settings);
    }
}

}  // namespace

SettingsPresenter::OffMarks SettingsPresenter::Marks() const {
    const SettingsController* settings = SettingsController::Instance();
    // Without settings no mark is shown, as if the switches were on.
    if (settings == nullptr) {
        return {};
    }
    return {!settings->SoundsEnabled(), !settings->NotificationsEnabled(),
            !settings->VibrationsEnabled()};
}

SettingsPresenter::Values SettingsPresenter::CurrentValues() const {
    const SettingsController* settings = SettingsController::Instance();
    // Without settings the texts stay empty and the flags false, so the switches read as off.
    if (settings == nullptr) {
        return {};
    }
    Values values;
    // `at` checks the index, so a notation without a term throws instead of reading past the
    // array. The language below is looked up the same way.
    values.notation = Term(kNotationTerms.at(static_cast<size_t>(settings->NumberNotation())));
    // The number goes in as an argument of the percent term, so the term's text decides how the
    // two are put together.
    values.textSize = {std::string(kPercentTerm.term()), {std::to_string(settings->TextSize())}};
    values.reducedMotionOn = settings->ReducedMotion();
    values.reducedMotion = OnOff(values.reducedMotionOn);
    values.batteryModeOn = settings->BatteryMode();
    values.batteryMode = OnOff(values.batteryModeOn);
    values.bestValueOn = settings->BestValueBadge();
    values.bestValue = OnOff(values.bestValueOn);
    values.language = Term(kLanguageTerms.at(static_cast<size_t>(settings->Language())));
    return values;
}

void SettingsPresenter::OnButtonSounds() {
    WithSettings([](SettingsController& s) { s.SetSoundsEnabled(!s.SoundsEnabled()); });
}

void SettingsPresenter::OnButtonNotifications() {
    WithSettings(
        [](SettingsController& s) { s.SetNotificationsEnabled(!s.NotificationsEnabled()); });
}

void SettingsPresenter::OnButtonVibrations() {
    WithSettings([](SettingsController& s) { s.SetVibrationsEnabled(!s.VibrationsEnabled()); });
}

void SettingsPresenter::OnButtonLeaderboards() {
    if (auto* services = Controllers::GameServicesController::Instance()) {
        services->ShowLeaderboardUI();
    }
}

void SettingsPresenter::OnButtonAchievements() {
    if (auto* services = Controllers::GameServicesController::Instance()) {
        services->ShowAchievementsUI();
    }
}

// A missing canvas controller and a missing rating view both leave `view` null and lead to the
// direct request. When the view is there the request is left to it, so the player isn't asked
// twice.
void SettingsPresenter::OnButtonRateUs() {
    const auto* views = Controllers::Project::CanvasController::Instance();
    if (RateGameView* view = views != nullptr ? views->GetView<RateGameView>() : nullptr) {
        view->Show();
        return;
    }
    if (auto* rate = Controllers::RateGameController::Instance()) {
        rate->AskForReview();
    }
}

void SettingsPresenter::OnButtonSupport() {
    if (auto* rate = Controllers::RateGameController::Instance()) {
        rate->OpenSupportMail();
    }
}

void SettingsPresenter::OnButtonNotation() {
    WithSettings([](SettingsController& s) {
        // Steps 0, 1, 2 and back to 0, as (2 + 1) % 3 is 0. The 3 is the number of notations and
        // has to stay equal to the size of `kNotationTerms`.
        s.SetNumberNotation(
            static_cast<Utils::NumberNotation>((static_cast<int>(s.NumberNotation()) + 1) % 3));
    });
}

void SettingsPresenter::OnButtonTextSize() {
    WithSettings([](SettingsController& s) {
        const auto* sizes = std::begin(SettingsController::textSizes);
        const auto count = std::size(SettingsController::textSizes);
        size_t at = 0;
        // Finds the place of the current size, since the step goes by position and not by value.
        // The bound keeps the search inside the array if the size isn't listed.
        while (at < count && sizes[at] != s.TextSize()) {
            ++at;
        }
        // At 150 the place is 2 and (2 + 1) % 3 is 0, which gives 100 again. An unlisted size
        // would end at 3, and (3 + 1) % 3 picks 125. Either way the result comes from `textSizes`,
        // so the setter accepts it.
        s.SetTextSize(sizes[(at + 1) % count]);
    });
}

void SettingsPresenter::OnButtonReducedMotion() {
    WithSettings([](SettingsController& s) { s.SetReducedMotion(!s.ReducedMotion()); });
}

void SettingsPresenter::OnButtonBatteryMode() {
    WithSettings([](SettingsController& s) { s.SetBatteryMode(!s.BatteryMode()); });
}

void SettingsPresenter::OnButtonBestValue() {
    WithSettings([](SettingsController& s) { s.SetBestValueBadge(!s.BestValueBadge()); });
}

void SettingsPresenter::OnButtonLanguage() {
    WithSettings([](SettingsController& s) {
        // From German, 2, the step wraps to System, 0. The setter switches the texts at once, so
        // the screen's own labels change with the press.
        s.SetLanguage(
            static_cast<Controllers::GameLanguage>((static_cast<int>(s.Language()) + 1) % 3));
    });
}

}  // namespace Brimvale::UI
