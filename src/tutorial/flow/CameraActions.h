#pragma once
// Camera moves and shakes, and the guard's walk to a random patrol point.
//
//   {"type": "DoMoveCameraOneTime", "target": "officeLocator", "duration": 0.5}
//   {"type": "DoShakeCamera"}
//   {"type": "GuardSetDestinationToRandomWaypointAction", "guardAgent": "guard"}

#include "tutorial/flow/BaseFlowAction.h"

class GuardAgent;

namespace platform {
class Transform;
}

namespace TesselModules::FlowActions {

class DoMoveCameraOneTime final : public BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

private:
    platform::Transform* target_ = nullptr;
    float duration_ = 0.5f;
};

class DoShakeCamera final : public BaseFlowAction {
public:
    platform::Routine GetActionEnumerator() override;
};

// Sends the guard to a random waypoint of the guard controller and waits until it is there.
class GuardSetDestinationToRandomWaypointAction final : public BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

private:
    GuardAgent* guardAgent_ = nullptr;
};

}  // namespace TesselModules::FlowActions
