#pragma once
// Activates or deactivates an object of the scene; then one frame.
//
// Content ("SetObjectActiveAction"): "targetObject" (object id), "isActive" (false).

#include "agents/BehaviourAction.h"

namespace Modules::Tessel::Actions {

class SetObjectActiveAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    platform::GameObject* targetObject_ = nullptr;
    bool isActive_ = false;
};

}  // namespace Modules::Tessel::Actions
