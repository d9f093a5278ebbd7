/*
 * Plays the sequencer named in the fields when the loading event arrives. The view listens from
 * Awake to OnDestroy, not just while enabled, and backToGame_ lets only the first event through.
 */
#include "ui/views/FadeScreenView.h"

#include "core/EventsController.h"
#include "core/SceneEvent.h"
#include "platform/scene/FieldReader.h"
#include "tutorial/flow/FlowActionsSequencer.h"

namespace Brimvale::UI {

void FadeScreenView::Configure(platform::FieldReader& fields) {
    BaseView::Configure(fields);
    fields.Reference("sequencer", sequencer_);
}

void FadeScreenView::Awake() {
    BaseView::Awake();
    EventsController::RegisterListener(SceneEvent::PostEverythingLoaded, this,
                                       &FadeScreenView::OnPostEverythingLoaded);
}

void FadeScreenView::OnDestroy() {
    EventsController::UnregisterListener(SceneEvent::PostEverythingLoaded, this,
                                         &FadeScreenView::OnPostEverythingLoaded);
}

void FadeScreenView::OnPostEverythingLoaded() {
    if (!backToGame_) {
        return;
    }
    if (sequencer_ != nullptr) {
        sequencer_->Play();
    }
    // Cleared even without a sequencer, so backToGame() tells that the event has come, not that a
    // fade was played.
    backToGame_ = false;
}

}  // namespace Brimvale::UI
