#pragma once
// Moves the client by tween, off the navigation mesh if asked: with a target it turns (about
// every axis) over 0.15 s to face along the target's forward and moves to its position;
// without one it moves by `vector` in its own local axes. The move takes `duration` with
// `ease`; the action ends when it ends, re-enabling navigation if asked.
//
// Content ("ClientMoveTweenAction"): "target" (transform id, optional), "vector" ([x, y, z]),
// "disableNavigationOnStart" (false), "enableNavigationOnComplete" (false), "duration"
// (seconds, 3), "ease" (an ease name, "Linear").

#include <glm/vec3.hpp>

#include "agents/BehaviourAction.h"
#include "platform/tween/Ease.h"

namespace Modules::Tessel::Actions {

class ClientMoveTweenAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::Transform* target_ = nullptr;
    glm::vec3 vector_{0.0f};
    bool disableNavigationOnStart_ = false;
    bool enableNavigationOnComplete_ = false;
    float duration_ = 3.0f;
    platform::Ease ease_ = platform::Ease::Linear;
};

}  // namespace Modules::Tessel::Actions
