#include "ui/settings/SettingsPresenter.h"

#include <iterator>

#include "services/GameServicesController.h"
#include "services/RateGameController.h"
#include "ui/settings/SettingsController.h"

namespace Brimvale::UI {
namespace {

using Controllers::SettingsController;

// Runs `change` on the settings when they are there.
template <class Change>
void WithSettings(Change change) {
    if (SettingsController* settings = SettingsController::Instance()) {
        change(*settings);
    }
}

}  // namespace

SettingsPresenter::OffMarks SettingsPresenter::Marks() const {
    const SettingsController* settings = SettingsController::Instance();
    if (settings == nullptr) {
        return {};
    }
    return {!settings->SoundsEnabled(), !settings->NotificationsEnabled(),
            !settings->VibrationsEnabled()};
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

void SettingsPresenter::OnButtonRateUs() {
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
        s.SetNumberNotation(
            static_cast<Utils::NumberNotation>((static_cast<int>(s.NumberNotation()) + 1) % 3));
    });
}

void SettingsPresenter::OnButtonTextSize() {
    WithSettings([](SettingsController& s) {
        const auto* sizes = std::begin(SettingsController::textSizes);
        const auto count = std::size(SettingsController::textSizes);
        size_t at = 0;
        while (at < count && sizes[at] != s.TextSize()) {
            ++at;
        }
        s.SetTextSize(sizes[(at + 1) % count]);
    });
}

void SettingsPresenter::OnButtonReducedMotion() {
    WithSettings([](SettingsController& s) { s.SetReducedMotion(!s.ReducedMotion()); });
}

void SettingsPresenter::OnButtonBatteryMode() {
    WithSettings([](SettingsController& s) { s.SetBatteryMode(!s.BatteryMode()); });
}

void SettingsPresenter::OnButtonLanguage() {
    WithSettings([](SettingsController& s) {
        s.SetLanguage(
            static_cast<Controllers::GameLanguage>((static_cast<int>(s.Language()) + 1) % 3));
    });
}

}  // namespace Brimvale::UI
