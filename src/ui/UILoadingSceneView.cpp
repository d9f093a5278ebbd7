/*
 * Waits for the save data event, then plays a fixed sequence that moves the bar in three steps and
 * finally requests the set-up scene. The progress shown comes from the clock and random numbers,
 * not from measured loading work.
 */
#include "ui/UILoadingSceneView.h"

#include "core/EventsController.h"
#include "core/SaveControllerEvent.h"
#include "core/UILoadingSceneViewEvent.h"
#include "platform/random/Random.h"
#include "platform/scene/FieldReader.h"
#include "platform/ui/Image.h"

namespace Brimvale::UI {

using Controllers::Project::SaveControllerEvent;

void UILoadingSceneView::Configure(platform::FieldReader& fields) {
    fields.Reference("progressBar", progressImage_);
}

// The value is kept even without an image, so progressBar() stays right when content gives no
// "progressBar".
void UILoadingSceneView::SetProgress(float value) {
    progressBar_ = value;
    if (progressImage_ != nullptr) {
        progressImage_->SetFillAmount(value);
    }
}

void UILoadingSceneView::OnEnable() {
    EventsController::RegisterListener(SaveControllerEvent::GameDataLoaded, this,
                                       &UILoadingSceneView::OnGameDataLoaded);
}

void UILoadingSceneView::OnDisable() {
    EventsController::UnregisterListener(SaveControllerEvent::GameDataLoaded, this,
                                         &UILoadingSceneView::OnGameDataLoaded);
}

void UILoadingSceneView::OnGameDataLoaded() {
    // A second load event during the sequence is ignored; otherwise the bar would jump back and
    // the scene would be requested twice.
    if (!sequence_.IsRunning()) {
        sequence_ = StartRoutine(LoadingSequence());
    }
}

// The bar shows 0.15 at once, 0.40 to 0.60 after half a second and 0.85 to 0.95 after one second.
// The request follows at about 1.5 seconds, so the bar is never set to 1.
platform::Routine UILoadingSceneView::LoadingSequence() {
    platform::Random& random = platform::Random::Shared();
    SetProgress(0.15f);
    co_await platform::WaitForSeconds(0.5);
    SetProgress(random.Range(0.40f, 0.60f));
    co_await platform::WaitForSeconds(0.5);
    SetProgress(random.Range(0.85f, 0.95f));
    co_await platform::WaitForSeconds(0.5);
    EventsController::TriggerEvent(UILoadingSceneViewEvent::RequestLoadSetupScene);
}

}  // namespace Brimvale::UI
