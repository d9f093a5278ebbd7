/*
 * Starts a named clip on a scene clip player and suspends until it plays, then optionally until it
 * stops. The client is not used. Both waits also end if the player goes away.
 */
#include "agents/catalogue/PlayLegacyAnimationAction.h"

#include "platform/anim/Animation.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<platform::Animation> player, std::string clip,
                      bool waitForFinish) {
    // A missing player and a refused clip leave the same way, so neither wait runs for a clip that
    // never started.
    if (!player || !player->Play(clip)) {
        co_await platform::NextFrame();
        co_return;
    }
    // A clip shorter than a frame has already rested at its end by the first check.
    platform::WaitUntil started([player, clip] {
        return !player || player->IsPlaying(clip) || player->normalizedTime(clip) >= 1.0f;
    });
    co_await started;
    if (waitForFinish) {
        // A clip that has already ended passes at the first check; a looping one holds the action
        // until something stops it.
        platform::WaitWhile playing([player, clip] { return player && player->IsPlaying(clip); });
        co_await playing;
    }
}

}  // namespace

void PlayLegacyAnimationAction::Configure(platform::FieldReader& fields) {
    fields.Reference("animationComponent", animationComponent_);
    fields.Field("clip", clip_);
    fields.Field("waitForFinishAnimation", waitForFinishAnimation_);
}

platform::Routine PlayLegacyAnimationAction::GetActionEnumerator(ClientAgent& /*agent*/) {
    return Run(animationComponent_, clip_, waitForFinishAnimation_);
}

}  // namespace Modules::Tessel::Actions
