/*
 * Listens for four game events while enabled and answers each with one haptic pattern. The
 * handlers only choose the pattern; StartVibrations alone decides whether the device vibrates and
 * how. OnLightRepaired has no listener here and is called directly from outside, but takes the
 * same path.
 */
#include "services/VibrationsController.h"

#include "core/EventsController.h"
#include "core/ServiceLocator.h"
#include "platform/time/Engine.h"
#include "services/IPlayerSwitches.h"

namespace Sunharbor::Controllers::Project {

using Brimvale::EventsController;

void VibrationsController::OnEnable() {
    EventsController::RegisterListener(VibrationsEvent::ButtonClick, this,
                                       &VibrationsController::OnButtonClick);
    EventsController::RegisterListener(VibrationsEvent::WelcomeToNewResort, this,
                                       &VibrationsController::OnWelcomeToNewResort);
    EventsController::RegisterListener(VibrationsEvent::CurrencyExplosion, this,
                                       &VibrationsController::OnCurrencyExplosion);
    EventsController::RegisterListener(VibrationsEvent::CompleteFlyVisualCurrency, this,
                                       &VibrationsController::OnCompleteFlyVisualCurrency);
}

// Mirrors OnEnable pair by pair. A listener added there needs its line here too, or it stays
// registered with a pointer to this controller after it is disabled.
void VibrationsController::OnDisable() {
    EventsController::UnregisterListener(VibrationsEvent::ButtonClick, this,
                                         &VibrationsController::OnButtonClick);
    EventsController::UnregisterListener(VibrationsEvent::WelcomeToNewResort, this,
                                         &VibrationsController::OnWelcomeToNewResort);
    EventsController::UnregisterListener(VibrationsEvent::CurrencyExplosion, this,
                                         &VibrationsController::OnCurrencyExplosion);
    EventsController::UnregisterListener(VibrationsEvent::CompleteFlyVisualCurrency, this,
                                         &VibrationsController::OnCompleteFlyVisualCurrency);
}

void VibrationsController::StartVibrations(platform::HapticPattern pattern) {
    const auto* switches =
        Brimvale::ServiceLocator<Brimvale::Services::IPlayerSwitches>::Instance();
    // Without a registered IPlayerSwitches vibration counts as allowed; only a switch that is
    // present and off stops it. The switch is read on every call, so a changed setting counts from
    // the next event.
    if (switches != nullptr && !switches->VibrationsEnabled()) {
        return;
    }
    platform::Haptics* haptics = engine().services().haptics;
    // The engine's services may hold no haptics, in which case the request is dropped silently.
    if (haptics == nullptr) {
        return;
    }
    if (haptics->SupportsHapticPatterns()) {
        haptics->PlayPattern(pattern);
    } else {
        // The pattern is lost on this branch: a light click and a heavy explosion both become the
        // same plain vibration.
        haptics->Vibrate();
    }
}

void VibrationsController::OnButtonClick() {
    StartVibrations(platform::HapticPattern::LightImpact);
}

void VibrationsController::OnWelcomeToNewResort() {
    StartVibrations(platform::HapticPattern::Success);
}

void VibrationsController::OnCurrencyExplosion() {
    StartVibrations(platform::HapticPattern::HeavyImpact);
}

void VibrationsController::OnCompleteFlyVisualCurrency() {
    StartVibrations(platform::HapticPattern::MediumImpact);
}

void VibrationsController::OnLightRepaired() {
    StartVibrations(platform::HapticPattern::MediumImpact);
}

}  // namespace Sunharbor::Controllers::Project
