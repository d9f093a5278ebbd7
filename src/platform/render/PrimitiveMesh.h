#pragma once
// The unit geometry of each primitive shape, built once and shared by every renderer of that
// shape. A mesh fills the box from -0.5 to 0.5 on each axis; the vertex stage stretches it to a
// renderer's size. Capsules and tori cannot be stretched without squashing their round parts, so
// their vertices carry what the vertex stage needs to rebuild them at any size (`Deform`).

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

#include "platform/render/PrimitiveRenderer.h"

namespace platform {

// How the vertex stage places a mesh's vertices at a renderer's size.
enum class MeshDeform : int {
    Stretch = 0,  // position × size
    Capsule = 1,  // normal = direction on the unit sphere, aux.y = +1 top half, -1 bottom half
    Torus = 2,    // normal = tube direction, aux.xy = direction round the ring
};

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 aux{0.0f};
};

struct PrimitiveMesh {
    MeshDeform deform = MeshDeform::Stretch;
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // triangles, counter-clockwise seen from outside
};

// The mesh of `shape`, built on first use.
const PrimitiveMesh& MeshOf(PrimitiveShape shape);

}  // namespace platform
