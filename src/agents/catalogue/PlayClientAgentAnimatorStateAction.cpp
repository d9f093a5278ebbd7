/*
 * Builds a routine that puts the client's animator into a state by cross-fade or by a jump, may
 * wait for it to play through, and ends a frame later. GetActionEnumerator copies the configured
 * fields into the coroutine, so a run keeps the values it started with.
 */
#include "agents/catalogue/PlayClientAgentAnimatorStateAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"
#include "platform/anim/Animator.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

namespace {

// The state name is taken by value, so the coroutine owns it across its waits.
platform::Routine Run(platform::Ref<ClientAgent> client, std::string state, bool waitForFinish,
                      bool useCrossFade) {
    const platform::Ref<platform::Animator> animator(client->ClientAnimator());
    if (animator) {
        if (useCrossFade) {
            ActionSupport::CrossFade(*client, state);
        } else {
            animator->Play(state);
        }
        // A state the animator lacks (it has logged that) is not waited for.
        if (waitForFinish && animator->HasState(state, 0)) {
            // The start is awaited first: early in a cross-fade the state may not be playing yet,
            // and the finish wait would take that for the end.
            co_await ActionSupport::WaitForStateToStart(animator, state);
            co_await ActionSupport::WaitForStateFinished(animator, state);
        }
    }
    co_await platform::NextFrame();
}

}  // namespace

void PlayClientAgentAnimatorStateAction::Configure(platform::FieldReader& fields) {
    fields.Field("animatorStateName", animatorStateName_);
    fields.Field("waitForFinish", waitForFinish_);
    fields.Field("useCrossFade", useCrossFade_);
}

platform::Routine PlayClientAgentAnimatorStateAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent, animatorStateName_, waitForFinish_, useCrossFade_);
}

}  // namespace Modules::Tessel::Actions
