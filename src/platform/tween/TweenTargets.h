#pragma once
// What fades and slides act on, so that interface elements can be tweened without the tween
// library knowing them. A target that is also a Component binds its tweens to its life.

#include <glm/vec2.hpp>

namespace platform {

// A canvas group's transparency, 0 (clear) to 1 (opaque).
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float alpha() const = 0;
    virtual void SetAlpha(float value) = 0;
};

// An interface element's position relative to its anchors.
class AnchoredPositionTarget {
public:
    virtual ~AnchoredPositionTarget() = default;
    virtual glm::vec2 anchoredPosition() const = 0;
    virtual void SetAnchoredPosition(const glm::vec2& value) = 0;
};

}  // namespace platform
