#pragma once
// The end of a visit, at the park exit: frees the exit for the next client, sends the client
// back to its pool (a VIP client is destroyed), and a second later, once the demon has vanished,
// the demon back to the demon pool. It runs on the exit spot, so it outlives the client.
//
// Content ("DemonBackToCaveAction"): "caveLocator" (id of a transform; kept for the scenes,
// not used), "nonSectionUsableObjective" (id of the exit's NonSectionUsableObjective).
// Completes after the demon's release.

#include "agents/BehaviourAction.h"

namespace Modules::Tessel {
class NonSectionUsableObjective;
}

namespace Modules::Tessel::Actions {

class DemonBackToCaveAction : public BehaviourAction {
public:
    static constexpr float demonReleaseDelay = 1.0f;

    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

    platform::Transform* CaveLocator() const { return caveLocator_; }

private:
    platform::Transform* caveLocator_ = nullptr;
    NonSectionUsableObjective* nonSectionUsableObjective_ = nullptr;
};

}  // namespace Modules::Tessel::Actions
