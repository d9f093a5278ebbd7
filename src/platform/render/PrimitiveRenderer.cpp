/*
 * Reads a primitive's shape, material, colour, size and offset from content fields, and works out
 * the box it fills in the world. The two name tables serve both directions: Configure searches
 * them by name and lists them in its error texts, while the name functions search them by value.
 * BoundsUnder derives the box from size and offset under a given matrix, and WorldBounds passes it
 * the object's current one. Enabling and disabling add the renderer to the render world's list and
 * take it out again.
 */
#include "platform/render/PrimitiveRenderer.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "platform/render/RenderWorld.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// A new shape needs a row here as well as a larger kPrimitiveShapeCount. Too many rows do not
// compile, but a missing one leaves an entry with an empty name that stands for Box.
constexpr std::array<std::pair<std::string_view, PrimitiveShape>, kPrimitiveShapeCount> kShapes{{
    {"Box", PrimitiveShape::Box},
    {"Cylinder", PrimitiveShape::Cylinder},
    {"Sphere", PrimitiveShape::Sphere},
    {"Cone", PrimitiveShape::Cone},
    {"Capsule", PrimitiveShape::Capsule},
    {"Torus", PrimitiveShape::Torus},
    {"Plane", PrimitiveShape::Plane},
    {"Wedge", PrimitiveShape::Wedge},
    {"Prism", PrimitiveShape::Prism},
    {"Dome", PrimitiveShape::Dome},
    {"Rock", PrimitiveShape::Rock},
}};

constexpr std::array<std::pair<std::string_view, RenderMaterial>, kRenderMaterialCount> kMaterials{{
    {"Lit", RenderMaterial::Lit},
    {"Unlit", RenderMaterial::Unlit},
    {"Glow", RenderMaterial::Glow},
    {"Lava", RenderMaterial::Lava},
    {"Shadow", RenderMaterial::Shadow},
}};

template <class Table, class Member>
std::string_view NameOf(const Table& table, Member member) {
    for (const auto& [name, candidate] : table) {
        if (candidate == member) {
            return name;
        }
    }
    // A value without a row gets the first row's name, "Box" or "Lit", so the result is never
    // empty for these tables.
    return table[0].first;
}

template <class Table>
std::string KnownNames(const Table& table) {
    std::string names;
    for (const auto& [name, member] : table) {
        // Only the first name finds the string empty and goes without a separator, giving "Lit,
        // Unlit, Glow" and so on.
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    return names;
}

}  // namespace

std::string_view PrimitiveShapeName(PrimitiveShape shape) {
    return NameOf(kShapes, shape);
}

std::optional<PrimitiveShape> PrimitiveShapeFromName(std::string_view name) {
    for (const auto& [candidate, member] : kShapes) {
        if (candidate == name) {
            return member;
        }
    }
    return std::nullopt;
}

std::string_view RenderMaterialName(RenderMaterial material) {
    return NameOf(kMaterials, material);
}

std::optional<glm::vec4> PrimitiveRenderer::ParseColor(std::string_view text) {
    return FieldReader::ParseColor(text);
}

Bounds PrimitiveRenderer::BoundsUnder(const glm::mat4& objectToWorld) const {
    const glm::vec3 half = size * 0.5f;
    Bounds bounds;
    // The w of 1 lets the matrix's translation act on the offset, so the centre follows the
    // object's position, rotation and scale.
    bounds.center = glm::vec3(objectToWorld * glm::vec4(offset, 1.0f));
    // Absolute values keep a negative axis from cancelling another, so the box encloses the shape
    // at any rotation. A size of (2, 1, 4) has halves (1, 0.5, 2); after a quarter turn about y
    // the extents are (2, 0.5, 1).
    for (int row = 0; row < 3; ++row) {
        bounds.extents[row] = std::abs(objectToWorld[0][row]) * half.x +
                              std::abs(objectToWorld[1][row]) * half.y +
                              std::abs(objectToWorld[2][row]) * half.z;
    }
    return bounds;
}

Bounds PrimitiveRenderer::WorldBounds() const {
    return BoundsUnder(transform().localToWorldMatrix());
}

void PrimitiveRenderer::Configure(FieldReader& fields) {
    if (fields.Has("shape")) {
        std::string name;
        fields.Field("shape", name);
        const auto parsed = PrimitiveShapeFromName(name);
        if (!parsed) {
            fields.Fail("shape", "'" + name + "' is not a shape (" + KnownNames(kShapes) + ")");
        }
        shape = *parsed;
    }
    if (fields.Has("material")) {
        std::string name;
        fields.Field("material", name);
        bool known = false;
        for (const auto& [candidate, member] : kMaterials) {
            if (candidate == name) {
                material = member;
                known = true;
            }
        }
        if (!known) {
            fields.Fail("material",
                        "'" + name + "' is not a material (" + KnownNames(kMaterials) + ")");
        }
    }
    fields.Color("color", color);
    fields.Field("size", size);
    // Zero passes, so a flat plane may have no height. NaN and infinity are tested for explicitly
    // because neither is below zero.
    for (glm::length_t axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(size[axis]) || size[axis] < 0.0f) {
            fields.Fail("size", "extents must be finite and not negative");
        }
    }
    fields.Field("offset", offset);
}

void PrimitiveRenderer::OnEnable() {
    engine().Facility<RenderWorld>().AddPrimitive(*this);
}

void PrimitiveRenderer::OnDisable() {
    // Without a render world there is no list to leave, so disabling then does nothing here.
    if (RenderWorld* world = engine().FindFacility<RenderWorld>()) {
        world->RemovePrimitive(*this);
    }
}

}  // namespace platform
