/*
 * Drives a client from one target to the next. Update follows the speed bonus and the facing, then
 * joins the queue of target_ and starts WaitForUse, the routine that walks to the client's rank
 * and claims the spot from the front. The end of a service and a wait that has grown too long both
 * leave through ResetProgressableTarget, which moves target_ to previousTarget_, where the travel
 * counter and the completion event read it. LateUpdate then fits the walk animation to the
 * movement.
 */
#include "agents/ClientAgent.h"

#include <glm/geometric.hpp>

#include <cctype>
#include <string_view>

#include "agents/ArrivalProgress.h"
#include "agents/BehaviourAction.h"
#include "agents/ClientAgentEvent.h"
#include "agents/ClientsSettings.h"
#include "agents/NavigationUtil.h"
#include "agents/ProgressableObjective.h"
#include "agents/ProgressableStateEvent.h"
#include "agents/WalkingAgentUtil.h"
#include "agents/arrivals/BoatAgent.h"
#include "agents/demons/DemonAgent.h"
#include "core/EventsController.h"
#include "core/ServiceLocator.h"
#include "data/ClientsData.h"
#include "economy/ProgressionQueries.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/random/Random.h"
#include "platform/render/PrimitiveRenderer.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "sections/IProgressableSection.h"
#include "sections/IUniteProgressableSection.h"
#include "sections/SectionBase.h"
#include "sections/SectionsController.h"

using Brimvale::EventsController;
using Brimvale::ProgressableStateEvent;
using Brimvale::Components::AgentItem;
using Brimvale::Components::AgentSkisItem;
using Brimvale::Components::PartialItemGroup;
using Brimvale::Controllers::Gameplay::SectionsController;
using Brimvale::Data::SectionType;
using Modules::Tessel::BehaviourAction;
using Modules::Tessel::ProgressableObjective;

namespace {

// The Chaos bonus of this frame, asked once per frame for all clients: the epic upgrades are
// looked up by scanning the scenes while they are absent.
class ChaosBonusOfFrame final : public platform::EngineFacility {
public:
    explicit ChaosBonusOfFrame(platform::Engine& /*engine*/) {}

    // The first call in a frame looks the bonus up and later calls in that frame get the stored
    // value, so a change made mid-frame may show only on the next one. Without a bonus service the
    // result is 0, and negative values are raised to 0, so ApplySpeed does not fall below the base
    // speed.
    float Value(const platform::Engine& engine) {
        if (frame_ != engine.time().frameCount) {
            frame_ = engine.time().frameCount;
            const auto* epic = Brimvale::ServiceLocator<
                Brimvale::Controllers::Gameplay::IEpicUpgradeBonuses>::Instance();
            const float bonus =
                epic != nullptr
                    ? epic->GetCurrentBonusValueByType(Brimvale::Data::EpicUpgradeType::Chaos)
                    : 0.0f;
            value_ = bonus < 0 ? 0.0f : bonus;  // -1: the upgrade has no bonus record
        }
        return value_;
    }

private:
    // Matches no frame counted from zero, so the first call does the lookup.
    int64_t frame_ = -1;
    float value_ = 0.0f;
};

// Splits the text at commas, semicolons and whitespace and keeps the pieces that parse as colours,
// in order. In "#FF0000, #00FF00" the first piece spans 0 to 7, skipping separators moves at to 9,
// and the second spans 9 to 16. Empty text gives an empty list; a repeated colour stays in twice
// and is picked more often.
std::vector<glm::vec4> ParsePalette(std::string_view text) {
    std::vector<glm::vec4> colours;
    size_t at = 0;
    while (at < text.size()) {
        // isspace is undefined for negative values other than EOF, which a non-ASCII byte becomes
        // where char is signed, hence the cast.
        while (at < text.size() && (text[at] == ',' || text[at] == ';' ||
                                    std::isspace(static_cast<unsigned char>(text[at])) != 0)) {
            ++at;
        }
        size_t end = at;
        while (end < text.size() && text[end] != ',' && text[end] != ';' &&
               std::isspace(static_cast<unsigned char>(text[end])) == 0) {
            ++end;
        }
        // After trailing separators at and end both equal the text size and there is no piece to
        // parse.
        if (end > at) {
            if (const auto colour =
                    platform::PrimitiveRenderer::ParseColor(text.substr(at, end - at))) {
                colours.push_back(*colour);
            } else {
                platform::log::Warning("Client palette: '{}' is not a colour",
                                       std::string(text.substr(at, end - at)));
            }
        }
        at = end;
    }
    return colours;
}

}  // namespace

// Defined here, where the types that the header only forward-declares are complete.
ClientAgent::ClientAgent() = default;

ClientAgent::~ClientAgent() = default;

// The strings are the keys by which content names each part; renaming one here cuts the link to
// content that uses it.
void ClientAgent::Configure(platform::FieldReader& fields) {
    fields.Reference("navigationAgent", navigationAgent_);
    fields.Reference("animator", animator_);
    fields.Reference("payBehaviourAction", payBehaviourAction_);
    fields.Reference("spawnBehaviourAction", spawnBehaviourAction_);
    fields.Reference("clientAgentItems", clientAgentItems_);
    fields.Reference("clientAgentParticles", clientAgentParticles_);
    fields.Reference("faceTomato", faceTomato_);
    fields.Reference("shadow", shadow_);
    fields.Reference("headRenderer", headRenderer_);
    fields.Reference("bodyRenderer", bodyRenderer_);
    fields.Reference("vipIcon", vipIcon_);
}

// ---- life ----------------------------------------------------------------------------------

void ClientAgent::Awake() {
    // An agent set by content or by SetNavigationAgent wins over the one found on the object.
    if (navigationAgent_ == nullptr) {
        navigationAgent_ = gameObject().GetComponent<platform::NavMeshAgent>();
    }
    renderers_ = gameObject().GetComponentsInChildren<platform::Renderer>(true);
    SetFaceTomatoEnabled(false);
    ApplyRandomPalette();
    // The flag pairs registration with the removal in OnDestroy, so a repeated Awake does not
    // register the client twice.
    if (!listening_) {
        listening_ = true;
        EventsController::RegisterListener(ProgressableStateEvent::Started, this,
                                           &ClientAgent::OnProgressStarted);
        EventsController::RegisterListener(ProgressableStateEvent::Completed, this,
                                           &ClientAgent::OnProgressCompleted);
    }
}

void ClientAgent::OnDestroy() {
    if (listening_) {
        listening_ = false;
        EventsController::UnregisterListener(ProgressableStateEvent::Started, this,
                                             &ClientAgent::OnProgressStarted);
        EventsController::UnregisterListener(ProgressableStateEvent::Completed, this,
                                             &ClientAgent::OnProgressCompleted);
    }
    LeaveQueueForGood();
}

// Leaves targets and queue state alone; clearing those is the job of ResetObject. The speed is
// applied before the spawn action starts, so the action begins with the current bonus in effect.
void ClientAgent::Set(bool useSpawnBehaviourAction) {
    travelledObjectivesCount_ = 0;
    SetCurrentActiveItem(AgentItem::ItemType::None);
    ApplySpeed();
    if (useSpawnBehaviourAction) {
        BehaviourAction::StartAction(*this, spawnBehaviourAction_);
    }
}

void ClientAgent::ResetObject() {
    // Has to come before target_ is cleared, since the queue to leave is reached through it.
    LeaveQueueForGood();
    temporaryLocator_ = nullptr;
    potentialTarget_.Reset();
    target_.Reset();
    previousTarget_.Reset();
    forcedTutorialTarget_.Reset();
    demonAgent_.Reset();
    boatAgent_.Reset();
    // With both values equal, LateUpdate starts no cross-fade until a new walk type is set.
    walkStateType_ = activeWalkStateType_ = WalkAnimationStateType::None;
    travelledObjectivesCount_ = 0;
    isTravelledObjectivesReseted_ = isClientFromMeteor_ = isVipClient_ = false;
    lastProgressableStandIndex_ = 0;
    queueTimeArrival_ = kNotArrived;
    changeQueueTimeProcess_ = 0.0f;
    // Stopped before the handle is dropped, as nothing could stop the routine without it.
    StopWaitForUse();
    waitForUseRoutine_ = {};
    SetFaceTomatoEnabled(false);
    ApplyRandomPalette();
}

void ClientAgent::SetClientDemonAgent(DemonAgent* demon) {
    demonAgent_ = demon;
}

void ClientAgent::SetClientBoatAgent(BoatAgent* boat) {
    boatAgent_ = boat;
}

// Unlike ResetProgressableTarget, this leaves target_, previousTarget_ and the waiting routine as
// they are; ResetObject clears them itself afterwards.
void ClientAgent::LeaveQueueForGood() {
    if (Objective* target = target_.Get()) {
        target->ReleaseAgent(*this);
    }
}

// ---- targets -------------------------------------------------------------------------------

void ClientAgent::SetProgressableObjective(Modules::Tessel::IProgressableObjective* progressable,
                                           bool forceLockActionBeforeGoToQueue) {
    if (progressable == nullptr) {
        target_.Reset();
        return;
    }
    // Something may implement the interface without being an Objective, the type whose queue this
    // client works with.
    auto* objective = dynamic_cast<Objective*>(progressable);
    if (objective == nullptr) {
        platform::log::Warning("Client '{}' was sent to a spot it cannot queue at",
                               gameObject().name());
        target_.Reset();
        return;
    }
    // Set before the action starts, because the callback copies it into target_.
    potentialTarget_ = objective;
    if (objective->HasActionBeforeGoToQueue() && !forceLockActionBeforeGoToQueue) {
        // The target is committed when the action ends, to whatever the potential one is then.
        const platform::Ref<ClientAgent> self(this);
        // The callback holds a Ref instead of this, as the client may be gone when the action
        // ends. Until then target_ keeps its old value, so JoinTarget does not yet queue at the
        // new spot.
        objective->StartActionBeforeGoToQueue(*this, [self] {
            if (ClientAgent* client = self.Get()) {
                client->target_ = client->potentialTarget_;
            }
        });
    } else {
        target_ = objective;
    }
}

void ClientAgent::SetPotentialProgressableObjective(Objective* progressable) {
    potentialTarget_ = progressable;
}

void ClientAgent::SetPreviousProgressableTarget(Objective* objective) {
    previousTarget_ = objective;
}

void ClientAgent::SetForcedTutorialNextProgressableTarget(Objective* objective) {
    forcedTutorialTarget_ = objective;
}

// Leaves the queue and turns the spot into the previous target. Without a target nothing changes,
// and previousTarget_ keeps the spot it had. The local pointer is needed because target_ is
// cleared before previousTarget_ is set.
void ClientAgent::ResetProgressableTarget() {
    Objective* left = target_.Get();
    if (left == nullptr) {
        return;
    }
    // The routine keeps asking for the client's rank in this queue, so it stops before the client
    // is removed.
    StopWaitForUse();
    left->RemoveClient(*this);
    potentialTarget_.Reset();
    target_.Reset();
    queueTimeArrival_ = kNotArrived;
    lastProgressableStandIndex_ = 0;
    previousTarget_ = left;
}

bool ClientAgent::IsBeingServed() const {
    const Objective* target = target_.Get();
    return target != nullptr && target->IsProgressing(*this);
}

void ClientAgent::ForceSetQueuePosition() {
    Objective* target = target_.Get();
    // The rank has meaning only for a client in this queue, and one already being served must not
    // be pulled away from its place.
    if (navigationAgent_ == nullptr || !navigationAgent_->isActiveAndEnabled() ||
        target == nullptr || !target->ContainsClientAgent(*this) || target->IsBusy(*this)) {
        return;
    }
    navigationAgent_->Warp(
        target->GetQueuePosition(target->GetQueueIndexByArrivalTimeAndDistance(*this)));
}

// The entrance is not counted by IncrementPreviousTargetObjectiveCounter, so this adds no
// travelled objective. Without a registry, or if the entrance is not an Objective, the previous
// target becomes null.
void ClientAgent::ForceSetEntranceAsPreviousProgressable() {
    const SectionsController* registry = SectionsController::Instance();
    previousTarget_ = registry != nullptr
                          ? dynamic_cast<Objective*>(registry->GetProgressableObjective(
                                SectionType::ParkEntrance, false))
                          : nullptr;
}

// Call it after ResetProgressableTarget, which puts the spot just left into previousTarget_. A
// spot without a section has type None and counts: leaving the entrance, such a spot and a lift in
// turn adds 1.
void ClientAgent::IncrementPreviousTargetObjectiveCounter() {
    const Objective* previous = previousTarget_.Get();
    if (previous == nullptr) {
        return;
    }
    const auto* section = previous->ParentSection();
    const SectionType type = section != nullptr ? section->Type() : SectionType::None;
    if (type != SectionType::ParkEntrance && type != SectionType::Lifts) {
        ++travelledObjectivesCount_;
    }
}

// ---- per frame -----------------------------------------------------------------------------

void ClientAgent::Update() {
    FollowChaosBonus();
    if (navigationAgent_ != nullptr) {
        WalkingAgentUtil::UpdateFacing(transform(), *navigationAgent_, engine().time().deltaTime);
    }
    // Joining comes first, so that a new queue starts with its waiting time at 0 before
    // UpdateQueueChange adds this frame.
    JoinTarget();
    UpdateQueueChange(engine().time().deltaTime);
}

// Runs every frame and handles three cases: a spot in use that the client has not joined is
// joined, one it has joined is left alone, and one marked unused is swapped for its successor
// unless the client is still being served there.
void ClientAgent::JoinTarget() {
    Objective* target = target_.Get();
    if (target == nullptr) {
        return;
    }
    if (!target->IsMarkedUnused()) {
        if (!target->ContainsClientAgent(*this)) {
            changeQueueTimeProcess_ = 0.0f;
            // Remembered on the client, because it picks the successor if the model is replaced
            // later.
            lastProgressableStandIndex_ = target->StandIndex();
            // Comes before the routine starts, since WaitForUse asks for the client's rank in this
            // queue.
            target->AddClient(*this);
            StopWaitForUse();
            waitForUseRoutine_ = StartRoutine(WaitForUse());
        }
        return;
    }
    if (target->IsBusy(*this)) {
        return;  // served on the old model: it finishes there
    }
    // Its model was replaced: move to the new model's spot at the same stand.
    Objective* next = nullptr;
    if (const auto* section = dynamic_cast<const Brimvale::Components::IProgressableSection*>(
            target->ParentSection())) {
        const auto& current = section->ProgressableObjectives();
        // With 2 current spots, stand 1 finds its successor, while stand 2 fails the size check
        // and leaves the client without a target. The sign is tested first because a negative
        // index cast to size_t would become huge.
        if (lastProgressableStandIndex_ >= 0 &&
            static_cast<size_t>(lastProgressableStandIndex_) < current.size()) {
            next =
                dynamic_cast<Objective*>(current[static_cast<size_t>(lastProgressableStandIndex_)]);
        }
    }
    // The successor is joined by the next Update, which finds the client missing from its queue.
    target_ = next;
}

// Lets a client give up on a line that is too long and too slow. Lifts, spots without a unite
// section and clients being served are left out.
void ClientAgent::UpdateQueueChange(float deltaTime) {
    Objective* target = target_.Get();
    if (target == nullptr) {
        return;
    }
    const auto* section = target->ParentSection();
    const auto* unite = target->ParentUniteSection();
    if (section == nullptr || section->Type() == SectionType::Lifts || unite == nullptr) {
        return;
    }
    if (target->IsBusy(*this) || IsBeingServed()) {
        return;
    }
    const Brimvale::Data::ClientsData& settings = Brimvale::ClientsSettings();
    const auto clients = static_cast<int>(target->GetClients().size());
    // The rank is below the queue length: a short queue never qualifies.
    if (clients <= settings.minClientsToChangeQueue ||
        target->GetQueueIndexByArrivalTimeAndDistance(*this) < settings.minClientsToChangeQueue) {
        return;
    }
    const float processing = SectionsController::GetProcessingTime(unite);
    // The estimate covers the whole queue: 4 clients at 5 seconds each make 20, so a maximum wait
    // of 15 lets the client go on, and one of 25 keeps it here.
    if (settings.maxWaitInQueueTime > processing * static_cast<float>(clients)) {
        return;
    }
    // Time adds up only on frames that pass the checks above. A frame that fails them pauses the
    // count without clearing it; JoinTarget and ResetObject set it back to 0.
    changeQueueTimeProcess_ += deltaTime;
    // A client on the move keeps counting but changes queue only once it stands.
    if (changeQueueTimeProcess_ > settings.timeAfterClientChangeQueue && !IsWalking()) {
        ChangeQueue();
        changeQueueTimeProcess_ = 0.0f;
    }
}

void ClientAgent::ChangeQueue() {
    // Read before the reset, which clears target_; the change action belongs to the queue being
    // left.
    Objective* left = target_.Get();
    ResetProgressableTarget();
    IncrementPreviousTargetObjectiveCounter();
    if (left == nullptr) {
        return;
    }
    if (left->HasChangeQueueAction()) {
        left->StartActionChangeQueue(*this);
        return;
    }
    const auto* section = left->ParentSection();
    // The client has already left the queue here, so it stays without a target until something
    // gives it a new one.
    platform::log::Warning(
        "Missing change queue action reference: {}",
        Brimvale::Data::SectionTypeName(section != nullptr ? section->Type() : SectionType::None));
}

// walkStateType_ is the wanted state and activeWalkStateType_ the one last handled. A type set
// while the client stands stays pending until it walks.
void ClientAgent::LateUpdate() {
    if (navigationAgent_ == nullptr || !navigationAgent_->isActiveAndEnabled() ||
        !navigationAgent_->isOnNavMesh() || animator_ == nullptr) {
        return;
    }
    const bool walking = WalkingAgentUtil::UpdateIsWalking(*animator_, *navigationAgent_);
    if (!walking || walkStateType_ == activeWalkStateType_) {
        return;
    }
    switch (walkStateType_) {
        case WalkAnimationStateType::WalkCrawling:
            WalkingAgentUtil::CrossFadeWalkState(*animator_, "WalkCrawling");
            break;
        case WalkAnimationStateType::WalkDefault:
            WalkingAgentUtil::CrossFadeWalkState(*animator_, "WalkDefault");
            break;
        default:
            break;  // skis: the actions have put the animator where it should be
    }
    // Also stored for types without a cross-fade, so they are not handled again on every frame.
    activeWalkStateType_ = walkStateType_;
}

void ClientAgent::FollowChaosBonus() {
    const float bonus = engine().Facility<ChaosBonusOfFrame>().Value(engine());
    // Exact comparison is enough: both sides come from the same per-frame value, so they differ
    // only when the bonus has changed.
    if (bonus != appliedChaosBonus_) {
        ApplySpeed();
    }
}

// A clientSpeed of 2 with a bonus of 0.5 gives 3. The bonus is noted even without a navigation
// agent, which keeps FollowChaosBonus from calling this every frame; an agent set later therefore
// needs its own call.
void ClientAgent::ApplySpeed() {
    appliedChaosBonus_ = engine().Facility<ChaosBonusOfFrame>().Value(engine());
    if (navigationAgent_ != nullptr) {
        navigationAgent_->SetSpeed(Brimvale::ClientsSettings().clientSpeed *
                                   (1.0f + appliedChaosBonus_));
        if (DemonAgent* demon = demonAgent_.Get()) {
            demon->SetSpeedAsClientAgent(*this);  // the escort keeps pace
        }
    }
}

// ---- waiting for use -----------------------------------------------------------------------

void ClientAgent::StopWaitForUse() {
    // The handle is empty until the client first joins a queue.
    if (waitForUseRoutine_.IsValid()) {
        StopRoutine(waitForUseRoutine_);
    }
}

// Asks IsBusy without a client, so it counts a spot busy whoever is served there. The replaced
// model's spots are searched too, since a service may still be finishing on them. An objective
// outside a progressable section gives false.
bool ClientAgent::AnyObjectiveAtStandBusy(const Objective& objective) const {
    const auto* section =
        dynamic_cast<const Brimvale::Components::IProgressableSection*>(objective.ParentSection());
    if (section == nullptr) {
        return false;
    }
    const int stand = objective.StandIndex();
    for (const auto* list : {&section->PreviousModelProgressableObjectivesStillBusy(),
                             &section->ProgressableObjectives()}) {
        for (const Modules::Tessel::IProgressableObjective* other : *list) {
            if (other->StandIndex() == stand && other->IsBusy()) {
                return true;
            }
        }
    }
    return false;
}

// Walks the client to its rank, moves it up as the line advances and claims the spot once it is
// first. It runs until the client has no target, the spot is gone or StopWaitForUse ends it, and
// it polls at updateQueueTimeInterval between passes.
platform::Routine ClientAgent::WaitForUse() {
    queueTimeArrival_ = kNotArrived;
    platform::NavMeshAgent* walker = navigationAgent_;
    if (walker == nullptr) {
        co_return;
    }
    walker->SetAutoBraking(false);
    // The routine stays with the spot it was started for even if target_ changes; joining another
    // queue stops it and starts a new one. The Ref is read again on each pass, as the spot may
    // vanish while the routine is suspended.
    const platform::Ref<Objective> remembered(target_.Get());
    // Neighbours in a line may keep it from its exact place: close enough is at rest.
    ArrivalProgress progress;
    while (target_.Get() != nullptr) {
        Objective* spot = remembered.Get();
        if (spot == nullptr) {
            co_return;
        }
        // Asked anew on each pass, because the rank changes as others leave the line.
        const glm::vec3 place =
            spot->GetQueuePosition(spot->GetQueueIndexByArrivalTimeAndDistance(*this));
        // With a radius of 0.5 the walker brakes only within 2 units of its place and keeps its
        // pace before that. Off the mesh braking is on, and the remaining distance is not asked
        // for.
        walker->SetAutoBraking(!walker->isOnNavMesh() ||
                               walker->remainingDistance() < 4.0f * walker->radius());
        // While the client is being served the routine sends it nowhere and just polls.
        if (!spot->IsBusy(*this)) {
            co_await NavigationUtil::WaitForSetDestinationWithPathCompleteStatus(walker, place);
            // With a radius of 0.5, being within 1 unit counts as arrived. The distance says
            // nothing while a path is still being computed, hence the pathPending test. Only the
            // first arrival is stamped, so moving up the line keeps the original time.
            if (walker->isOnNavMesh() && !walker->pathPending() &&
                walker->remainingDistance() <= 2.0f * walker->radius() &&
                queueTimeArrival_ == kNotArrived) {
                queueTimeArrival_ = static_cast<float>(engine().time().time);
            }
            if (!progress.Arrived(walker, engine().time().time)) {
                co_await platform::WaitForSeconds(updateQueueTimeInterval);
            } else if (spot->IsFirstInQueue(*this) && spot->CanUse()) {
                // Being at rest may still mean some distance away, so the client first walks the
                // rest of the way to the front place.
                co_await NavigationUtil::WaitForCompletePath(walker, spot->GetQueuePosition(0));
                // The walk suspended the routine, and a spot at this stand may have become busy
                // meanwhile. The check is repeated before the claim, and if it fails the next pass
                // starts over from the client's current rank.
                if (AnyObjectiveAtStandBusy(*spot) || spot->IsBusy()) {
                    continue;
                }
                // Claiming does not end the routine: it goes on polling until the service's end
                // stops it or the target is gone.
                spot->SetCurrentAgent(*this);
            }
        }
        co_await platform::WaitForSeconds(updateQueueTimeInterval);
    }
}

// ---- services ------------------------------------------------------------------------------

void ClientAgent::OnProgressStarted(const std::any& payload) {
    // Every listening client gets the event, so the payload is compared with this one. The pointer
    // form of any_cast gives null for another payload type instead of throwing.
    const auto* client = std::any_cast<ClientAgent*>(&payload);
    if (client == nullptr || *client != this) {
        return;
    }
    if (animator_ != nullptr) {
        animator_->SetBool(isWalkingParamName, false);
    }
}

void ClientAgent::OnProgressCompleted(const std::any& payload) {
    const auto* client = std::any_cast<ClientAgent*>(&payload);
    if (client == nullptr || *client != this) {
        return;
    }
    // The pay action is asked for its routine while target_ still names the spot that served the
    // client; the next line clears it.
    BehaviourAction::StartAction(*this, payBehaviourAction_);
    // Has to precede the counter and the event below, as both work from the previousTarget_ it
    // sets.
    ResetProgressableTarget();
    IncrementPreviousTargetObjectiveCounter();
    // A path can be reset only on an active agent placed on the mesh.
    if (navigationAgent_ != nullptr && navigationAgent_->isActiveAndEnabled() &&
        navigationAgent_->isOnNavMesh()) {
        navigationAgent_->ResetPath();
    }
    const Objective* previous = previousTarget_.Get();
    Brimvale::Components::SectionBase* section =
        previous != nullptr ? previous->ParentSection() : nullptr;
    // The payload is a SectionBase pointer and is null when the spot has no section; listeners
    // have to cast to exactly that type.
    EventsController::TriggerEvent(Brimvale::ClientAgentEvent::ProgressCompleted, section);
}

// ---- looks ---------------------------------------------------------------------------------

bool ClientAgent::IsWalking() const {
    return animator_ != nullptr && animator_->GetBool(isWalkingParamName);
}

void ClientAgent::SetFaceTomatoEnabled(bool enabled) {
    if (faceTomato_ != nullptr) {
        faceTomato_->SetActive(enabled);
    }
}

void ClientAgent::SetVipClientIconActive(bool state) {
    if (vipIcon_ != nullptr) {
        vipIcon_->SetActive(state);
    }
}

void ClientAgent::SetCurrentActiveItem(AgentItem::ItemType type) {
    if (clientAgentItems_ != nullptr) {
        clientAgentItems_->SetCurrentActiveItem(type);
    }
}

void ClientAgent::SetPartialItemGroupActive(AgentItem::ItemType type, PartialItemGroup groupType,
                                            bool isActive) {
    if (clientAgentItems_ == nullptr) {
        return;
    }
    // The item's partialItems is used unchecked, relying on the lookup to return only items that
    // have them.
    if (AgentItem* item = clientAgentItems_->FindWithPartialItems(type)) {
        item->partialItems->SetPartialItemsActive(groupType, isActive);
    }
}

void ClientAgent::SetAllPartialItemGroupsDisabled(AgentItem::ItemType type) {
    if (clientAgentItems_ == nullptr) {
        return;
    }
    if (AgentItem* item = clientAgentItems_->FindWithPartialItems(type)) {
        item->partialItems->DisableAllPartialItems();
    }
}

void ClientAgent::SetCurrentActiveSkisItem(AgentSkisItem::ItemType type) {
    if (clientAgentItems_ != nullptr) {
        clientAgentItems_->SetCurrentActiveSkisItem(type);
    }
}

void ClientAgent::PlayParticles(Brimvale::Components::ClientAgentParticles::ParticleType type,
                                float delay) {
    if (clientAgentParticles_ != nullptr) {
        clientAgentParticles_->PlayParticles(type, delay, true);
    }
}

// Equal types stop LateUpdate from cross-fading until an action sets a new one, and clearing the
// flag makes IsWalking false at once.
void ClientAgent::ResetWalkStateType() {
    walkStateType_ = activeWalkStateType_ = WalkAnimationStateType::None;
    if (animator_ != nullptr) {
        animator_->SetBool(isWalkingParamName, false);
    }
}

// Works on the list collected in Awake: before that it does nothing, and renderers added later are
// not reached.
void ClientAgent::SetRenderersEnabled(bool enabled) {
    for (platform::Renderer* renderer : renderers_) {
        renderer->SetEnabled(enabled);
    }
}

void ClientAgent::SetShadowEnabled(bool enabled) {
    if (shadow_ != nullptr) {
        shadow_->SetActive(enabled);
    }
}

AgentItem* ClientAgent::LastUsedItem() const {
    return clientAgentItems_ != nullptr ? clientAgentItems_->LastUsedItem() : nullptr;
}

// Parses the settings text on each call, so a changed palette applies from the next pick. If no
// colour parses, the renderers keep what they have.
void ClientAgent::ApplyRandomPalette() {
    const std::vector<glm::vec4> palette = ParsePalette(Brimvale::ClientsSettings().texturePalette);
    if (palette.empty()) {
        return;
    }
    // The index relies on Range leaving out its upper bound: 3 colours give 0, 1 or 2.
    const glm::vec4& colour = palette[static_cast<size_t>(
        platform::Random::Shared().Range(0, static_cast<int>(palette.size())))];
    // One pick serves both renderers, so head and body match; a missing one is skipped.
    for (platform::PrimitiveRenderer* renderer : {headRenderer_, bodyRenderer_}) {
        if (renderer != nullptr) {
            renderer->SetColor(colour);
        }
    }
}
