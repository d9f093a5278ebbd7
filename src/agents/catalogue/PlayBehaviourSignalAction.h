#pragma once
// Timeline signal receiver: starts a behaviour action on the client a spot is serving (a
// scream at the authored moment of the ride).
//
// Operations (signal names): "Play" — if the spot is serving, start behaviourAction on its
// current client, as a routine of that client.
//
// Content ("PlayBehaviourSignalAction"): "progressableObjective" (id of an object with a
// ProgressableObjective), "behaviourAction" (id of an object with a behaviour action).

#include <string_view>

#include "platform/anim/ISignalReceiver.h"
#include "platform/scene/Component.h"

namespace Modules::Tessel {
class BehaviourAction;
class ProgressableObjective;
}  // namespace Modules::Tessel

class PlayBehaviourSignalAction : public platform::Component, public platform::ISignalReceiver {
public:
    void Configure(platform::FieldReader& fields) override;
    void OnSignal(std::string_view signal) override;

    void Play();

private:
    Modules::Tessel::ProgressableObjective* progressableObjective_ = nullptr;
    Modules::Tessel::BehaviourAction* behaviourAction_ = nullptr;
};
