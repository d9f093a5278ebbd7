#pragma once
// A curve path placed on an object: control points in the object's local space, answers in world
// space. The world curve is rebuilt when the object's transform has changed since the last query.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <vector>

#include "platform/curve/CurvePath.h"
#include "platform/scene/Component.h"

namespace platform {

class CurvePathComponent : public Component {
public:
    const std::vector<glm::vec3>& Points() const { return points; }
    bool Closed() const { return closed; }
    void SetPoints(std::vector<glm::vec3> localPoints, bool isClosed);

    float TotalLength() const { return WorldPath().TotalLength(); }
    glm::vec3 PointAtDistance(float distance) const {
        return WorldPath().PointAtDistance(distance);
    }
    glm::vec3 DirectionAtDistance(float distance) const {
        return WorldPath().DirectionAtDistance(distance);
    }
    const CurvePath& WorldPath() const;

    void Configure(FieldReader& fields) override;

private:
    std::vector<glm::vec3> points;
    bool closed = false;
    mutable CurvePath world_;
    mutable glm::mat4 worldMatrix_{0.0f};
    mutable bool worldValid_ = false;
};

}  // namespace platform
