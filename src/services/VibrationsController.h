#pragma once
// Turns a few game moments into vibrations of the device (the platform's haptics), unless the
// vibrations switch is off: a light impact for a button click, success for a new resort, a heavy
// impact for a currency explosion, a medium one when flying currency lands or a mystic light is
// repaired. The light's event lives above this library: the services bridge forwards it.

#include "core/ServiceSingleton.h"
#include "platform/services/Haptics.h"
#include "services/VibrationsControllerEvents.h"

namespace Sunharbor::Controllers::Project {

class VibrationsController : public Brimvale::ServiceSingleton<VibrationsController> {
public:
    using VibrationsEvent = Brimvale::Controllers::VibrationsControllerVibrationsEvent;

    // Nothing with the switch off; the pattern where the device has patterns; a plain
    // vibration otherwise.
    void StartVibrations(platform::HapticPattern pattern);
    void OnLightRepaired();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnButtonClick();
    void OnWelcomeToNewResort();
    void OnCurrencyExplosion();
    void OnCompleteFlyVisualCurrency();
};

}  // namespace Sunharbor::Controllers::Project
