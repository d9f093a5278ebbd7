/*
 * Plays a cannon's timeline with the client attached to the pivot. Run does the attaching, binds
 * the tracks, then waits for the timeline to start and to finish. While it plays, the timeline can
 * signal this object, and OnSignal leads to SetClientAgentPosition, which finds the client only
 * because Run has put it under the pivot. An exit handler restores the client's former parent.
 */
#include "agents/catalogue/UseCannonAction.h"

#include "agents/ClientAgent.h"
#include "agents/catalogue/ActionSupport.h"
#include "agents/catalogue/SignalNames.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace Modules::Tessel::Actions {

namespace {

platform::Routine Run(platform::Ref<ClientAgent> client, ActionSupport::WeakTransform pivot,
                      platform::Ref<platform::PlayableDirector> timeline) {
    platform::Transform* at = pivot.Get();
    // Tested before anything is changed, so an incomplete setup leaves the client untouched.
    if (!timeline || at == nullptr) {
        co_await platform::NextFrame();
        co_return;
    }
    ActionSupport::SetNavigationEnabled(*client, false);
    const ActionSupport::WeakTransform formerParent(client->transform().parent());
    client->transform().SetParent(at, true);
    // Off the pivot again at the end, or the next client's shot would find this one first.
    ActionSupport::OnRoutineExit detach([client, pivot, formerParent] {
        // Detaches only a client that still hangs on the pivot, so a parent given to it meanwhile
        // is kept. If the former parent is gone, the client ends up without one.
        if (ClientAgent* shot = client.Get();
            shot != nullptr && shot->transform().parent() == pivot.Get()) {
            shot->transform().SetParent(formerParent.Get(), true);
        }
    });
    platform::Animator* animator = client->ClientAnimator();
    // The tracks drive the animator's object when there is one, otherwise the client's own.
    timeline->BindAgentTracks(animator != nullptr ? &animator->gameObject()
                                                  : &client->gameObject());
    timeline->Play();
    // Waiting for the start first matters: the next wait would end at once if the timeline were
    // not yet playing. A destroyed timeline ends both waits.
    platform::WaitUntil started([timeline] { return !timeline || timeline->IsPlaying(); });
    co_await started;
    platform::WaitWhile playing([timeline] { return timeline && timeline->IsPlaying(); });
    co_await playing;
    if (timeline) {
        timeline->Stop();
    }
}

}  // namespace

void UseCannonAction::Configure(platform::FieldReader& fields) {
    fields.Reference("cannonAgentPivot", cannonAgentPivot_);
    fields.Reference("timelineDirector", timelineDirector_);
}

platform::Routine UseCannonAction::GetActionEnumerator(ClientAgent& agent) {
    return Run(&agent, ActionSupport::WeakTransform(cannonAgentPivot_), timelineDirector_);
}

void UseCannonAction::SetClientAgentPosition() {
    auto* client = gameObject().GetComponentInChildren<ClientAgent>();
    if (client == nullptr || cannonAgentPivot_ == nullptr) {
        return;
    }
    client->transform().SetPositionAndRotation(cannonAgentPivot_->position(),
                                               cannonAgentPivot_->rotation());
}

void UseCannonAction::OnSignal(std::string_view signal) {
    if (signal == "SetClientAgentPosition") {
        SetClientAgentPosition();
    } else {
        SignalNames::WarnUnknown(*this, "UseCannonAction", signal);
    }
}

}  // namespace Modules::Tessel::Actions
