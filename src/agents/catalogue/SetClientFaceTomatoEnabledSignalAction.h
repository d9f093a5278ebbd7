#pragma once
// Timeline signal receiver: shows the tomato on the face of the client a spot is serving when
// the throw hits, and takes it off again.
//
// Operations (signal names): "SetTomatoEnabled", "SetTomatoDisabled" — nothing when the spot
// has no current client.
//
// Content ("SetClientFaceTomatoEnabledSignalAction"): "progressableObjective" (id of an object
// with a ProgressableObjective).

#include <string_view>

#include "platform/anim/ISignalReceiver.h"
#include "platform/scene/Component.h"

namespace Modules::Tessel {
class ProgressableObjective;
}

class SetClientFaceTomatoEnabledSignalAction : public platform::Component,
                                               public platform::ISignalReceiver {
public:
    void Configure(platform::FieldReader& fields) override;
    void OnSignal(std::string_view signal) override;

    void SetTomatoEnabled() { SetTomato(true); }
    void SetTomatoDisabled() { SetTomato(false); }

private:
    void SetTomato(bool enabled);

    Modules::Tessel::ProgressableObjective* progressableObjective_ = nullptr;
};
