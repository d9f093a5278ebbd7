#pragma once
// One visiting sinner. It owns its targets and counters, joins and waits in the queue of its
// target spot with a routine of its own, reacts to the start and end of its service (paying
// through its pay action), changes to a shorter queue when it has waited long enough, and keeps
// its facing and walk animation in step with its movement.
//
// Content ("ClientAgent"): "navigationAgent", "animator", "payBehaviourAction",
// "spawnBehaviourAction", "clientAgentItems", "clientAgentParticles", "headRenderer",
// "bodyRenderer" (ids of objects with those components), "faceTomato", "shadow", "vipIcon"
// (object ids). Only the navigation agent is needed to walk; everything else may be missing.
//
// Palette: ClientsData.texturePalette is a list of "#RRGGBB" colours separated by commas or
// spaces; each client picks one at random for its head and body renderers (a per-renderer colour
// override). An empty palette keeps the authored colours.
//
// Balance values come from ClientsSettings(); the Chaos epic upgrade's bonus raises the speed
// and is followed every frame, so an upgrade reaches every active client at once.

#include <any>
#include <limits>
#include <vector>

#include "agents/AgentItems.h"
#include "agents/ClientAgentParticles.h"
#include "agents/PartialItems.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "sections/IQueueClient.h"

namespace platform {
class Animator;
class NavMeshAgent;
class PrimitiveRenderer;
class Renderer;
}  // namespace platform

class BoatAgent;
class DemonAgent;

namespace Modules::Tessel {
class BehaviourAction;
class ProgressableObjective;
}  // namespace Modules::Tessel

class ClientAgent : public platform::Component, public Modules::Tessel::IQueueClient {
public:
    enum class WalkAnimationStateType : int {
        None = 0,
        WalkDefault = 1,
        WalkWithSkisOnLegs = 2,
        WalkWithSkisOnHands = 3,
        WalkCrawling = 4
    };

    static constexpr float kNotArrived = std::numeric_limits<float>::max();
    static constexpr float updateQueueTimeInterval = 0.25f;
    static constexpr const char* isWalkingParamName = "IsWalking";
    static constexpr const char* CarryLayer = "CarryLayer";

    ClientAgent();
    ~ClientAgent() override;

    void Configure(platform::FieldReader& fields) override;

    // ---- life
    // Counts start again, no item, speed applied; with the flag the spawn action starts.
    void Set(bool useSpawnBehaviourAction);
    // Back to the pooled state: no targets, no flags, a new palette. A client still in a queue
    // leaves it (and frees a spot it holds) so that nobody waits behind a pooled client.
    void ResetObject();

    // ---- targets
    using Objective = Modules::Tessel::ProgressableObjective;
    void SetProgressableObjective(Modules::Tessel::IProgressableObjective* progressable,
                                  bool forceLockActionBeforeGoToQueue) override;
    void SetPotentialProgressableObjective(Objective* progressable);
    void ResetProgressableTarget() override;
    bool IsBeingServed() const override;
    Objective* PotentialProgressableTarget() const { return potentialTarget_.Get(); }
    Objective* ProgressableTarget() const { return target_.Get(); }
    Objective* PreviousProgressableTarget() const { return previousTarget_.Get(); }
    void SetPreviousProgressableTarget(Objective* objective);
    Objective* ForcedTutorialNextProgressableTarget() const { return forcedTutorialTarget_.Get(); }
    void SetForcedTutorialNextProgressableTarget(Objective* objective);
    // Teleports the walker to the spot of its rank, when it waits in its target's queue.
    void ForceSetQueuePosition();
    void ForceSetEntranceAsPreviousProgressable();
    // Counts the previous target unless it is the park entrance or the lifts.
    void IncrementPreviousTargetObjectiveCounter();
    // Whether any spot of the objective's section at its stand (old model included) is busy:
    // the front of a line starts only when the whole stand is free.
    bool AnyObjectiveAtStandBusy(const Objective& objective) const;

    // ---- state
    int TravelledObjectivesCount() const { return travelledObjectivesCount_; }
    void SetTravelledObjectivesCount(int count) { travelledObjectivesCount_ = count; }
    bool IsTravelledObjectivesReseted() const { return isTravelledObjectivesReseted_; }
    void SetIsTravelledObjectivesReseted(bool value) { isTravelledObjectivesReseted_ = value; }
    bool IsClientFromMeteor() const { return isClientFromMeteor_; }
    void SetIsClientFromMeteor(bool value) { isClientFromMeteor_ = value; }
    bool IsVipClient() const { return isVipClient_; }
    void SetIsVipClient(bool value) { isVipClient_ = value; }
    WalkAnimationStateType WalkStateType() const { return walkStateType_; }
    void SetWalkStateType(WalkAnimationStateType type) { walkStateType_ = type; }
    WalkAnimationStateType ActiveWalkStateType() const { return activeWalkStateType_; }
    platform::Transform* TemporaryLocator() const { return temporaryLocator_; }
    void SetTemporaryLocator(platform::Transform* locator) { temporaryLocator_ = locator; }
    // Engine time at which it reached its queue spot; kNotArrived until then.
    float QueueTimeArrival() const { return queueTimeArrival_; }
    // Set by the waiting routine; for clients placed straight into a line.
    void SetQueueTimeArrival(float time) { queueTimeArrival_ = time; }
    bool WaitsInQueue() const { return queueTimeArrival_ != kNotArrived; }
    float ChangeQueueTimeProcess() const { return changeQueueTimeProcess_; }
    int LastProgressableStandIndex() const { return lastProgressableStandIndex_; }
    // The animator's "IsWalking".
    bool IsWalking() const;

    // ---- looks
    void SetFaceTomatoEnabled(bool enabled);
    void SetVipClientIconActive(bool state);
    void SetCurrentActiveItem(Brimvale::Components::AgentItem::ItemType type);
    void SetPartialItemGroupActive(Brimvale::Components::AgentItem::ItemType type,
                                   Brimvale::Components::PartialItemGroup groupType, bool isActive);
    void SetAllPartialItemGroupsDisabled(Brimvale::Components::AgentItem::ItemType type);
    void SetCurrentActiveSkisItem(Brimvale::Components::AgentSkisItem::ItemType type);
    void PlayParticles(Brimvale::Components::ClientAgentParticles::ParticleType type, float delay);
    void ResetWalkStateType();
    void SetRenderersEnabled(bool enabled);
    void SetShadowEnabled(bool enabled);
    Brimvale::Components::AgentItem* LastUsedItem() const;
    // Picks a colour of the palette for the head and body.
    void ApplyRandomPalette();
    // clientSpeed x (1 + the Chaos bonus).
    void ApplySpeed();

    // ---- escort and ride (a pooled demon or boat, or none)
    DemonAgent* ClientDemonAgent() const { return demonAgent_.Get(); }
    void SetClientDemonAgent(DemonAgent* demon);
    BoatAgent* ClientBoatAgent() const { return boatAgent_.Get(); }
    void SetClientBoatAgent(BoatAgent* boat);

    // ---- parts
    platform::NavMeshAgent* NavigationAgent() const { return navigationAgent_; }
    platform::Animator* ClientAnimator() const { return animator_; }
    Brimvale::Components::AgentItems* ClientAgentItems() const { return clientAgentItems_; }
    Brimvale::Components::ClientAgentParticles* ClientAgentParticles() const {
        return clientAgentParticles_;
    }
    const std::vector<platform::Renderer*>& Renderers() const { return renderers_; }
    void SetNavigationAgent(platform::NavMeshAgent* agent) { navigationAgent_ = agent; }
    void SetAnimator(platform::Animator* animator) { animator_ = animator; }
    void SetPayBehaviourAction(Modules::Tessel::BehaviourAction* action) {
        payBehaviourAction_ = action;
    }
    void SetSpawnBehaviourAction(Modules::Tessel::BehaviourAction* action) {
        spawnBehaviourAction_ = action;
    }
    bool HasWaitForUseRoutine() const { return waitForUseRoutine_.IsRunning(); }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void JoinTarget();
    void UpdateQueueChange(float deltaTime);
    void ChangeQueue();
    void StopWaitForUse();
    void LeaveQueueForGood();
    void FollowChaosBonus();
    platform::Routine WaitForUse();
    void OnProgressStarted(const std::any& payload);
    void OnProgressCompleted(const std::any& payload);

    platform::NavMeshAgent* navigationAgent_ = nullptr;
    platform::Animator* animator_ = nullptr;
    Modules::Tessel::BehaviourAction* payBehaviourAction_ = nullptr;
    Modules::Tessel::BehaviourAction* spawnBehaviourAction_ = nullptr;
    Brimvale::Components::AgentItems* clientAgentItems_ = nullptr;
    Brimvale::Components::ClientAgentParticles* clientAgentParticles_ = nullptr;
    platform::GameObject* faceTomato_ = nullptr;
    platform::GameObject* shadow_ = nullptr;
    platform::PrimitiveRenderer* headRenderer_ = nullptr;
    platform::PrimitiveRenderer* bodyRenderer_ = nullptr;
    platform::GameObject* vipIcon_ = nullptr;

    platform::Ref<Objective> potentialTarget_;
    platform::Ref<Objective> target_;
    platform::Ref<Objective> previousTarget_;
    platform::Ref<Objective> forcedTutorialTarget_;
    platform::Ref<DemonAgent> demonAgent_;
    platform::Ref<BoatAgent> boatAgent_;
    int travelledObjectivesCount_ = 0;
    bool isTravelledObjectivesReseted_ = false;
    bool isClientFromMeteor_ = false;
    bool isVipClient_ = false;
    WalkAnimationStateType walkStateType_ = WalkAnimationStateType::None;
    WalkAnimationStateType activeWalkStateType_ = WalkAnimationStateType::None;
    platform::Transform* temporaryLocator_ = nullptr;
    float queueTimeArrival_ = kNotArrived;
    int lastProgressableStandIndex_ = 0;
    std::vector<platform::Renderer*> renderers_;
    float changeQueueTimeProcess_ = 0.0f;
    platform::RoutineHandle waitForUseRoutine_;
    float appliedChaosBonus_ = 0.0f;
    bool listening_ = false;
};
