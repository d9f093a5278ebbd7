#pragma once
// Plays a state on the client's demon's animator. With a service spot the state's speed
// multiplier is set so that statesTotalTime seconds of animation last one service there.
//
// Content ("PlayDemonAnimatorStateAction"): "stateName", "waitForFinish" (true), "progressable"
// (id of an object with a ProgressableObjective, optional), "statesTotalTime" (seconds, 0: a
// multiplier of 1). The animator's float "multiplier" carries the multiplier. With
// waitForFinish it completes one frame after the state, once playing on the base layer, has
// ended or played through; otherwise after one frame. A state the base layer does not have is
// not waited for.

#include <string>

#include "agents/BehaviourAction.h"

namespace Modules::Tessel {
class ProgressableObjective;
}

namespace Modules::Tessel::Actions {

class PlayDemonAnimatorStateAction : public BehaviourAction {
public:
    static constexpr const char* multiplierParamName = "multiplier";

    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

    // statesTotalTime / the spot's processing time; 1 without a time or a usable spot.
    float StateSpeedMultiplier() const;

private:
    std::string stateName_;
    bool waitForFinish_ = true;
    ProgressableObjective* progressable_ = nullptr;
    float statesTotalTime_ = 0.0f;
};

}  // namespace Modules::Tessel::Actions
