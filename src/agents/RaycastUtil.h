#pragma once
// Ray and plane helpers for the camera and for picking. Screen points are pixels of the screen
// with the origin at the top left, as pointer events carry them. Rays have no length limit.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Plane.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

class RaycastUtil {
public:
    // The ground, y = 0, facing up; and the plane y = 10, facing down.
    static inline const platform::Plane groundPlane{{0.0f, 1.0f, 0.0f}, 0.0f};
    static inline const platform::Plane topPlane{{0.0f, -1.0f, 0.0f}, 10.0f};

    static std::optional<platform::RaycastHit> GetRaycastHit(const glm::vec3& origin,
                                                             const glm::vec3& direction,
                                                             platform::LayerMask mask);
    static std::vector<platform::RaycastHit> GetRaycastHitAll(const glm::vec3& origin,
                                                              const glm::vec3& direction,
                                                              platform::LayerMask mask);
    static std::optional<platform::RaycastHit> GetRaycastHitFromLinecast(const glm::vec3& start,
                                                                         const glm::vec3& end,
                                                                         platform::LayerMask mask);

    static std::optional<platform::RaycastHit> GetCameraRaycastHit(const platform::Camera& camera,
                                                                   glm::vec2 screenPoint,
                                                                   platform::LayerMask mask);
    static std::vector<platform::RaycastHit> GetCameraRaycastHitAll(const platform::Camera& camera,
                                                                    glm::vec2 screenPoint,
                                                                    platform::LayerMask mask);
    // The point of the first hit; the origin when nothing is hit (callers take it as a point).
    static glm::vec3 GetCameraRaycastHitPoint(const platform::Camera& camera, glm::vec2 screenPoint,
                                              platform::LayerMask mask);
    static std::optional<platform::RaycastHit> GetTwoVectorsCenterHit(
        const platform::Camera& camera, glm::vec2 first, glm::vec2 second,
        platform::LayerMask mask);
    // Where the camera's ray through the point meets the ground; the origin when it does not.
    static glm::vec3 GetWorldInputPosition(const platform::Camera& camera, glm::vec2 screenPoint);
    static glm::vec3 GetTwoVectorsWorldInputPosition(const platform::Camera& camera,
                                                     glm::vec2 first, glm::vec2 second);
    // Where the ray from the world point against the camera's forward direction meets the top
    // plane; the camera's position when it does not.
    static glm::vec3 GetTopPlaneRaycastPoint(const platform::Camera& camera,
                                             const glm::vec3& worldPoint);

    // Whether an interface element that catches the pointer lies under the pointer's last
    // position (screen pixels from the top left, as pointers come); false before any pointer.
    static bool IsInputOverUI();
    // The interface elements under a screen point, topmost first.
    static std::vector<platform::GameObject*> GetEventSystemRaycastObjects(glm::vec2 screenPoint);
};
