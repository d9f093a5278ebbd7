/*
 * Tests a renderer's world bounds against the frustum built from the camera's view-projection
 * matrix, with a null or inactive camera counted as seeing nothing.
 */
#include "ui/camera/CameraUtil.h"

#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Renderer.h"

namespace Brimvale::Utils {

bool CameraUtil::IsObjectVisible(const platform::Camera* camera,
                                 const platform::Renderer& renderer) {
    if (camera == nullptr || !camera->isActiveAndEnabled()) {
        return false;
    }
    return platform::Frustum(camera->viewProjectionMatrix()).Intersects(renderer.WorldBounds());
}

}  // namespace Brimvale::Utils
