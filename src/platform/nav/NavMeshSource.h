#pragma once
// Marks a scene object as geometry of the navigation mesh: a box, a plane or a cylinder in the
// object's space, walkable or an obstacle. With no shape of its own it takes the shape of the
// object's PrimitiveRenderer (cones, spheres, capsules and tori count as their bounding
// cylinder), or else of its BoxCollider, or else of its SphereCollider (as a cylinder).

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace platform {

struct NavMeshGeometry;

enum class NavMeshSourceShape { Box, Plane, Cylinder };
// NotWalkable geometry still blocks: nothing below it or inside it is walkable.
enum class NavMeshSourceArea { Walkable, NotWalkable };

class NavMeshSource : public Component {
public:
    NavMeshSourceShape shape() const { return shape_; }
    void SetShape(NavMeshSourceShape value);
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& value);
    const glm::vec3& offset() const { return offset_; }
    void SetOffset(const glm::vec3& value);
    NavMeshSourceArea area() const { return area_; }
    void SetArea(NavMeshSourceArea value) { area_ = value; }
    // True while the shape comes from the object's renderer or collider.
    bool usesRenderer() const { return usesRenderer_; }

    // Appends this source's triangles in world space.
    void Collect(NavMeshGeometry& into) const;

    void Configure(FieldReader& fields) override;

private:
    NavMeshSourceShape shape_ = NavMeshSourceShape::Box;
    glm::vec3 size_{1.0f};
    glm::vec3 offset_{0.0f};
    NavMeshSourceArea area_ = NavMeshSourceArea::Walkable;
    bool usesRenderer_ = true;
};

}  // namespace platform
