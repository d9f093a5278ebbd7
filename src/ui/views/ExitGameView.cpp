/*
 * Answers the back button while the component is enabled, and the two buttons of the question,
 * which the constructor binds by name. Both buttons hide the view; Yes then quits the engine.
 */
#include "ui/views/ExitGameView.h"

#include "core/EventsController.h"
#include "platform/time/Engine.h"
#include "ui/InputControllerEvents.h"
#include "ui/views/CanvasController.h"

namespace Brimvale::UI {

using Controllers::InputControllerEventType;
using Controllers::Project::CanvasController;

ExitGameView::ExitGameView() {
    AddCall("OnButtonYes", &ExitGameView::OnButtonYes);
    AddCall("OnButtonNo", &ExitGameView::OnButtonNo);
}

// Listening is tied to being enabled, so the object must stay enabled while the view is hidden:
// this listener is what opens it.
void ExitGameView::OnEnable() {
    EventsController::RegisterListener(InputControllerEventType::ButtonEscape, this,
                                       &ExitGameView::OnButtonEscape);
}

void ExitGameView::OnDisable() {
    EventsController::UnregisterListener(InputControllerEventType::ButtonEscape, this,
                                         &ExitGameView::OnButtonEscape);
}

void ExitGameView::OnButtonEscape() {
    CanvasController* views = CanvasController::Instance();
    if (views == nullptr) {
        return;
    }
    // One press does one thing: after closing a view it returns, so the question does not come up
    // in the same press.
    if (views->IsAnyViewActive()) {
        views->HideLastVisibleView();
        return;
    }
    if (!IsVisible()) {
        views->ChangeViewTo<ExitGameView>();
    }
}

void ExitGameView::OnButtonYes() {
    Hide(true);
    // Quitting saves: the save store writes the document when the application quits.
    engine().Quit();
}

void ExitGameView::OnButtonNo() {
    Hide(true);
}

}  // namespace Brimvale::UI
