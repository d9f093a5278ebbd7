#pragma once
// A client's pay action, started when one of its services completes (before its target is
// cleared): the profit of the section just served (a VIP pays 1.5 to 2.5 times as much), the
// Pay particles and the money added to the wallet with a floating text at worldTextLocator.
// It pays in its first step and completes after one frame. A client with no target, or one
// served by a section that earns nothing (the lifts), pays nothing and shows nothing.
//
// Content ("ClientAgentPayAction"): "worldTextLocator" (id of the point where the text appears;
// the client's own position when absent).

#include "agents/BehaviourAction.h"

namespace platform {
class Transform;
}

namespace Modules::Tessel::Actions {

class ClientAgentPayAction : public BehaviourAction {
public:
    static constexpr float vipMinMultiplier = 1.5f;
    static constexpr float vipMaxMultiplier = 2.5f;

    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

    // What the client pays for the service at its current target (a VIP draws its multiplier
    // here); 0 when that earns nothing.
    static double GetAmount(const ClientAgent& agent);

    platform::Transform* WorldTextLocator() const { return worldTextLocator_; }
    void SetWorldTextLocator(platform::Transform* locator) { worldTextLocator_ = locator; }

private:
    platform::Transform* worldTextLocator_ = nullptr;
};

}  // namespace Modules::Tessel::Actions
