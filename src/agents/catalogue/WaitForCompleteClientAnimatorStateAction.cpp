/*
 * Returns ActionSupport::WaitForStateFinished directly as the action's routine, adding no steps of
 * its own.
 */
#include "agents/catalogue/WaitForCompleteClientAnimatorStateAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"
#include "platform/anim/Animator.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

void WaitForCompleteClientAnimatorStateAction::Configure(platform::FieldReader& fields) {
    fields.Field("animatorStateName", animatorStateName_);
}

platform::Routine WaitForCompleteClientAnimatorStateAction::GetActionEnumerator(
    ClientAgent& agent) {
    // The animator is asked for on each call, not stored by Configure, since it belongs to the
    // client.
    return ActionSupport::WaitForStateFinished(agent.ClientAnimator(), animatorStateName_);
}

}  // namespace Modules::Tessel::Actions
