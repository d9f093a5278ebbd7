#include "agents/catalogue/SetObjectActiveAction.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace Modules::Tessel::Actions {

namespace {

// The object is switched in the first step, when the routine starts: no wait comes before it.
platform::Routine Run(platform::GameObject* target, bool isActive) {
    if (target != nullptr) {
        target->SetActive(isActive);
    }
    co_await platform::NextFrame();
}

}  // namespace

void SetObjectActiveAction::Configure(platform::FieldReader& fields) {
    fields.Reference("targetObject", targetObject_);
    fields.Field("isActive", isActive_);
}

platform::Routine SetObjectActiveAction::GetActionEnumerator(ClientAgent& /*agent*/) {
    return Run(targetObject_, isActive_);
}

}  // namespace Modules::Tessel::Actions
