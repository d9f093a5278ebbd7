/*
 * Cross-fades a scene animator and, when a spot is given, sets its multiplier float from the
 * length of the spot's service. The client the action runs for plays no part.
 */
#include "agents/catalogue/PlayOtherAnimatorStateAction.h"

#include "agents/ProgressableObjective.h"
#include "agents/WalkingAgentUtil.h"
#include "agents/catalogue/AnimatorUtil.h"
#include "platform/anim/Animator.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<platform::Animator> animator, std::string state,
                      platform::Ref<ProgressableObjective> progressable, float statesTotalTime) {
    if (animator) {
        animator->CrossFade(state, WalkingAgentUtil::CrossFadeDuration());
        // The spot is optional. Without it the parameter keeps its present value, which may come
        // from an earlier run.
        if (progressable) {
            // The progress maximum is read when the routine runs, not in Configure, so a changed
            // service length counts from the next run.
            animator->SetFloat(PlayOtherAnimatorStateAction::multiplierParamName,
                               AnimatorUtil::GetMultiplierRequiredToCycle(
                                   statesTotalTime, progressable->GetProgressMaxValue()));
        }
    }
    // This frame passes even without an animator.
    co_await platform::NextFrame();
}

}  // namespace

void PlayOtherAnimatorStateAction::Configure(platform::FieldReader& fields) {
    fields.Reference("animator", animator_);
    fields.Field("stateName", stateName_);
    fields.Reference("progressable", progressable_);
    fields.Field("statesTotalTime", statesTotalTime_);
}

platform::Routine PlayOtherAnimatorStateAction::GetActionEnumerator(ClientAgent& /*agent*/) {
    return Run(animator_, stateName_, progressable_, statesTotalTime_);
}

}  // namespace Modules::Tessel::Actions
