#pragma once
// Hands a meteor client to the demon spawner's meteor action (its demon and first target).
//
// Content ("StartMeteorCustomerBehaviourAction"): "demonSpawner" (id of the DemonSpawner; the
// level's own spawner when absent).

#include "agents/BehaviourAction.h"

namespace Brimvale::Components {
class DemonSpawner;
}

namespace Modules::Tessel::Actions {

class StartMeteorCustomerBehaviourAction : public Modules::Tessel::BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    Brimvale::Components::DemonSpawner* demonSpawner_ = nullptr;
};

}  // namespace Modules::Tessel::Actions
