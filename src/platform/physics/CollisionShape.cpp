/*
 * Tests world-space boxes and spheres against each other and against rays. The public functions
 * look at which shape the variant holds and pass it to the helper for that case; a mixed pair is
 * reordered so the sphere comes first. Results depend on the arguments alone, with no shared
 * state. The box helpers measure by dot products and so take the box axes as perpendicular and of
 * unit length.
 */
#include "platform/physics/CollisionShape.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Absorbs rounding when box edges are nearly parallel and their cross product almost vanishes.
constexpr float kParallelSlack = 1e-6f;

// Separating axis test: two boxes are apart exactly when their projections leave a gap on one of
// 15 axes, which are three face normals of each and nine edge cross products. The first gap found
// ends the test.
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Cosine between axis i of a and axis j of b; it lets the later steps work in a's
            // frame.
            r[i][j] = glm::dot(a.axes[static_cast<size_t>(i)], b.axes[static_cast<size_t>(j)]);
            absR[i][j] = std::abs(r[i][j]) + kParallelSlack;
        }
    }
    const glm::vec3 offset = b.center - a.center;
    const float t[3] = {glm::dot(offset, a.axes[0]), glm::dot(offset, a.axes[1]),
                        glm::dot(offset, a.axes[2])};
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;
    // The faces of a.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        // Aligned boxes with half extents 1 and 2 and centers 4 apart are separated, as 4 > 3. The
        // strict comparison lets touching boxes overlap.
        if (std::abs(t[i]) > ea[i] + rb) {
            return false;
        }
    }
    // The faces of b.
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) {
            return false;
        }
    }
    // The nine edge-edge axes a[i] x b[j].
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The cross product is not normalized. Both radii and the distance carry the same
            // length factor, so comparing them stays valid.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float distance = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (distance > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

// Clamps the offset along each box axis, so a point inside comes back as itself, apart from
// rounding. Half extents must not be negative, since std::clamp needs its low bound no higher than
// its high one.
glm::vec3 ClosestPointInBox(const OrientedBox& box, const glm::vec3& point) {
    const glm::vec3 offset = point - box.center;
    glm::vec3 closest = box.center;
    for (int i = 0; i < 3; ++i) {
        const float along = std::clamp(glm::dot(offset, box.axes[static_cast<size_t>(i)]),
                                       -box.halfExtents[i], box.halfExtents[i]);
        closest += along * box.axes[static_cast<size_t>(i)];
    }
    return closest;
}

bool SphereBoxOverlap(const SphereShape& sphere, const OrientedBox& box) {
    const glm::vec3 gap = ClosestPointInBox(box, sphere.center) - sphere.center;
    return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}

// Slab method: each axis gives the stretch of the ray between two opposite faces. The latest entry
// and the earliest exit are kept, and the ray misses once entry lies beyond exit.
std::optional<ShapeHit> RaycastBox(const OrientedBox& box, const Ray& ray, float maxDistance) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    glm::vec3 normal(0.0f);
    const glm::vec3 offset = ray.origin - box.center;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3& axis = box.axes[static_cast<size_t>(i)];
        const float start = glm::dot(offset, axis);
        const float speed = glm::dot(ray.direction, axis);
        const float half = box.halfExtents[i];
        // The ray runs parallel to these faces, so dividing by speed is avoided; it can hit only
        // if it starts between them.
        if (std::abs(speed) < 1e-12f) {
            if (std::abs(start) > half) {
                return std::nullopt;
            }
            continue;
        }
        float near = (-half - start) / speed;
        float far = (half - start) / speed;
        if (near > far) {
            std::swap(near, far);
        }
        // The face entered last is the one hit. For half extent 1 at the origin and a ray from x =
        // -5 along +x, near is 4, far is 6 and the normal is -x.
        if (near > enter) {
            enter = near;
            normal = speed > 0.0f ? -axis : axis;
        }
        exit = std::min(exit, far);
        if (enter > exit) {
            return std::nullopt;
        }
    }
    // A negative entry means the ray starts inside the box or the box lies behind it.
    if (enter < 0.0f || enter > maxDistance) {
        return std::nullopt;
    }
    return ShapeHit{enter, normal};
}

std::optional<ShapeHit> RaycastSphere(const SphereShape& sphere, const Ray& ray,
                                      float maxDistance) {
    const glm::vec3 offset = ray.origin - sphere.center;
    const float along = glm::dot(offset, ray.direction);
    const float outside = glm::dot(offset, offset) - sphere.radius * sphere.radius;
    // Starting inside, or heading away from the sphere, misses it.
    if (sphere.radius <= 0.0f || outside < 0.0f || along >= 0.0f) {
        return std::nullopt;
    }
    // Quarter discriminant of the quadratic for a unit direction. With radius 1 and a start 5 away
    // aimed at the center, along is -5, outside 24 and this 1, so the distance is 4.
    const float discriminant = along * along - outside;
    if (discriminant < 0.0f) {
        return std::nullopt;
    }
    // The smaller root is the entry point; max removes a tiny negative value left by rounding when
    // the ray starts on the surface.
    const float distance = std::max(0.0f, -along - std::sqrt(discriminant));
    if (distance > maxDistance) {
        return std::nullopt;
    }
    const glm::vec3 point = ray.GetPoint(distance);
    return ShapeHit{distance, (point - sphere.center) / sphere.radius};
}

}  // namespace

Bounds BoundsOf(const CollisionShape& shape) {
    if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        return {sphere->center, glm::vec3(sphere->radius)};
    }
    const auto& box = std::get<OrientedBox>(shape);
    glm::vec3 extents(0.0f);
    for (int i = 0; i < 3; ++i) {
        // Adds each axis's reach in world directions: a box of half extents 1 turned 45 degrees
        // about y reaches about 1.414 on x and z.
        extents += glm::abs(box.axes[static_cast<size_t>(i)]) * box.halfExtents[i];
    }
    return {box.center, extents};
}

bool Overlaps(const CollisionShape& a, const CollisionShape& b) {
    const auto* sphereA = std::get_if<SphereShape>(&a);
    const auto* sphereB = std::get_if<SphereShape>(&b);
    if (sphereA != nullptr && sphereB != nullptr) {
        const glm::vec3 gap = sphereB->center - sphereA->center;
        const float reach = sphereA->radius + sphereB->radius;
        return glm::dot(gap, gap) <= reach * reach;
    }
    if (sphereA != nullptr) {
        return SphereBoxOverlap(*sphereA, std::get<OrientedBox>(b));
    }
    if (sphereB != nullptr) {
        return SphereBoxOverlap(*sphereB, std::get<OrientedBox>(a));
    }
    return BoxesOverlap(std::get<OrientedBox>(a), std::get<OrientedBox>(b));
}

std::optional<ShapeHit> RaycastShape(const CollisionShape& shape, const Ray& ray,
                                     float maxDistance) {
    // The negated comparison also refuses a NaN distance, which a plain < 0 test would let
    // through.
    if (!ray.IsValid() || !(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
        return RaycastSphere(*sphere, ray, maxDistance);
    }
    return RaycastBox(std::get<OrientedBox>(shape), ray, maxDistance);
}

}  // namespace platform
