#pragma once
// Plays a clip on a clip player of the scene and waits until it plays; by default also until
// it has stopped. Ends right after its wait, with no extra frame. An unknown clip (logged by
// the player) ends the action after one frame.
//
// Content ("PlayLegacyAnimationAction"): "animationComponent" (id of an object with an
// Animation), "clip" (clip name), "waitForFinishAnimation" (true).

#include <string>

#include "agents/BehaviourAction.h"

namespace platform {
class Animation;
}

namespace Modules::Tessel::Actions {

class PlayLegacyAnimationAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::Animation* animationComponent_ = nullptr;
    std::string clip_;
    bool waitForFinishAnimation_ = true;
};

}  // namespace Modules::Tessel::Actions
