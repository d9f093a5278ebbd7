/*
 * Flow actions that move or shake the camera and send a guard walking. The camera is reached
 * through the ICameraDirector service and the waypoint through the GuardController, both looked up
 * when the routine runs. If either is missing, the action does nothing but wait its one frame.
 */
#include "tutorial/flow/CameraActions.h"

#include "agents/NavigationUtil.h"
#include "agents/guards/GuardAgent.h"
#include "agents/guards/GuardController.h"
#include "core/ServiceLocator.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/Transform.h"
#include "tutorial/flow/ICameraDirector.h"

namespace TesselModules::FlowActions {

void DoMoveCameraOneTime::Configure(platform::FieldReader& fields) {
    fields.Reference("target", target_);
    fields.Field("duration", duration_);
}

platform::Routine DoMoveCameraOneTime::GetActionEnumerator() {
    if (ICameraDirector* camera = Brimvale::ServiceLocator<ICameraDirector>::Instance();
        camera != nullptr && target_ != nullptr) {
        // The routine does not wait for the duration: it passes it to the director and ends a
        // frame later. A sequence that needs the move finished must wait separately.
        camera->DoMoveCameraOneTime(target_, duration_);
    }
    co_await platform::NextFrame();
}

platform::Routine DoShakeCamera::GetActionEnumerator() {
    if (ICameraDirector* camera = Brimvale::ServiceLocator<ICameraDirector>::Instance()) {
        camera->ShakeCamera();
    }
    co_await platform::NextFrame();
}

void GuardSetDestinationToRandomWaypointAction::Configure(platform::FieldReader& fields) {
    fields.Reference("guardAgent", guardAgent_);
}

platform::Routine GuardSetDestinationToRandomWaypointAction::GetActionEnumerator() {
    using Brimvale::Controllers::Gameplay::GuardController;
    GuardController* controller = GuardController::Instance();
    // A missing controller becomes a null waypoint, so the single check below covers both cases.
    const platform::Transform* waypoint =
        controller != nullptr ? controller->GetRandomWaypoint() : nullptr;
    if (guardAgent_ != nullptr && waypoint != nullptr) {
        // Unlike the camera actions, this one waits for the walk. The waypoint's position is read
        // once, as the walk begins.
        co_await NavigationUtil::WaitForCompletePath(guardAgent_->NavigationAgent(),
                                                     waypoint->position());
    }
    co_await platform::NextFrame();
}

}  // namespace TesselModules::FlowActions
