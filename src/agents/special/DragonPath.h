#pragma once
// The dragon and the curves it flies along.
//
// Content ("Dragon"): "dragonTransform" (id of the moving object).
// Content ("DragonPath"): "pathType" ("Incoming" or "Outcoming"; the path's type),
// "pathPointsContainer" (id of an object whose children are the curve's points, in order), and a
// CurvePathComponent on the same object; when that curve has no points of its own it is built from
// the container's children.

#include "platform/scene/Component.h"

namespace platform {
class CurvePathComponent;
class Transform;
}  // namespace platform

class Dragon : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Transform* dragonTransform() const { return dragonTransform_; }

private:
    platform::Transform* dragonTransform_ = nullptr;
};

class DragonPath : public platform::Component {
public:
    enum class PathType : int { None = 0, Incoming = 1, Outcoming = 2 };

    void Configure(platform::FieldReader& fields) override;
    PathType type() const { return type_; }
    // The curve, found on first use; null while the object has none.
    platform::CurvePathComponent* Curve();

private:
    platform::Transform* pathPointsContainer_ = nullptr;
    PathType type_ = PathType::None;
    platform::CurvePathComponent* curve_ = nullptr;
};
