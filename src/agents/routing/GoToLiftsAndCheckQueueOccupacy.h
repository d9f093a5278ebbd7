#pragma once
// The approach to the lifts (usually a spot's before-queue action): the client walks to a random
// point of the waiting line, turns over 0.2 s to face the lifts stand with the fewest clients
// (its potential target) and, when that queue holds at most the lifts' QueueLevel clients,
// completes so that it can join. Otherwise it is turned away: the angry particles, a second's
// pause, no target, every routine of the client stopped, and out through the first exit spot.
//
// Content ("GoToLiftsAndCheckQueueOccupacy"): "playClientAgentParticlesAngry" (id of an object
// with the particles action), "lineLocator" (id of an object with a LineLocator).

#include "agents/BehaviourAction.h"

class LineLocator;

namespace Modules::Tessel::Actions {

class GoToLiftsAndCheckQueueOccupacy : public BehaviourAction {
public:
    static constexpr float turnDuration = 0.2f;
    static constexpr float angryPause = 1.0f;

    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

    void SetPlayClientAgentParticlesAngry(BehaviourAction* action) { angry_ = action; }
    void SetLineLocator(LineLocator* locator) { lineLocator_ = locator; }

private:
    BehaviourAction* angry_ = nullptr;
    LineLocator* lineLocator_ = nullptr;
};

}  // namespace Modules::Tessel::Actions
