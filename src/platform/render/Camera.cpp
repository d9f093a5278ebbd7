/*
 * Converts between world space and the pixels of the Screen through an orthographic
 * view-projection matrix, computed afresh on each call from the transform, the settings and the
 * screen size. Enabling adds the camera to the engine's RenderWorld and disabling removes it;
 * main() looks the camera up there.
 */
#include "platform/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "platform/display/Screen.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace platform {

// A non-finite size leaves the old one in place, while zero or a negative size becomes 0.01.
void Camera::SetOrthographicSize(float size) {
    orthographicSize_ = std::isfinite(size) ? std::max(size, 0.01f) : orthographicSize_;
}

// Both planes change together or not at all. A negative near plane is allowed and takes in what
// lies behind the camera's position.
void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    if (std::isfinite(nearPlane) && std::isfinite(farPlane) && farPlane > nearPlane) {
        near_ = nearPlane;
        far_ = farPlane;
    }
}

float Camera::aspect() const {
    return engine().Facility<Screen>().aspect();
}

glm::vec2 Camera::screenSize() const {
    const Screen& screen = engine().Facility<Screen>();
    return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

glm::mat4 Camera::viewMatrix() const {
    // The inverse of the camera's pose without its scale: a scaled rig must not zoom.
    const Transform& pose = transform();
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), pose.position()) * glm::mat4_cast(pose.rotation());
    return glm::inverse(world);
}

// Size 16 at aspect 1.5 gives half extents of 24 by 16. Depth maps to -1..1, which the near and
// far points in platform::ScreenPointToRay rely on.
glm::mat4 Camera::projectionMatrix() const {
    const float halfHeight = orthographicSize_;
    const float halfWidth = orthographicSize_ * aspect();
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, near_, far_);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec2 size = screenSize();
    const glm::vec4 clip = viewProjectionMatrix() * glm::vec4(world, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // Taken along the forward axis, so z is in world units rather than clip depth, and negative
    // behind the camera.
    const float depth = glm::dot(world - transform().position(), transform().forward());
    // y is flipped because clip space points up and pixels run down: on 1920 by 1080, ndc (0, 0.5)
    // lands at (960, 270).
    return {(ndc.x + 1.0f) * 0.5f * size.x, (1.0f - ndc.y) * 0.5f * size.y, depth};
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    const glm::vec2 size = screenSize();
    // The free function counts y from the bottom, so at height 1080 a point 50 from the top is
    // passed as 1030.
    return platform::ScreenPointToRay(viewProjectionMatrix(),
                                      {screenPoint.x, size.y - screenPoint.y}, size);
}

// Gives nullptr when there is no current engine or it has no RenderWorld yet.
Camera* Camera::main() {
    Engine* engine = Engine::Current();
    RenderWorld* world = engine != nullptr ? engine->FindFacility<RenderWorld>() : nullptr;
    return world != nullptr ? world->MainCamera() : nullptr;
}

void Camera::Configure(FieldReader& fields) {
    float size = orthographicSize_;
    float nearPlane = near_;
    float farPlane = far_;
    fields.Field("orthographicSize", size);
    fields.Field("nearClipPlane", nearPlane);
    fields.Field("farClipPlane", farPlane);
    fields.Field("main", main_);
    if (!std::isfinite(size) || size <= 0.0f) {
        fields.Fail("orthographicSize", "must be a number above 0");
    }
    if (!std::isfinite(nearPlane) || !std::isfinite(farPlane) || farPlane <= nearPlane) {
        fields.Fail("farClipPlane", "must be beyond nearClipPlane");
    }
    orthographicSize_ = size;
    near_ = nearPlane;
    far_ = farPlane;
}

void Camera::OnEnable() {
    engine().Facility<RenderWorld>().AddCamera(*this);
}

void Camera::OnDisable() {
    if (RenderWorld* world = engine().FindFacility<RenderWorld>()) {
        world->RemoveCamera(*this);
    }
}

}  // namespace platform
