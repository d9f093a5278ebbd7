#pragma once
// What the guard house's opening asks of the views, the camera and the tap input, which all sit
// above the agents. The presentation layer answers through a scene component implementing
// IGuardPresentation; until one exists no view counts as open and the camera and gestures are
// left alone.

namespace platform {
class Transform;
}

namespace Brimvale {

class IGuardPresentation {
public:
    virtual ~IGuardPresentation() = default;
    virtual bool IsAnyViewActive() const = 0;
    // Locks or unlocks the camera's and the tap input's gestures.
    virtual void SetGesturesLocked(bool locked) = 0;
    // What the camera frames; none hands it back to the player.
    virtual void SetCameraTarget(platform::Transform* target) = 0;
};

struct GuardPresentation {
    static bool IsAnyViewActive();
    static void SetGesturesLocked(bool locked);
    static void SetCameraTarget(platform::Transform* target);
};

}  // namespace Brimvale
