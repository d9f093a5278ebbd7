#pragma once
// A Catmull-Rom curve through control points, measured by arc length: equal steps of distance
// are equal steps along the curve. Open paths clamp distances to their ends; closed paths wrap.
// Repeated consecutive points are dropped.

#include <glm/vec3.hpp>

#include <vector>

namespace platform {

class CurvePath {
public:
    CurvePath() = default;
    explicit CurvePath(std::vector<glm::vec3> points, bool closed = false);

    const std::vector<glm::vec3>& Points() const { return points_; }
    bool Closed() const { return closed_; }
    float TotalLength() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

    // The origin for a path without points; the only point for a path of one.
    glm::vec3 PointAtDistance(float distance) const;
    // Unit tangent; the zero vector where the path has no extent.
    glm::vec3 DirectionAtDistance(float distance) const;

private:
    struct Place {
        int segment = 0;
        float t = 0;
    };
    int SegmentCount() const;
    void Controls(int segment, glm::vec3 (&controls)[4]) const;
    glm::vec3 Evaluate(Place place) const;
    glm::vec3 Derivative(Place place) const;
    float Normalise(float distance) const;
    Place Locate(float distance) const;

    std::vector<glm::vec3> points_;
    bool closed_ = false;
    std::vector<float> lengths_;  // arc length at each sample, from 0 to the total
};

}  // namespace platform
