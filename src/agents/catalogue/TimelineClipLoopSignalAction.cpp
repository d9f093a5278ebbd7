/*
 * Maps the signal name RewindClip, compared exactly, to a jump of the director's playhead, and
 * passes other names to SignalNames::WarnUnknown.
 */
#include "agents/catalogue/TimelineClipLoopSignalAction.h"

#include "agents/catalogue/SignalNames.h"
#include "platform/anim/PlayableDirector.h"
#include "platform/scene/FieldReader.h"

void TimelineClipLoopSignalAction::Configure(platform::FieldReader& fields) {
    fields.Reference("director", director_);
    fields.Field("time", time_);
}

void TimelineClipLoopSignalAction::OnSignal(std::string_view signal) {
    if (signal == "RewindClip") {
        RewindClip();
    } else {
        SignalNames::WarnUnknown(*this, "TimelineClipLoopSignalAction", signal);
    }
}

void TimelineClipLoopSignalAction::RewindClip() {
    // Without a director the signal still counts as known, so nothing happens and nothing is
    // logged.
    if (director_ != nullptr) {
        director_->SetTime(time_);
    }
}
