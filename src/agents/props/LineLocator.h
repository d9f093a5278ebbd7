#pragma once
// Two scene points that define a segment: where arriving clients land, where clients line up
// before the lifts, where random walks end.
//
// Content ("LineLocator"): "p1", "p2" (ids of transforms).

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace platform {
class Transform;
}

class LineLocator : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;

    platform::Transform* P1() const { return p1_; }
    platform::Transform* P2() const { return p2_; }
    // For locators built in code.
    void SetEnds(platform::Transform* p1, platform::Transform* p2) {
        p1_ = p1;
        p2_ = p2;
    }
    // A uniformly random point of the segment (the locator's own position without both ends).
    glm::vec3 GetRandomPoint() const;

private:
    platform::Transform* p1_ = nullptr;
    platform::Transform* p2_ = nullptr;
};
