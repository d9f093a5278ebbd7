#pragma once
// The guard's house. It opens at once when the guard is already owned as the level loads, or
// with a short scene when the guard is bought: once no view is open the camera frames the
// house (gestures locked), the doors open after 2 s, and 3 s later the guard sets out and the
// player gets the camera back.
//
// Content ("GuardBuilding"): "exMark" (id of the attention marker shown while the house is
// closed), "doorAnimation" (id of an object with an Animation holding "openGuardDoors").

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animation;
}

class GuardBuilding : public platform::Component {
public:
    static constexpr const char* openDoorsClip = "openGuardDoors";
    static constexpr float waitBeforeDoors = 2.0f;
    static constexpr float waitAfterDoors = 3.0f;

    void Configure(platform::FieldReader& fields) override;

    // Doors shown open at once, marker hidden.
    void SetAsOpened();
    // Stops a running opening and plays it from the start.
    void PlayBuyAnimation();

    bool IsOpened() const { return isOpened_; }
    bool IsOpening() const { return openingRoutine_.IsRunning(); }
    platform::GameObject* ExMark() const { return exMark_; }
    platform::Animation* DoorAnimation() const { return doorAnimation_; }

protected:
    void OnDisable() override;

private:
    static platform::Routine PlayOpening(platform::Ref<GuardBuilding> building);
    void SetPresentationHeld(bool held);

    platform::GameObject* exMark_ = nullptr;
    platform::Animation* doorAnimation_ = nullptr;
    platform::RoutineHandle openingRoutine_;
    bool isOpened_ = false;
    bool holdsPresentation_ = false;
};
