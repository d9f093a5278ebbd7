/*
 * Turns the shape of a game object into world-space triangles for the navigation build. Collect
 * settles shape, size and offset, either from the component's own fields or from a renderer or
 * collider on the same object, and passes them to one of the Add functions. Those lay out corners
 * in local space, transform them through Placed and leave the winding to AddTriangle. Setting
 * shape, size or offset, in code or in the configuration, ends the borrowing from the object.
 */
#include "platform/nav/NavMeshSource.h"

#include <glm/ext/scalar_constants.hpp>

#include <array>
#include <cmath>

#include "platform/nav/NavMeshGeometry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/PrimitiveRenderer.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

constexpr int kCylinderSegments = 16;

// Holds the transform by reference, so it must not outlive the component it came from.
struct Placed {
    const Transform& transform;
    glm::vec3 centre;
    glm::vec3 World(const glm::vec3& local) const { return transform.TransformPoint(local); }
    // The world direction of a local outward direction, robust to scale and mirroring.
    glm::vec3 Outward(const glm::vec3& localDirection) const {
        // Subtracting two transformed points cancels the translation. Under a transform that
        // mirrors x, local (1,0,0) comes out pointing to world -x, so the winding is still chosen
        // correctly.
        return World(centre + localDirection) - World(centre);
    }
};

void AddQuad(NavMeshGeometry& into, const Placed& at, const std::array<glm::vec3, 4>& corners,
             const glm::vec3& localOutward, bool walkable) {
    const glm::vec3 outward = at.Outward(localOutward);
    const glm::vec3 a = at.World(corners[0]);
    const glm::vec3 b = at.World(corners[1]);
    const glm::vec3 c = at.World(corners[2]);
    const glm::vec3 d = at.World(corners[3]);
    // Splits the quad along the a-c diagonal, so corners must run round the edge in order. Either
    // direction works, because AddTriangle flips by outward.
    into.AddTriangle(a, b, c, outward, walkable);
    into.AddTriangle(a, c, d, outward, walkable);
}

void AddBox(NavMeshGeometry& into, const Placed& at, const glm::vec3& half, bool walkable) {
    for (int axis = 0; axis < 3; ++axis) {
        // The two axes that span the face: for axis 1 (y) they are 2 (z) and 0 (x). With both
        // sides this gives six quads, or twelve triangles.
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (const float side : {-1.0f, 1.0f}) {
            std::array<glm::vec3, 4> corners{};
            const std::array<std::array<float, 2>, 4> signs{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
            for (size_t i = 0; i < 4; ++i) {
                glm::vec3 corner = at.centre;
                corner[axis] += side * half[axis];
                corner[u] += signs[i][0] * half[u];
                corner[v] += signs[i][1] * half[v];
                corners[i] = corner;
            }
            glm::vec3 outward(0.0f);
            outward[axis] = side;
            AddQuad(into, at, corners, outward, walkable);
        }
    }
}

// A single quad facing local up; half.y is not used, so the height of the size has no effect.
void AddPlane(NavMeshGeometry& into, const Placed& at, const glm::vec3& half, bool walkable) {
    const glm::vec3& c = at.centre;
    AddQuad(
        into, at,
        {glm::vec3(c.x - half.x, c.y, c.z - half.z), glm::vec3(c.x + half.x, c.y, c.z - half.z),
         glm::vec3(c.x + half.x, c.y, c.z + half.z), glm::vec3(c.x - half.x, c.y, c.z + half.z)},
        glm::vec3(0, 1, 0), walkable);
}

// Each of the 16 segments adds a top and a bottom wedge and a side quad of two triangles, 64 in
// all. Different x and z extents give an ellipse.
void AddCylinder(NavMeshGeometry& into, const Placed& at, const glm::vec3& half, bool walkable) {
    const glm::vec3& c = at.centre;
    const glm::vec3 top(c.x, c.y + half.y, c.z);
    const glm::vec3 bottom(c.x, c.y - half.y, c.z);
    const glm::vec3 up = at.Outward(glm::vec3(0, 1, 0));
    for (int i = 0; i < kCylinderSegments; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kCylinderSegments;
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / kCylinderSegments;
        const glm::vec3 r0(std::cos(a0) * half.x, 0.0f, std::sin(a0) * half.z);
        const glm::vec3 r1(std::cos(a1) * half.x, 0.0f, std::sin(a1) * half.z);
        into.AddTriangle(at.World(top), at.World(top + r0), at.World(top + r1), up, walkable);
        into.AddTriangle(at.World(bottom), at.World(bottom + r1), at.World(bottom + r0), -up,
                         walkable);
        // The side faces outward at the middle angle of the segment: the first spans 0 to 22.5
        // degrees, so 11.25. Only the sign of its dot product with the normal counts, so it need
        // not be exact or of unit length.
        const float mid = (a0 + a1) * 0.5f;
        AddQuad(into, at, {bottom + r0, bottom + r1, top + r1, top + r0},
                glm::vec3(std::cos(mid), 0.0f, std::sin(mid)), walkable);
    }
}

// Zero is allowed, giving a flat shape; NaN, infinity and negative values are not.
bool ValidExtents(const glm::vec3& size) {
    for (glm::length_t axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(size[axis]) || size[axis] < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Clearing usesRenderer_ makes Collect use all three own fields, not just the one set here.
void NavMeshSource::SetShape(NavMeshSourceShape value) {
    shape_ = value;
    usesRenderer_ = false;
}

void NavMeshSource::SetSize(const glm::vec3& value) {
    size_ = value;
    usesRenderer_ = false;
}

void NavMeshSource::SetOffset(const glm::vec3& value) {
    offset_ = value;
    usesRenderer_ = false;
}

void NavMeshSource::Collect(NavMeshGeometry& into) const {
    NavMeshSourceShape shape = shape_;
    glm::vec3 size = size_;
    glm::vec3 offset = offset_;
    // The first match wins: renderer, then box collider, then sphere collider. With none of them
    // the component's own fields stay in use.
    if (usesRenderer_) {
        const GameObject& object = gameObject();
        if (const auto* renderer = object.GetComponent<PrimitiveRenderer>()) {
            switch (renderer->Shape()) {
                case PrimitiveShape::Box:
                    shape = NavMeshSourceShape::Box;
                    break;
                case PrimitiveShape::Plane:
                    shape = NavMeshSourceShape::Plane;
                    break;
                // Any renderer shape other than a box or plane is approximated by a cylinder.
                default:
                    shape = NavMeshSourceShape::Cylinder;
                    break;
            }
            size = renderer->Size();
            offset = renderer->Offset();
        } else if (const auto* box = object.GetComponent<BoxCollider>()) {
            shape = NavMeshSourceShape::Box;
            size = box->Size();
            offset = box->Center();
        } else if (const auto* sphere = object.GetComponent<SphereCollider>()) {
            shape = NavMeshSourceShape::Cylinder;
            // The cylinder encloses the sphere: radius 0.5 gives a size of 1 on each axis. Its top
            // is therefore flat, not domed.
            size = glm::vec3(sphere->Radius() * 2.0f);
            offset = sphere->Center();
        }
    }
    const Placed at{transform(), offset};
    const glm::vec3 half = size * 0.5f;
    // The area comes from this component even when the shape is borrowed. Unwalkable triangles are
    // collected too, so that they can block the mesh.
    const bool walkable = area_ == NavMeshSourceArea::Walkable;
    switch (shape) {
        case NavMeshSourceShape::Box:
            AddBox(into, at, half, walkable);
            break;
        case NavMeshSourceShape::Plane:
            AddPlane(into, at, half, walkable);
            break;
        case NavMeshSourceShape::Cylinder:
            AddCylinder(into, at, half, walkable);
            break;
    }
}

void NavMeshSource::Configure(FieldReader& fields) {
    // One of these keys is enough to stop borrowing; the other two then come from the component's
    // own values. Giving only "area" keeps the borrowed shape.
    if (fields.Has("shape") || fields.Has("size") || fields.Has("offset")) {
        usesRenderer_ = false;
    }
    fields.Enum("shape", shape_,
                {{"Box", NavMeshSourceShape::Box},
                 {"Plane", NavMeshSourceShape::Plane},
                 {"Cylinder", NavMeshSourceShape::Cylinder}});
    fields.Field("size", size_);
    if (!ValidExtents(size_)) {
        fields.Fail("size", "extents must be finite and not negative");
    }
    fields.Field("offset", offset_);
    fields.Enum("area", area_,
                {{"Walkable", NavMeshSourceArea::Walkable},
                 {"NotWalkable", NavMeshSourceArea::NotWalkable}});
}

}  // namespace platform
