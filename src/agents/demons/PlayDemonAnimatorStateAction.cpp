/*
 * Starts an animator state on the demon that escorts a client and returns a routine that tells the
 * caller when to go on. GetActionEnumerator does the lookup and the speed and Play calls itself,
 * before any waiting; the routine it returns only waits. A client without a demon, or a demon
 * without an animator, costs one frame and is no error.
 */
#include "agents/demons/PlayDemonAnimatorStateAction.h"

#include <limits>

#include "agents/ClientAgent.h"
#include "agents/ProgressableObjective.h"
#include "agents/demons/DemonAgent.h"
#include "platform/anim/Animator.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/Ref.h"

namespace Modules::Tessel::Actions {

namespace {

// Both arguments are taken by value because the routine outlives the call that made it. Without
// the first wait, a state that is not yet playing would count as ended. A destroyed animator ends
// both waits.
platform::Routine WaitForState(platform::Ref<platform::Animator> animator, std::string state) {
    platform::WaitUntil playing(
        [animator, state] { return !animator || animator->IsStatePlaying(state, 0); });
    co_await playing;
    platform::WaitUntil finished([animator, state] {
        if (!animator || !animator->IsStatePlaying(state, 0)) {
            return true;
        }
        return animator->GetCurrentStateInfo(0).normalizedTime >=
               1.0f - std::numeric_limits<float>::denorm_min();
    });
    co_await finished;
    co_await platform::NextFrame();
}

platform::Routine OneFrame() {
    co_await platform::NextFrame();
}

}  // namespace

void PlayDemonAnimatorStateAction::Configure(platform::FieldReader& fields) {
    fields.Field("stateName", stateName_);
    fields.Field("waitForFinish", waitForFinish_);
    fields.Reference("progressable", progressable_);
    fields.Field("statesTotalTime", statesTotalTime_);
    // Written as a negation so that NaN is refused as well.
    if (!(statesTotalTime_ >= 0.0f)) {
        fields.Fail("statesTotalTime", "must be a number of seconds not below 0");
    }
}

// With statesTotalTime 6 and a processing time of 3 the result is 2: six seconds of animation fit
// into three.
float PlayDemonAnimatorStateAction::StateSpeedMultiplier() const {
    if (progressable_ == nullptr || statesTotalTime_ == 0.0f) {
        return 1.0f;
    }
    const float processing = progressable_->GetProgressMaxValue();
    // A spot outside a section has no processing time (-1): play at the authored speed.
    return processing > 0.0f ? statesTotalTime_ / processing : 1.0f;
}

platform::Routine PlayDemonAnimatorStateAction::GetActionEnumerator(ClientAgent& agent) {
    DemonAgent* demon = agent.ClientDemonAgent();
    platform::Animator* animator = demon != nullptr ? demon->DemonAnimator() : nullptr;
    if (animator == nullptr) {
        return OneFrame();
    }
    if (progressable_ != nullptr) {
        animator->SetFloat(multiplierParamName, StateSpeedMultiplier());
    }
    animator->Play(stateName_);  // an unknown state is logged by the animator
    // Only the base layer is watched for the state's end.
    if (!waitForFinish_ || !animator->HasState(stateName_, 0)) {
        return OneFrame();
    }
    return WaitForState(platform::Ref<platform::Animator>(animator), stateName_);
}

}  // namespace Modules::Tessel::Actions
