/*
 * Stops a clip player from a short routine that keeps its own reference to it.
 */
#include "agents/catalogue/StopPlayLegacyAnimationAction.h"

#include "platform/anim/Animation.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<platform::Animation> player) {
    // A missing or destroyed player skips the stop, yet the action still takes its one frame.
    if (player) {
        player->Stop();
    }
    co_await platform::NextFrame();
}

}  // namespace

void StopPlayLegacyAnimationAction::Configure(platform::FieldReader& fields) {
    fields.Reference("animationComponent", animationComponent_);
}

platform::Routine StopPlayLegacyAnimationAction::GetActionEnumerator(ClientAgent& /*agent*/) {
    return Run(animationComponent_);
}

}  // namespace Modules::Tessel::Actions
