#pragma once
// Puts a push-ups box on the client's back, or gives it back. Attaching walks the client's
// child "CharacterRenderer" (inactive parts included) and attaches the box, keeping its world
// pose, to every object named backpackContainerName in turn: the last one found holds it. Then
// one frame. Unparenting returns the box to where it stood (PushupsBox::ResetTransformToBase)
// and ends at once.
//
// Content ("SetPushupBoxParentAction"): "box" (id of an object with a PushupsBox),
// "unparent" (false), "backpackContainerName" ("Backpack_container").

#include <string>

#include "agents/BehaviourAction.h"

class PushupsBox;

namespace Modules::Tessel::Actions {

class SetPushupBoxParentAction : public BehaviourAction {
public:
    static constexpr const char* characterRendererName = "CharacterRenderer";

    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

private:
    PushupsBox* box_ = nullptr;
    bool unparent_ = false;
    std::string backpackContainerName_ = "Backpack_container";
};

}  // namespace Modules::Tessel::Actions
