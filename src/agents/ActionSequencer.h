#pragma once
// Runs its actions one after another, each as a child routine, and ends one frame after the last
// (an empty sequence takes one frame). Sequencers nest. It ends early only when its owner's
// routines are stopped.
//
// Content: "sequence": ids of objects carrying the actions, in order.

#include <vector>

#include "agents/BehaviourAction.h"

namespace Modules::Tessel {

class ActionSequencer : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

    const std::vector<BehaviourAction*>& Sequence() const { return sequence_; }
    void SetSequence(std::vector<BehaviourAction*> sequence) { sequence_ = std::move(sequence); }

private:
    std::vector<BehaviourAction*> sequence_;
};

}  // namespace Modules::Tessel
