/*
 * Plays a timeline with a client attached to a locator, then gives both back. Awake records the
 * locator's pose, GetActionEnumerator packs that pose, the references and the settings into a
 * Play, and Run works from this copy alone. Run attaches the client, settles it, binds and times
 * the timeline, and waits for it to end. Each wait can outlive the client, the locator or the
 * director, so these are checked again before further use. An exit guard undoes the attachment on
 * every path after it is made.
 */
#include "agents/catalogue/ClientAgentPlayTimelineAction.h"

#include "agents/ClientAgent.h"
#include "agents/NavigationUtil.h"
#include "agents/ProgressableObjective.h"
#include "agents/catalogue/ActionSupport.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace Modules::Tessel::Actions {

namespace {

using Settings = ClientAgentPlayTimelineAction::Settings;

// All that Run needs, held so that destroyed objects read as null: the director and objective as
// Refs, the locator as a WeakTransform. The saved pose is plain data and stays valid whatever
// happens to the action.
struct Play {
    platform::Ref<platform::PlayableDirector> director;
    ActionSupport::WeakTransform locator;
    glm::vec3 savedPosition{0.0f};
    glm::quat savedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    platform::Ref<ProgressableObjective> objective;
    Settings settings;
};

// Picks the target once, before the tween starts. On the closest-point path the base offset is
// added to the height: a mesh point at y 2.0 with an offset of 0.1 gives 2.1. The locator's own
// position is used as it is.
glm::vec3 SettlePoint(const ClientAgent& client, const platform::Transform& locator,
                      bool useClosestPosition) {
    if (!useClosestPosition) {
        return locator.position();
    }
    const platform::NavMeshAgent* agent = client.NavigationAgent();
    const float baseOffset = agent != nullptr ? agent->baseOffset() : 0.0f;
    return NavigationUtil::GetClosestPosition(
               locator.position(), ClientAgentPlayTimelineAction::kClosestPositionRadius) +
           glm::vec3(0.0f, baseOffset, 0.0f);
}

platform::Routine Run(platform::Ref<ClientAgent> client, Play play) {
    if (!play.director || play.locator.Get() == nullptr) {
        co_await platform::NextFrame();
        co_return;
    }
    const Settings& settings = play.settings;
    if (settings.goToStartLocatorBeforePlay) {
        co_await ActionSupport::WalkAtRest(client, play.locator.Get()->position());
    }
    // Read again because the walk may have taken many frames. Leaving here needs no cleanup, as
    // nothing has been attached yet.
    platform::Transform* locator = play.locator.Get();
    if (!client || locator == nullptr) {
        co_return;
    }
    if (platform::NavMeshAgent* agent = client->NavigationAgent();
        agent != nullptr && agent->isOnNavMesh()) {
        agent->ResetPath();
    }
    // The exit guard below does not cover navigation. Only the normal end, with
    // enableNavigationOnFinish, switches it on again; with the default settings it is still off
    // when the routine ends.
    if (settings.disableNavigationOnStart) {
        ActionSupport::SetNavigationEnabled(*client, false);
    }
    // Held weakly, since the former parent can be destroyed while the timeline plays.
    const ActionSupport::WeakTransform formerParent(client->transform().parent());
    client->transform().SetParent(locator, true);
    // However the routine ends, the client leaves the locator and the locator goes back.
    ActionSupport::OnRoutineExit restore([client, play, formerParent] {
        // A client that something else has attached elsewhere in the meantime is left there. The
        // client is detached before the locator moves back; in the other order it would be carried
        // along.
        if (ClientAgent* rider = client.Get();
            rider != nullptr && rider->transform().parent() == play.locator.Get()) {
            rider->transform().SetParent(formerParent.Get(), true);
        }
        if (platform::Transform* at = play.locator.Get()) {
            at->SetPositionAndRotation(play.savedPosition, play.savedRotation);
        }
    });

    platform::TweenSystem& tweens = ActionSupport::Tweens(*client);
    if (settings.tweenPosToLocatorOnStart) {
        tweens.Move(client->transform(),
                    SettlePoint(*client, *locator, settings.useClosestPosition),
                    ClientAgentPlayTimelineAction::kSettleSeconds);
    }
    if (settings.tweenLookAtLocatorDirectionOnStart) {
        tweens.Rotate(client->transform(), locator->rotation(),
                      ClientAgentPlayTimelineAction::kSettleSeconds, platform::AxisConstraint::Y);
    }
    // Lasts as long as the tweens, so the timeline starts from the settled pose. The wait also
    // happens when both tweens are switched off.
    co_await platform::WaitForSeconds(ClientAgentPlayTimelineAction::kSettleSeconds);
    if (!client || !play.director) {
        co_return;
    }

    platform::PlayableDirector& director = *play.director;
    platform::Animator* animator = client->ClientAnimator();
    director.BindAgentTracks(animator != nullptr ? &animator->gameObject() : &client->gameObject());
    // Without an objective this is 0, which TimelineSpeed turns into the authored speed of 1.
    const float serviceTime =
        play.objective ? play.objective->GetProgressMaxValueWithFastProgressBonus() : 0.0f;
    director.SetSpeed(ClientAgentPlayTimelineAction::TimelineSpeed(director.duration(), serviceTime,
                                                                   settings.syncOnlyFaster));
    director.Play();
    const platform::Ref<platform::PlayableDirector> timeline = play.director;
    // Waits for the start before waiting for the end; if the director did not report playing yet,
    // the second wait would finish at once. Both conditions also end when the director is
    // destroyed.
    platform::WaitUntil started([timeline] { return !timeline || timeline->IsPlaying(); });
    co_await started;
    platform::WaitWhile playing([timeline] { return timeline && timeline->IsPlaying(); });
    co_await playing;
    if (!client) {
        co_return;
    }

    // Run by hand so that the client is off the locator before its navigation returns. The guard's
    // destructor then finds its work already taken and does nothing.
    restore.Run();
    if (settings.enableNavigationOnFinish) {
        ActionSupport::SetNavigationEnabled(*client, true);
    }
    if (timeline) {
        timeline->Stop();
    }
}

}  // namespace

// A 6 s timeline and a 3 s service give speed 2. With a 12 s service the quotient is 0.5, which
// syncOnlyFaster raises to 1.
double ClientAgentPlayTimelineAction::TimelineSpeed(double timelineDuration, float serviceTime,
                                                    bool syncOnlyFaster) {
    if (!(serviceTime > 0.0f) || !(timelineDuration > 0.0)) {
        return 1.0;
    }
    const double speed = timelineDuration / static_cast<double>(serviceTime);
    // A long service never slows the animation down.
    return syncOnlyFaster && speed < 1.0 ? 1.0 : speed;
}

void ClientAgentPlayTimelineAction::Configure(platform::FieldReader& fields) {
    fields.Reference("startLocator", startLocator_);
    fields.Field("goToStartLocatorBeforePlay", settings_.goToStartLocatorBeforePlay);
    fields.Field("disableNavigationOnStart", settings_.disableNavigationOnStart);
    fields.Field("enableNavigationOnFinish", settings_.enableNavigationOnFinish);
    fields.Field("useClosestPosition", settings_.useClosestPosition);
    fields.Field("tweenPosToLocatorOnStart", settings_.tweenPosToLocatorOnStart);
    fields.Field("tweenLookAtLocatorDirectionOnStart",
                 settings_.tweenLookAtLocatorDirectionOnStart);
    fields.Reference("progressableObjective", progressableObjective_);
    fields.Field("syncOnlyFaster", settings_.syncOnlyFaster);
}

// Taken before any play, because a timeline may move the locator. Each run then restores this same
// pose, not the one where an earlier run left it.
void ClientAgentPlayTimelineAction::Awake() {
    if (startLocator_ != nullptr) {
        savedPosition_ = startLocator_->position();
        savedRotation_ = startLocator_->rotation();
    }
}

platform::Routine ClientAgentPlayTimelineAction::GetActionEnumerator(ClientAgent& agent) {
    auto* director = gameObject().GetComponent<platform::PlayableDirector>();
    // Only warns: the null director is passed on, and Run handles it by ending after one frame.
    if (director == nullptr) {
        platform::log::Warning("Timeline action on '{}' has no PlayableDirector beside it",
                               gameObject().name());
    }
    return Run(&agent, Play{director, ActionSupport::WeakTransform(startLocator_), savedPosition_,
                            savedRotation_, progressableObjective_, settings_});
}

}  // namespace Modules::Tessel::Actions
