#pragma once
// Uses the first non-section spot of a type for the client (its use actions run on the spot)
// and completes after one frame. A client that finds no such spot is reported as stuck.
//
// Content ("UseNonSectionUsableObjectiveAction"): "objectiveType" ("None", "ExitFromPark").

#include "agents/BehaviourAction.h"
#include "agents/props/NonSectionUsableObjective.h"

namespace Modules::Tessel::Actions {

class UseNonSectionUsableObjectiveAction : public BehaviourAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

    NonUsableObjectiveType Type() const { return type_; }
    void SetType(NonUsableObjectiveType type) { type_ = type; }

private:
    NonUsableObjectiveType type_ = NonUsableObjectiveType::None;
};

}  // namespace Modules::Tessel::Actions
