#pragma once
// One service spot of a section: a stand, a bed, a lift cabin. It keeps the queue of the clients
// that chose it (in joining order, the one being served included until it leaves), serves one
// client at a time for the section's processing time and tells where in the line each waiting
// client stands. Services start and complete on the bus (ProgressableStateEvent, payload
// ClientAgent*); configured actions run on the client at both ends.
//
// States: free (no current agent), reserved (current agent set, the before-start-use action
// running), serving (progress accumulates each frame). Completion is seen in the first frame
// after the progress has reached its maximum.
//
// Content ("ProgressableObjective"): "queueLocator" (id of the object at the front of the line;
// the line runs back along its local -z, further rows to its local +x (QueueLayout); the spot's
// own object when absent), "includeBusyAgentToCalculateQueuePosition" (true),
// "ActionBeforeGoToQueue", "ActionBeforeStartUse", "ActionChangeQueue" (ids of objects with a
// BehaviourAction), "CheckCanUseCondition" (id of an object with a Condition),
// "onStartUseActions", "onStopUseActions" (lists of such ids).

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

#include "agents/ClientAgent.h"
#include "platform/scene/Component.h"
#include "sections/IProgressableObjective.h"

class Condition;

namespace Brimvale::Components {
class IUniteProgressableSection;
class ISeparateProgressableSection;
}  // namespace Brimvale::Components

namespace Modules::Tessel {

class BehaviourAction;

class ProgressableObjective : public platform::Component, public IProgressableObjective {
public:
    void Configure(platform::FieldReader& fields) override;

    // ---- IProgressableObjective
    Brimvale::Components::SectionBase* ParentSection() const override;
    // The parent section's service-time role, found once (none for the other kind).
    const Brimvale::Components::IUniteProgressableSection* ParentUniteSection() const;
    const Brimvale::Components::ISeparateProgressableSection* ParentSeparateSection() const;
    int StandIndex() const override { return standIndex_; }
    void SetStandIndex(int index) override { standIndex_ = index; }
    platform::GameObject& ObjectiveObject() const override { return gameObject(); }
    bool IsBusy() const override { return currentAgent_ != nullptr; }
    bool IsProgressing() const override { return isProgressing_; }
    void UpdateProcessingTime() override;
    int ClientsCount() const override { return static_cast<int>(clients_.size()); }
    IQueueClient* QueueClientAt(int index) const override;
    ClientAgent* CurrentAgent() const override { return currentAgent_; }
    bool IsMarkedUnused() const override { return isMarkedUnused_; }
    void SetIsMarkedUnused(bool value) override { isMarkedUnused_ = value; }
    bool IsInitialized() const override { return isInitialized_; }
    void SetIsInitialized(bool value) override { isInitialized_ = value; }

    // ---- service
    bool IsBusy(const ClientAgent& agent) const { return currentAgent_ == &agent; }
    bool IsProgressing(const ClientAgent& agent) const {
        return isProgressing_ && currentAgent_ == &agent;
    }
    // Begins a service: reserves the spot, runs the before-start-use action if any, then starts.
    void SetCurrentAgent(ClientAgent& agent);
    // Completes the current service; ignored for a free spot, so nothing completes twice.
    void StopProgress(ClientAgent* agent);
    // Frees the spot without completing, for a client that leaves the game.
    void ReleaseAgent(ClientAgent& agent);
    float ProgressValue() const { return progressValue_; }
    float ProgressMaxValue() const { return progressMaxValue_; }
    // The section's processing time for this stand; -1 without a processing track or section.
    float GetProgressMaxValue() const;
    float GetProgressMaxValueWithFastProgressBonus() const;

    // ---- queue
    const std::vector<ClientAgent*>& GetClients() const { return clients_; }
    void AddClient(ClientAgent& agent);
    void RemoveClient(const ClientAgent& agent);
    bool ContainsClientAgent(const ClientAgent& agent) const;
    // 0 for the front: by arrival at the line, then by joining. Not a member: the member count.
    int GetQueueIndexByArrivalTimeAndDistance(const ClientAgent& agent) const;
    bool IsFirstInQueue(const ClientAgent& agent) const {
        return GetQueueIndexByArrivalTimeAndDistance(agent) == 0;
    }
    // World position of the spot for a rank (QueueLayout; the lane is as wide as the gap to
    // the next stand of the section).
    glm::vec3 GetQueuePosition(int agentIndex) const;
    platform::Transform& QueueLocator() const;
    bool IncludeBusyAgentToCalculateQueuePosition() const { return includeBusyAgent_; }
    void SetIncludeBusyAgentToCalculateQueuePosition(bool value) { includeBusyAgent_ = value; }

    // ---- configured actions
    bool CanUse() const;
    bool HasActionBeforeGoToQueue() const { return actionBeforeGoToQueue_ != nullptr; }
    bool HasActionBeforeStartUse() const { return actionBeforeStartUse_ != nullptr; }
    bool HasChangeQueueAction() const { return actionChangeQueue_ != nullptr; }
    // Runs the before-queue action on the agent and then calls onComplete (if given).
    void StartActionBeforeGoToQueue(ClientAgent& agent, std::function<void()> onComplete);
    void StartActionChangeQueue(ClientAgent& agent);

    // Called after each completed service.
    int AddProgressCompletedListener(std::function<void()> listener);
    void RemoveProgressCompletedListener(int token);

    // For spots built in code.
    void SetQueueLocator(platform::Transform* locator) {
        queueLocator_ = locator;
        laneRows_ = 0;
    }
    void SetActionBeforeGoToQueue(BehaviourAction* action) { actionBeforeGoToQueue_ = action; }
    void SetActionBeforeStartUse(BehaviourAction* action) { actionBeforeStartUse_ = action; }
    void SetActionChangeQueue(BehaviourAction* action) { actionChangeQueue_ = action; }
    void SetCheckCanUseCondition(Condition* condition) { checkCanUseCondition_ = condition; }
    void SetOnStartUseActions(std::vector<BehaviourAction*> actions) {
        onStartUseActions_ = std::move(actions);
    }
    void SetOnStopUseActions(std::vector<BehaviourAction*> actions) {
        onStopUseActions_ = std::move(actions);
    }

protected:
    void Update() override;

private:
    void StartProgress(ClientAgent& agent);
    // Rows of a long line side by side, found once the section has registered its spots.
    int LaneRows() const;
    static platform::Routine StartAfterAction(platform::Ref<ProgressableObjective> self,
                                              platform::Ref<BehaviourAction> action,
                                              ClientAgent* agent);

    BehaviourAction* actionBeforeGoToQueue_ = nullptr;
    BehaviourAction* actionBeforeStartUse_ = nullptr;
    BehaviourAction* actionChangeQueue_ = nullptr;
    Condition* checkCanUseCondition_ = nullptr;
    platform::Transform* queueLocator_ = nullptr;
    bool includeBusyAgent_ = true;
    std::vector<BehaviourAction*> onStartUseActions_;
    std::vector<BehaviourAction*> onStopUseActions_;

    std::vector<std::pair<int, std::function<void()>>> onProgressCompleted_;
    int nextListenerToken_ = 1;
    mutable Brimvale::Components::SectionBase* parentSection_ = nullptr;
    mutable bool atParkEntrance_ = false;
    mutable const Brimvale::Components::IUniteProgressableSection* uniteSection_ = nullptr;
    mutable const Brimvale::Components::ISeparateProgressableSection* separateSection_ = nullptr;
    mutable int laneRows_ = 0;  // 0 until found
    std::vector<ClientAgent*> clients_;
    int standIndex_ = 0;
    float progressValue_ = 0.0f;
    float progressMaxValue_ = 0.0f;
    ClientAgent* currentAgent_ = nullptr;
    bool isProgressing_ = false;
    bool isMarkedUnused_ = false;
    bool isInitialized_ = false;
};

}  // namespace Modules::Tessel
