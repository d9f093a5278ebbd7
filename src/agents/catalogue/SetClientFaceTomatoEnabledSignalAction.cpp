/*
 * Routes two timeline signals into one setter that shows or hides the tomato on the client a spot
 * is serving. The client is looked up afresh for each signal.
 */
#include "agents/catalogue/SetClientFaceTomatoEnabledSignalAction.h"

#include "agents/ProgressableObjective.h"
#include "agents/catalogue/SignalNames.h"
#include "platform/scene/FieldReader.h"

void SetClientFaceTomatoEnabledSignalAction::Configure(platform::FieldReader& fields) {
    fields.Reference("progressableObjective", progressableObjective_);
}

void SetClientFaceTomatoEnabledSignalAction::OnSignal(std::string_view signal) {
    if (signal == "SetTomatoEnabled") {
        SetTomatoEnabled();
    } else if (signal == "SetTomatoDisabled") {
        SetTomatoDisabled();
    } else {
        SignalNames::WarnUnknown(*this, "SetClientFaceTomatoEnabledSignalAction", signal);
    }
}

void SetClientFaceTomatoEnabledSignalAction::SetTomato(bool enabled) {
    if (progressableObjective_ == nullptr) {
        return;
    }
    // A current client is enough here; whether the spot is progressing is not asked, so a signal
    // also works outside the service while the client is still there.
    if (ClientAgent* client = progressableObjective_->CurrentAgent()) {
        client->SetFaceTomatoEnabled(enabled);
    }
}
