/*
 * Starts animations, particles and timelines on components that content refers to, and decides how
 * long the sequence is held up. The animator state and the particles are started and left running,
 * the clip can be waited for, and the timeline is waited for each time. A missing component is
 * skipped.
 */
#include "tutorial/flow/PlaybackActions.h"

#include "agents/WalkingAgentUtil.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/scene/FieldReader.h"

namespace TesselModules::FlowActions {

void DoPlayAnimatorState::Configure(platform::FieldReader& fields) {
    fields.Reference("animator", animator_);
    fields.Field("stateName", stateName_);
}

platform::Routine DoPlayAnimatorState::GetActionEnumerator() {
    if (animator_ != nullptr) {
        animator_->CrossFade(stateName_, WalkingAgentUtil::CrossFadeDuration());
    }
    // The cross-fade goes on after this frame; the action does not wait for it.
    co_await platform::NextFrame();
}

void DoPlayLegacyAnimation::Configure(platform::FieldReader& fields) {
    fields.Reference("animationComponent", animationComponent_);
    fields.Field("clip", clip_);
    fields.Field("waitForComplete", waitForComplete_);
}

platform::Routine DoPlayLegacyAnimation::GetActionEnumerator() {
    if (animationComponent_ == nullptr || clip_.empty()) {
        co_return;
    }
    // The wait conditions below capture these local copies, so they do not depend on the action's
    // fields while they are polled.
    platform::Animation* animation = animationComponent_;
    const std::string clip = clip_;
    animation->Play(clip);
    if (waitForComplete_) {
        // Waits for the start before waiting for the end: if playback were not yet reported right
        // after Play, the second wait alone would finish at once.
        co_await platform::WaitUntil([animation, clip] { return animation->IsPlaying(clip); });
        co_await platform::WaitWhile([animation, clip] { return animation->IsPlaying(clip); });
    }
    co_await platform::NextFrame();
}

void DoPlayParticles::Configure(platform::FieldReader& fields) {
    fields.Reference("particles", particles_);
    fields.Field("withChildren", withChildren_);
    fields.Field("timeDelay", timeDelay_);
}

platform::Routine DoPlayParticles::GetActionEnumerator() {
    // A delay of zero or less is skipped without costing a frame.
    if (timeDelay_ > 0.0f) {
        co_await platform::WaitForSeconds(timeDelay_);
    }
    if (particles_ != nullptr) {
        particles_->Play(withChildren_);
    }
    co_await platform::NextFrame();
}

void DoPlayTimeline::Configure(platform::FieldReader& fields) {
    fields.Reference("timelinePlayer", timelinePlayer_);
}

platform::Routine DoPlayTimeline::GetActionEnumerator() {
    if (timelinePlayer_ != nullptr) {
        platform::PlayableDirector* director = timelinePlayer_;
        director->Play();
        // The same two-stage wait as for a clip, start first and then end.
        co_await platform::WaitUntil([director] { return director->IsPlaying(); });
        co_await platform::WaitWhile([director] { return director->IsPlaying(); });
        director->Stop();
    }
    co_await platform::NextFrame();
}

}  // namespace TesselModules::FlowActions
