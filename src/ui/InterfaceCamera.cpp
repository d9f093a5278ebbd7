/*
 * Joins the engine's frame loop for as long as the object lives and copies the main camera's
 * matrices to the interface system on each tick.
 */
#include "ui/InterfaceCamera.h"

#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

namespace Brimvale::UI {

InterfaceCamera::InterfaceCamera(platform::Engine& engine) : engine_(engine) {
    engine_.AddSystem(platform::FramePhase::AfterRoutines, *this);
}

InterfaceCamera::~InterfaceCamera() {
    // The engine was given a reference to this object, so it has to leave before it is gone.
    engine_.RemoveSystem(*this);
}

void InterfaceCamera::Tick(const platform::FrameTime&) {
    const platform::Camera* camera = platform::Camera::main();
    platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(engine_);
    if (camera != nullptr && ui != nullptr) {
        ui->SetCamera(camera->viewMatrix(), camera->projectionMatrix());
    }
}

}  // namespace Brimvale::UI
