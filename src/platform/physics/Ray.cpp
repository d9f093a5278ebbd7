/*
 * Builds normalised rays and turns screen points into rays by unprojecting them onto the near and
 * far planes. Failure is reported as a ray with zero direction, which IsValid rejects, so callers
 * need no separate error path.
 */
#include "platform/physics/Ray.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace platform {
namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Ray Degenerate() {
    return Ray(glm::vec3(0.0f), glm::vec3(0.0f));
}

}  // namespace

Ray::Ray(const glm::vec3& from, const glm::vec3& towards) : origin(from) {
    const float length = glm::length(towards);
    direction = std::isfinite(length) && length > 0.0f ? towards / length : glm::vec3(0.0f);
}

bool Ray::IsValid() const {
    return Finite(origin) && glm::dot(direction, direction) > 0.0f;
}

Ray ScreenPointToRay(const glm::mat4& viewProjection, glm::vec2 screenPoint, glm::vec2 screenSize) {
    // Written as negated comparisons so that NaN sizes are refused as well.
    if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) {
        return Degenerate();
    }
    const float determinant = glm::determinant(viewProjection);
    if (!std::isfinite(determinant) || determinant == 0.0f) {
        return Degenerate();
    }
    const glm::mat4 inverse = glm::inverse(viewProjection);
    // Maps pixels to -1..1: on an 800 by 600 screen, (400, 300) becomes (0, 0) and (800, 0)
    // becomes (1, -1).
    const glm::vec2 ndc = screenPoint / screenSize * 2.0f - 1.0f;
    const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    if (nearPoint.w == 0.0f || farPoint.w == 0.0f) {
        return Degenerate();
    }
    // Perspective matrices need this division; for orthographic ones w is 1.
    const glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 to = glm::vec3(farPoint) / farPoint.w;
    if (!Finite(from) || !Finite(to)) {
        return Degenerate();
    }
    return Ray(from, to - from);
}

}  // namespace platform
