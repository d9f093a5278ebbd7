#pragma once
// Fires the client from a cannon: its navigation goes off, it is attached to the cannon's pivot
// (keeping its pose), the timeline's "agent" tracks are bound to it and the timeline plays;
// when it has played, the timeline is stopped, the client detached where it landed and the
// action ends. The timeline calls SetClientAgentPosition (a signal to this object) to put the
// client found under this object onto the pivot.
//
// Content ("UseCannonAction"): "cannonAgentPivot" (transform id, under this action's object),
// "timelineDirector" (id of an object with a PlayableDirector whose signals reach this object).

#include <string_view>

#include "agents/BehaviourAction.h"
#include "platform/anim/ISignalReceiver.h"

namespace platform {
class PlayableDirector;
}

namespace Modules::Tessel::Actions {

class UseCannonAction : public BehaviourAction, public platform::ISignalReceiver {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

    void SetClientAgentPosition();
    void OnSignal(std::string_view signal) override;

private:
    platform::Transform* cannonAgentPivot_ = nullptr;
    platform::PlayableDirector* timelineDirector_ = nullptr;
};

}  // namespace Modules::Tessel::Actions
