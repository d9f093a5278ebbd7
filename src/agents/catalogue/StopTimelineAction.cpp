/*
 * Stops a timeline director from a short routine that keeps its own reference to it.
 */
#include "agents/catalogue/StopTimelineAction.h"

#include "platform/anim/PlayableDirector.h"
#include "platform/scene/FieldReader.h"

namespace Modules::Tessel::Actions {

namespace {

// A missing or destroyed director is no error: the stop is skipped and the frame still passes.
platform::Routine Run(platform::Ref<platform::PlayableDirector> director) {
    if (director) {
        director->Stop();
    }
    co_await platform::NextFrame();
}

}  // namespace

void StopTimelineAction::Configure(platform::FieldReader& fields) {
    fields.Reference("timelineDirector", timelineDirector_);
}

platform::Routine StopTimelineAction::GetActionEnumerator(ClientAgent& /*agent*/) {
    return Run(timelineDirector_);
}

}  // namespace Modules::Tessel::Actions
