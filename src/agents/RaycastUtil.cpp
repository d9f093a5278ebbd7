/*
 * Answers picking questions in three ways: physics casts filtered by a layer mask, intersections
 * with two fixed mathematical planes, and queries to the current engine's interface system. The
 * camera variants first turn a screen point into a ray, and the two-point variants reduce their
 * points to the midpoint and hand it to the single-point ones. No state is kept between calls. A
 * miss is an empty optional or list where the return type allows it, otherwise a substitute point.
 */
#include "agents/RaycastUtil.h"

#include "platform/physics/Physics.h"
#include "platform/physics/Ray.h"
#include "platform/render/Camera.h"
#include "platform/time/Engine.h"
#include "platform/ui/UiSystem.h"

using platform::LayerMask;
using platform::Physics;
using platform::RaycastHit;

std::optional<RaycastHit> RaycastUtil::GetRaycastHit(const glm::vec3& origin,
                                                     const glm::vec3& direction, LayerMask mask) {
    return Physics::Raycast(origin, direction, Physics::kInfinity, mask);
}

// Hands on the list as physics returns it; no sorting by distance happens here.
std::vector<RaycastHit> RaycastUtil::GetRaycastHitAll(const glm::vec3& origin,
                                                      const glm::vec3& direction, LayerMask mask) {
    return Physics::RaycastAll(origin, direction, Physics::kInfinity, mask);
}

// Bounded by both endpoints, unlike the other physics casts here, which run on without limit.
std::optional<RaycastHit> RaycastUtil::GetRaycastHitFromLinecast(const glm::vec3& start,
                                                                 const glm::vec3& end,
                                                                 LayerMask mask) {
    return Physics::Linecast(start, end, mask);
}

std::optional<RaycastHit> RaycastUtil::GetCameraRaycastHit(const platform::Camera& camera,
                                                           glm::vec2 screenPoint, LayerMask mask) {
    return Physics::Raycast(camera.ScreenPointToRay(screenPoint), Physics::kInfinity, mask);
}

std::vector<RaycastHit> RaycastUtil::GetCameraRaycastHitAll(const platform::Camera& camera,
                                                            glm::vec2 screenPoint, LayerMask mask) {
    return Physics::RaycastAll(camera.ScreenPointToRay(screenPoint), Physics::kInfinity, mask);
}

// A miss and a real hit at (0, 0, 0) look the same here; use GetCameraRaycastHit where the
// difference matters.
glm::vec3 RaycastUtil::GetCameraRaycastHitPoint(const platform::Camera& camera,
                                                glm::vec2 screenPoint, LayerMask mask) {
    const auto hit = GetCameraRaycastHit(camera, screenPoint, mask);
    return hit ? hit->point : glm::vec3(0.0f);
}

// Casts once, through the midpoint: (100, 200) and (300, 400) give (200, 300).
std::optional<RaycastHit> RaycastUtil::GetTwoVectorsCenterHit(const platform::Camera& camera,
                                                              glm::vec2 first, glm::vec2 second,
                                                              LayerMask mask) {
    return GetCameraRaycastHit(camera, (first + second) * 0.5f, mask);
}

// Intersects the plane y = 0 itself, so no collider or layer mask is involved and scene objects in
// between are ignored.
glm::vec3 RaycastUtil::GetWorldInputPosition(const platform::Camera& camera,
                                             glm::vec2 screenPoint) {
    const platform::Ray ray = camera.ScreenPointToRay(screenPoint);
    const auto distance = groundPlane.Raycast(ray);
    return distance ? ray.GetPoint(*distance) : glm::vec3(0.0f);
}

glm::vec3 RaycastUtil::GetTwoVectorsWorldInputPosition(const platform::Camera& camera,
                                                       glm::vec2 first, glm::vec2 second) {
    return GetWorldInputPosition(camera, (first + second) * 0.5f);
}

glm::vec3 RaycastUtil::GetTopPlaneRaycastPoint(const platform::Camera& camera,
                                               const glm::vec3& worldPoint) {
    // The direction is reversed to run from the point back towards the camera's side. From (0, 0,
    // 0) with a camera looking straight down, the ray goes up and meets the plane at (0, 10, 0).
    const platform::Ray ray(worldPoint, -camera.transform().forward());
    const auto distance = topPlane.Raycast(ray);
    return distance ? ray.GetPoint(*distance) : camera.transform().position();
}

bool RaycastUtil::IsInputOverUI() {
    const platform::Engine* engine = platform::Engine::Current();
    // Without a current engine or an interface system nothing can cover the pointer, so the answer
    // is false.
    platform::ui::UiSystem* ui = engine != nullptr ? platform::ui::UiSystem::Of(*engine) : nullptr;
    return ui != nullptr && ui->pointer().IsLastPointerOver();
}

std::vector<platform::GameObject*> RaycastUtil::GetEventSystemRaycastObjects(
    glm::vec2 screenPoint) {
    const platform::Engine* engine = platform::Engine::Current();
    platform::ui::UiSystem* ui = engine != nullptr ? platform::ui::UiSystem::Of(*engine) : nullptr;
    return ui != nullptr ? ui->RaycastAll(screenPoint) : std::vector<platform::GameObject*>{};
}
