#pragma once
// A usable spot outside every section, such as the park exit: a client that uses it runs the
// spot's use actions one after another, on the spot, so the sequence survives the client
// stopping its own routines.
//
// Content ("NonSectionUsableObjective"): "type" ("None", "ExitFromPark"), "useActions" (ids of
// behaviour actions).

#include <functional>
#include <vector>

#include "agents/IUsableObjective.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class ClientAgent;

namespace Modules::Tessel {

class BehaviourAction;

enum class NonUsableObjectiveType : int { None = 0, ExitFromPark = 1 };

class NonSectionUsableObjective : public platform::Component, public IUsableObjective {
public:
    void Configure(platform::FieldReader& fields) override;

    NonUsableObjectiveType Type() const { return type_; }
    ClientAgent* CurrentAgent() const { return currentAgent_.Get(); }
    void SetCurrentAgent(ClientAgent* agent);
    const std::vector<BehaviourAction*>& UseActions() const { return useActions_; }

    platform::GameObject& ObjectiveObject() const override { return gameObject(); }
    void Use(ClientAgent& client, std::function<void()> onCompleted) override;

private:
    NonUsableObjectiveType type_ = NonUsableObjectiveType::None;
    std::vector<BehaviourAction*> useActions_;
    platform::Ref<ClientAgent> currentAgent_;
};

}  // namespace Modules::Tessel
