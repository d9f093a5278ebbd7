#pragma once
// Brings a boat client ashore, as the first part of the demon spawner's initial client action:
// off the boat's list, a turn towards a random point of the spawner's landing segment (0.3 s),
// then off the boat itself and one hop onto that point (height 0.5, 0.5 s); navigation comes on
// where it lands, and once the client stands on the mesh it is prepared for walking (Set(false)).
//
// Content ("JumpFromBoatAction"): no fields.

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class JumpFromBoatAction : public BehaviourAction {
public:
    static constexpr float turnDuration = 0.3f;
    static constexpr float jumpPower = 0.5f;
    static constexpr int jumpsCount = 1;
    static constexpr float jumpDuration = 0.5f;

    platform::Routine GetActionEnumerator(ClientAgent& agent) override;
};

}  // namespace Modules::Tessel::Actions
