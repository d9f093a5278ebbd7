/*
 * Passes view requests by type name to the CanvasController; without one, opening does nothing and
 * the existence check answers false.
 */
#include "ui/hud/OpenView.h"

#include "ui/views/CanvasController.h"

namespace Brimvale::UI {

using Controllers::Project::CanvasController;

void OpenView(std::string_view typeName) {
    if (CanvasController* views = CanvasController::Instance()) {
        views->ChangeViewTo(typeName);
    }
}

bool ViewExists(std::string_view typeName) {
    const CanvasController* views = CanvasController::Instance();
    return views != nullptr && views->GetView(typeName) != nullptr;
}

}  // namespace Brimvale::UI
