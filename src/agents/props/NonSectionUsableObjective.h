#pragma once
// A usable spot outside every section, such as the park exit: a client that uses it runs the
// spot's use actions one after another, on the spot, so the sequence survives the client
// stopping its own routines.
//
// Content ("NonSectionUsableObjective"): "objectiveType" ("None", "ExitFromPark"; not "type":
// that key names the component), "useActions" (ids of behaviour actions).

#include <functional>
#include <string_view>
#include <utility>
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
    // Reads a type field by its member's name.
    static void ReadType(platform::FieldReader& fields, std::string_view name,
                         NonUsableObjectiveType& type);

    NonUsableObjectiveType Type() const { return type_; }
    ClientAgent* CurrentAgent() const { return currentAgent_.Get(); }
    void SetCurrentAgent(ClientAgent* agent);
    const std::vector<BehaviourAction*>& UseActions() const { return useActions_; }
    // For spots built in code.
    void SetType(NonUsableObjectiveType type) { type_ = type; }
    void SetUseActions(std::vector<BehaviourAction*> actions) { useActions_ = std::move(actions); }

    platform::GameObject& ObjectiveObject() const override { return gameObject(); }
    // Runs the use actions for the client one after another on this spot, then onCompleted,
    // then frees the spot if the client still holds it. A client destroyed or released on the
    // way gets no further actions.
    void Use(ClientAgent& client, std::function<void()> onCompleted) override;

private:
    NonUsableObjectiveType type_ = NonUsableObjectiveType::None;
    std::vector<BehaviourAction*> useActions_;
    platform::Ref<ClientAgent> currentAgent_;
};

}  // namespace Modules::Tessel
