/*
 * Runs one service spot: a queue of clients and a timed service for one of them. SetCurrentAgent
 * claims the spot and StartProgress begins the timing, at once or after a configured action.
 * Update then advances the value until StopProgress frees the spot and notifies the listeners,
 * while ReleaseAgent frees it silently. The parent section decides how long a service takes, and
 * the queue methods turn arrival order into world positions.
 */
#include "agents/ProgressableObjective.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "agents/BehaviourAction.h"
#include "agents/ClientsSettings.h"
#include "agents/Condition.h"
#include "agents/ProgressableStateEvent.h"
#include "agents/QueueLayout.h"
#include "agents/SpecialBonusQueries.h"
#include "core/EventsController.h"
#include "data/ClientsData.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "sections/IProgressableSection.h"
#include "sections/ISeparateProgressableSection.h"
#include "sections/IUniteProgressableSection.h"
#include "sections/SectionBase.h"
#include "sections/SectionParkEntrance.h"
#include "sections/SectionsController.h"

namespace Modules::Tessel {

using Brimvale::EventsController;
using Brimvale::ProgressableStateEvent;
using Brimvale::Controllers::Gameplay::SectionsController;

namespace {

// The arguments are taken by value so that they live in the routine's frame across the wait.
// Without an action, or with one already destroyed, onComplete is still called.
platform::Routine RunThenCall(platform::Ref<BehaviourAction> action, ClientAgent* agent,
                              std::function<void()> onComplete) {
    if (BehaviourAction* step = action.Get()) {
        co_await step->GetActionEnumerator(*agent);
    }
    if (onComplete) {
        onComplete();
    }
}

}  // namespace

void ProgressableObjective::Configure(platform::FieldReader& fields) {
    fields.Reference("ActionBeforeGoToQueue", actionBeforeGoToQueue_);
    fields.Reference("ActionBeforeStartUse", actionBeforeStartUse_);
    fields.Reference("ActionChangeQueue", actionChangeQueue_);
    fields.Reference("CheckCanUseCondition", checkCanUseCondition_);
    fields.Reference("queueLocator", queueLocator_);
    fields.Field("includeBusyAgentToCalculateQueuePosition", includeBusyAgent_);
    fields.References("onStartUseActions", onStartUseActions_);
    fields.References("onStopUseActions", onStopUseActions_);
}

Brimvale::Components::SectionBase* ProgressableObjective::ParentSection() const {
    // The section and the three values derived from it are cached at the first success. Until a
    // section is found, each call searches again.
    if (parentSection_ == nullptr) {
        parentSection_ = gameObject().GetComponentInParent<Brimvale::Components::SectionBase>();
        atParkEntrance_ =
            dynamic_cast<Brimvale::Components::SectionParkEntrance*>(parentSection_) != nullptr;
        uniteSection_ =
            dynamic_cast<const Brimvale::Components::IUniteProgressableSection*>(parentSection_);
        separateSection_ =
            dynamic_cast<const Brimvale::Components::ISeparateProgressableSection*>(parentSection_);
    }
    return parentSection_;
}

const Brimvale::Components::IUniteProgressableSection* ProgressableObjective::ParentUniteSection()
    const {
    // Called for its side effect: it fills uniteSection_.
    ParentSection();
    return uniteSection_;
}

const Brimvale::Components::ISeparateProgressableSection*
ProgressableObjective::ParentSeparateSection() const {
    ParentSection();
    return separateSection_;
}

IQueueClient* ProgressableObjective::QueueClientAt(int index) const {
    return index >= 0 && index < ClientsCount() ? clients_[static_cast<size_t>(index)] : nullptr;
}

// ---- service -----------------------------------------------------------------------------

float ProgressableObjective::GetProgressMaxValue() const {
    // The unite interface is asked first, so it decides for a section that implements both. A
    // separate section has a time per stand, hence the index.
    if (const auto* unite = ParentUniteSection()) {
        return SectionsController::GetProcessingTime(unite);
    }
    if (const auto* separate = ParentSeparateSection()) {
        return SectionsController::GetProcessingTime(separate, standIndex_);
    }
    // Without either interface the service ends at the next Update, since a progress of 0 is
    // already at least -1.
    return -1;
}

float ProgressableObjective::GetProgressMaxValueWithFastProgressBonus() const {
    if (const auto* unite = ParentUniteSection()) {
        return SectionsController::GetProcessingTimeWithFastProgressBonus(unite);
    }
    // Fast progress never reaches the park entrance.
    return GetProgressMaxValue();
}

void ProgressableObjective::UpdateProcessingTime() {
    // Leaves the progress alone: a service 4 seconds in whose time drops from 10 to 6 has 2 left,
    // and one that drops to 3 ends at the next Update.
    progressMaxValue_ = GetProgressMaxValue();
}

void ProgressableObjective::SetCurrentAgent(ClientAgent& agent) {
    // Claims the spot before the action runs. isProgressing_ stays false until StartProgress, so
    // the time spent on the action does not count as service.
    currentAgent_ = &agent;
    if (actionBeforeStartUse_ != nullptr) {
        agent.StartRoutine(StartAfterAction(this, actionBeforeStartUse_, &agent));
    } else {
        StartProgress(agent);
    }
}

// The routine runs on the agent and can outlast the spot, which is why the spot and the action
// come as weak references.
platform::Routine ProgressableObjective::StartAfterAction(platform::Ref<ProgressableObjective> self,
                                                          platform::Ref<BehaviourAction> action,
                                                          ClientAgent* agent) {
    if (BehaviourAction* step = action.Get()) {
        co_await step->GetActionEnumerator(*agent);
    }
    // The spot may have been freed meanwhile (its client left the game).
    if (ProgressableObjective* spot = self.Get();
        spot != nullptr && spot->currentAgent_ == agent && !spot->isProgressing_) {
        // If the same client was released and assigned again meanwhile, two of these routines may
        // be waiting. The first to finish starts the service and the other finds it already in
        // progress.
        spot->StartProgress(*agent);
    }
}

void ProgressableObjective::StartProgress(ClientAgent& agent) {
    // The state is complete before the event goes out, so a listener sees a running service with
    // zero progress.
    isProgressing_ = true;
    progressMaxValue_ = GetProgressMaxValue();
    progressValue_ = 0;
    EventsController::TriggerEvent(ProgressableStateEvent::Started, &agent);
    BehaviourAction::StartActions(agent, onStartUseActions_);
}

void ProgressableObjective::StopProgress(ClientAgent* agent) {
    // A free spot has nothing to complete, so a repeated call sends no second event.
    if (currentAgent_ == nullptr) {
        return;
    }
    // Freed before the event, the actions and the listeners, so they see a free spot and can
    // assign the next client. The agent parameter is a copy of the pointer and survives the reset.
    currentAgent_ = nullptr;
    isProgressing_ = false;
    EventsController::TriggerEvent(ProgressableStateEvent::Completed, agent);
    if (agent != nullptr) {
        BehaviourAction::StartActions(*agent, onStopUseActions_);
    }
    // A listener may unsubscribe itself while being called.
    const auto listeners = onProgressCompleted_;
    // A listener added during this loop is not in the copy and waits for the next completion.
    for (const auto& [token, listener] : listeners) {
        listener();
    }
}

// Abandons the service: no Completed event, stop-use actions or listeners. If the spot is serving
// another client, that service goes on and this one just leaves the queue.
void ProgressableObjective::ReleaseAgent(ClientAgent& agent) {
    RemoveClient(agent);
    if (currentAgent_ == &agent) {
        currentAgent_ = nullptr;
        isProgressing_ = false;
    }
}

void ProgressableObjective::Update() {
    if (!isProgressing_) {
        return;
    }
    // Tested before the step is added, so completion comes one frame after the value is reached.
    // With a maximum of 1 and steps of 0.5, the second Update reaches 1 and the third ends the
    // service.
    if (progressValue_ >= progressMaxValue_) {
        StopProgress(currentAgent_);
        // A listener may have started the next client just now; returning keeps this frame's step
        // from being added to its progress.
        return;
    }
    const float step = engine().time().deltaTime;
    // Makes sure that atParkEntrance_ has been determined before it is read.
    ParentSection();
    if (atParkEntrance_) {
        if (Brimvale::SpecialBonusQueries::IsInstantEntryActive()) {
            StopProgress(currentAgent_);
        } else {
            progressValue_ += step;
        }
    } else if (Brimvale::SpecialBonusQueries::IsFastProgressActive()) {
        // The bonus scales the step and leaves the maximum alone: at a multiplier of 2, a frame of
        // 0.02 seconds adds 0.04. It can therefore begin or end in the middle of a service.
        progressValue_ += step * Brimvale::SpecialBonusQueries::CachedFastProgressMultiplier();
    } else {
        progressValue_ += step;
    }
}

// ---- queue -------------------------------------------------------------------------------

void ProgressableObjective::AddClient(ClientAgent& agent) {
    if (!ContainsClientAgent(agent)) {
        // The list does not own its clients, so one must be removed before it is destroyed. The
        // order of joining matters, as it settles ties in arrival time.
        clients_.push_back(&agent);
    }
}

void ProgressableObjective::RemoveClient(const ClientAgent& agent) {
    const auto found = std::find(clients_.begin(), clients_.end(), &agent);
    if (found != clients_.end()) {
        // erase keeps the others in their order of joining, which swapping with the last entry
        // would not.
        clients_.erase(found);
    }
}

bool ProgressableObjective::ContainsClientAgent(const ClientAgent& agent) const {
    return std::find(clients_.begin(), clients_.end(), &agent) != clients_.end();
}

int ProgressableObjective::GetQueueIndexByArrivalTimeAndDistance(const ClientAgent& agent) const {
    // The rank a stable sort by arrival time would give, counted without sorting.
    const ClientAgent* excluded = includeBusyAgent_ ? nullptr : currentAgent_;
    int candidates = 0;
    int position = -1;
    for (size_t i = 0; i < clients_.size(); ++i) {
        // The client being served takes no place in the queue unless includeBusyAgent_ is set.
        // With excluded null, nothing is skipped.
        if (clients_[i] == excluded) {
            continue;
        }
        if (clients_[i] == &agent) {
            position = static_cast<int>(i);
        }
        ++candidates;
    }
    // An agent that is not in the list, or is itself the excluded one, gets the place behind the
    // others.
    if (position < 0) {
        return candidates;
    }
    const float arrival = agent.QueueTimeArrival();
    int rank = 0;
    for (size_t i = 0; i < clients_.size(); ++i) {
        const ClientAgent* other = clients_[i];
        if (other == excluded || other == &agent) {
            continue;
        }
        const float otherArrival = other->QueueTimeArrival();
        // Equal arrivals fall back to the order of joining. With arrivals 5, 3 and 5, the first
        // client has rank 1, the second 0 and the third 2, because the first joined before it.
        if (otherArrival < arrival || (otherArrival == arrival && static_cast<int>(i) < position)) {
            ++rank;
        }
    }
    return rank;
}

glm::vec3 ProgressableObjective::GetQueuePosition(int agentIndex) const {
    const Brimvale::Data::ClientsData& settings = Brimvale::ClientsSettings();
    const QueueLayout layout{settings.clientsInQueueRow, settings.clientsQueueSpacing, LaneRows()};
    // Places are laid out in the locator's local space, so moving or turning the locator carries
    // the whole queue along.
    return QueueLocator().TransformPoint(layout.LocalPlace(agentIndex));
}

int ProgressableObjective::LaneRows() const {
    // Zero means not worked out yet. The early return below leaves it so, and the next call tries
    // again.
    if (laneRows_ > 0) {
        return laneRows_;
    }
    const auto* section =
        dynamic_cast<const Brimvale::Components::IProgressableSection*>(ParentSection());
    if (section == nullptr || section->ProgressableObjectives().empty()) {
        return QueueLayout::kDefaultLaneRows;  // not registered yet: ask again later
    }
    // The lane reaches to the next line on the right; the last stand of a row takes the width
    // of the one beside it on the left. Spots not level with this line do not count.
    const Brimvale::Data::ClientsData& settings = Brimvale::ClientsSettings();
    // How far along z another spot may lie and still count as level: the breadth of one queue row,
    // but at least 1. A spacing of 0.8 with 3 clients per row gives 2.4.
    const float beside = std::max(
        1.0f, settings.clientsQueueSpacing * static_cast<float>(settings.clientsInQueueRow));
    constexpr float kSamePlace = 0.01f;
    float right = std::numeric_limits<float>::infinity();
    float nearest = right;
    for (const Modules::Tessel::IProgressableObjective* other : section->ProgressableObjectives()) {
        const auto* spot = dynamic_cast<const ProgressableObjective*>(other);
        if (spot == nullptr || spot == this) {
            continue;
        }
        // In this line's own frame x is the sideways offset and z the offset along the queue,
        // whatever way the stand faces in the world.
        const glm::vec3 at = QueueLocator().InverseTransformPoint(spot->QueueLocator().position());
        // A spot at nearly the same x would give a lane of almost no width, so it is left out as
        // well.
        if (std::abs(at.z) > beside || std::abs(at.x) < kSamePlace) {
            continue;
        }
        nearest = std::min(nearest, std::abs(at.x));
        if (at.x > 0.0f) {
            right = std::min(right, at.x);
        }
    }
    // With neighbours at x -3 and 5 the width is 5, the distance to the right. With just the one
    // at -3 it is 3, and with none it stays infinite.
    const float width = std::isfinite(right) ? right : nearest;
    // The default chosen here is stored too, because the section's spots are known by now and a
    // lone spot has no neighbour to measure.
    laneRows_ =
        std::isfinite(width) ? QueueLayout::LaneRowsFor(width) : QueueLayout::kDefaultLaneRows;
    return laneRows_;
}

platform::Transform& ProgressableObjective::QueueLocator() const {
    return queueLocator_ != nullptr ? *queueLocator_ : transform();
}

// ---- configured actions ------------------------------------------------------------------

bool ProgressableObjective::CanUse() const {
    // A spot without a configured condition can be used at any time.
    return checkCanUseCondition_ == nullptr || checkCanUseCondition_->IsTrue();
}

void ProgressableObjective::StartActionBeforeGoToQueue(ClientAgent& agent,
                                                       std::function<void()> onComplete) {
    agent.StartRoutine(RunThenCall(actionBeforeGoToQueue_, &agent, std::move(onComplete)));
}

void ProgressableObjective::StartActionChangeQueue(ClientAgent& agent) {
    BehaviourAction::StartAction(agent, actionChangeQueue_);
}

int ProgressableObjective::AddProgressCompletedListener(std::function<void()> listener) {
    // std::function objects cannot be compared with each other, so a listener is identified by its
    // token. The counter just goes up, which keeps a removed listener's token from being handed
    // out again.
    const int token = nextListenerToken_++;
    onProgressCompleted_.emplace_back(token, std::move(listener));
    return token;
}

void ProgressableObjective::RemoveProgressCompletedListener(int token) {
    // A token that is no longer in the list matches nothing, so removing twice does no harm.
    std::erase_if(onProgressCompleted_,
                  [token](const auto& entry) { return entry.first == token; });
}

}  // namespace Modules::Tessel
