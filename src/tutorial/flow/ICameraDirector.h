#pragma once
// What flow actions and views ask of the game camera, which sits above them: the camera
// controller implements it. Without one, camera moves, shakes and switching the scene's
// rendering do nothing.

namespace platform {
class Transform;
}

namespace TesselModules::FlowActions {

class ICameraDirector {
public:
    // Animates the camera once to frame `target` over `seconds` (no follow afterwards).
    virtual void DoMoveCameraOneTime(platform::Transform* target, float seconds) = 0;
    virtual void ShakeCamera() = 0;
    // Whether the 3D scene is drawn (off while a full-screen view covers it).
    virtual void SetMainCameraRendering(bool enabled) = 0;

protected:
    ~ICameraDirector() = default;
};

}  // namespace TesselModules::FlowActions
