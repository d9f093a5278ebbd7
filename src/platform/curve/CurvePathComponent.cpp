/*
 * Keeps control points in local space and derives a world-space CurvePath from them on demand.
 * SetPoints and Configure change the points and mark that path stale; the distance queries go
 * through WorldPath, which rebuilds it when it is stale or the object's matrix differs from the
 * one last used.
 */
#include "platform/curve/CurvePathComponent.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {

void CurvePathComponent::SetPoints(std::vector<glm::vec3> localPoints, bool isClosed) {
    points = std::move(localPoints);
    closed = isClosed;
    worldValid_ = false;
}

// Returns the cached path by reference, so a later call that rebuilds it also changes what the
// caller holds. Although const, it writes the mutable cache, so calls from several threads need a
// lock.
const CurvePath& CurvePathComponent::WorldPath() const {
    const glm::mat4 matrix = transform().localToWorldMatrix();
    if (!worldValid_ || matrix != worldMatrix_) {
        std::vector<glm::vec3> world;
        world.reserve(points.size());
        for (const glm::vec3& local : points) {
            world.emplace_back(matrix * glm::vec4(local, 1.0f));
        }
        // Catmull-Rom curves follow affine maps, so the world curve runs through the mapped
        // points; only its lengths differ, hence the rebuilt table.
        world_ = CurvePath(std::move(world), closed);
        worldMatrix_ = matrix;
        worldValid_ = true;
    }
    return world_;
}

void CurvePathComponent::Configure(FieldReader& fields) {
    if (const nlohmann::json* raw = fields.Raw("points")) {
        if (!raw->is_array()) {
            fields.Fail("points",
                        std::string("expected a list of [x, y, z], found ") + raw->type_name());
        }
        std::vector<glm::vec3> read;
        for (size_t i = 0; i < raw->size(); ++i) {
            const nlohmann::json& point = (*raw)[i];
            bool valid = point.is_array() && point.size() == 3;
            // Testing valid first keeps an entry of the wrong shape from being indexed.
            for (size_t axis = 0; valid && axis < 3; ++axis) {
                valid = point[axis].is_number() && std::isfinite(point[axis].get<double>());
            }
            if (!valid) {
                fields.Fail("points", "entry " + std::to_string(i) +
                                          " is not three finite numbers [x, y, z]");
            }
            read.emplace_back(point[0].get<float>(), point[1].get<float>(), point[2].get<float>());
        }
        // Assigned after the loop, so points does not hold a partly read list.
        points = std::move(read);
    }
    fields.Field("closed", closed);
    worldValid_ = false;
}

}  // namespace platform
