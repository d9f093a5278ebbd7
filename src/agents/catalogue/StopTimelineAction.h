#pragma once
// Stops a timeline of the scene (back to its start); then one frame.
//
// Content ("StopTimelineAction"): "timelineDirector" (id of an object with a
// PlayableDirector).

#include "agents/BehaviourAction.h"

namespace platform {
class PlayableDirector;
}

namespace Modules::Tessel::Actions {

class StopTimelineAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::PlayableDirector* timelineDirector_ = nullptr;
};

}  // namespace Modules::Tessel::Actions
