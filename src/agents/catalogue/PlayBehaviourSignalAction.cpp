/*
 * Turns a timeline signal into a behaviour action on whichever client the spot is serving. The
 * client is looked up when the signal arrives and is not stored, so each signal acts on the
 * current one.
 */
#include "agents/catalogue/PlayBehaviourSignalAction.h"

#include "agents/BehaviourAction.h"
#include "agents/ProgressableObjective.h"
#include "agents/catalogue/SignalNames.h"
#include "platform/scene/FieldReader.h"

void PlayBehaviourSignalAction::Configure(platform::FieldReader& fields) {
    fields.Reference("progressableObjective", progressableObjective_);
    fields.Reference("behaviourAction", behaviourAction_);
}

void PlayBehaviourSignalAction::OnSignal(std::string_view signal) {
    if (signal == "Play") {
        Play();
    } else {
        SignalNames::WarnUnknown(*this, "PlayBehaviourSignalAction", signal);
    }
}

void PlayBehaviourSignalAction::Play() {
    // This comes before the client lookup: a spot that is not progressing starts nothing, even if
    // it still has a client.
    if (progressableObjective_ == nullptr || !progressableObjective_->IsProgressing()) {
        return;
    }
    if (ClientAgent* client = progressableObjective_->CurrentAgent()) {
        Modules::Tessel::BehaviourAction::StartAction(*client, behaviourAction_);
    }
}
