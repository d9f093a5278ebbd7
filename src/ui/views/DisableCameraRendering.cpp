/*
 * Passes camera rendering off and on to the camera director from the service locator; without a
 * director both calls do nothing, and no count of nested calls is kept here.
 */
#include "ui/views/DisableCameraRendering.h"

#include "core/ServiceLocator.h"
#include "tutorial/flow/ICameraDirector.h"

namespace Brimvale::UI {

using TesselModules::FlowActions::ICameraDirector;

void DisableCameraRendering::DisableCamera() {
    if (ICameraDirector* camera = ServiceLocator<ICameraDirector>::Instance()) {
        camera->SetMainCameraRendering(false);
    }
}

void DisableCameraRendering::EnableCamera() {
    if (ICameraDirector* camera = ServiceLocator<ICameraDirector>::Instance()) {
        camera->SetMainCameraRendering(true);
    }
}

}  // namespace Brimvale::UI
