#pragma once
// Whether something is in the camera's view.

namespace platform {
class Camera;
class Renderer;
}  // namespace platform

namespace Brimvale::Utils {

struct CameraUtil {
    // False when the camera is switched off; otherwise whether the renderer's bounding box
    // meets the camera's view.
    static bool IsObjectVisible(const platform::Camera* camera, const platform::Renderer& renderer);
};

}  // namespace Brimvale::Utils
