/*
 * Runs extra actions on a client whose spot was replaced during its service. Continue records the
 * old spot and its client, subscribes to the spot's completion and starts the first list of
 * actions; completion starts the second list and ends the subscription.
 */
#include "agents/NewModelExtraActions.h"

#include "agents/BehaviourAction.h"
#include "agents/ClientAgent.h"
#include "agents/ProgressableObjective.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel {

void NewModelExtraActions::Configure(platform::FieldReader& fields) {
    fields.References("onChangeModelExtraActions", onChangeModelExtraActions_);
    fields.References("onStopUseExtraActions", onStopUseExtraActions_);
}

void NewModelExtraActions::Continue(ProgressableObjective* processingObjective) {
    if (processingObjective == nullptr) {
        return;
    }
    // Drops an earlier hand-over first, or its listener would stay on the previous spot and fire
    // for the wrong service.
    Unsubscribe();
    processingObjective_ = processingObjective;
    // Kept here because StopProgress clears the spot's current agent before it calls its
    // listeners.
    agent_ = processingObjective->CurrentAgent();
    listenerToken_ =
        processingObjective->AddProgressCompletedListener([this] { OnProgressCompleted(); });
    if (ClientAgent* agent = agent_.Get()) {
        BehaviourAction::StartActions(*agent, onChangeModelExtraActions_);
    }
}

void NewModelExtraActions::OnProgressCompleted() {
    if (ClientAgent* agent = agent_.Get()) {
        BehaviourAction::StartActions(*agent, onStopUseExtraActions_);
    }
    Unsubscribe();
}

void NewModelExtraActions::Unsubscribe() {
    // The spot may already be destroyed, and its listener list with it; then just the local state
    // is reset.
    if (ProgressableObjective* objective = processingObjective_.Get();
        objective != nullptr && listenerToken_ != 0) {
        objective->RemoveProgressCompletedListener(listenerToken_);
    }
    listenerToken_ = 0;
    processingObjective_.Reset();
}

void NewModelExtraActions::OnDestroy() {
    // The listener captures this, so it must not stay on a spot that outlives the component.
    Unsubscribe();
}

}  // namespace Modules::Tessel
