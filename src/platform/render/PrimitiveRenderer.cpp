#include "platform/render/PrimitiveRenderer.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "platform/scene/FieldReader.h"

namespace platform {
namespace {

constexpr std::array<std::pair<std::string_view, PrimitiveShape>, 7> kShapes{{
    {"Box", PrimitiveShape::Box},
    {"Cylinder", PrimitiveShape::Cylinder},
    {"Sphere", PrimitiveShape::Sphere},
    {"Cone", PrimitiveShape::Cone},
    {"Capsule", PrimitiveShape::Capsule},
    {"Torus", PrimitiveShape::Torus},
    {"Plane", PrimitiveShape::Plane},
}};

}  // namespace

std::string_view PrimitiveShapeName(PrimitiveShape shape) {
    for (const auto& [name, member] : kShapes) {
        if (member == shape) {
            return name;
        }
    }
    return "Box";
}

std::optional<PrimitiveShape> PrimitiveShapeFromName(std::string_view name) {
    for (const auto& [candidate, member] : kShapes) {
        if (candidate == name) {
            return member;
        }
    }
    return std::nullopt;
}

std::optional<glm::vec4> PrimitiveRenderer::ParseColor(std::string_view text) {
    return FieldReader::ParseColor(text);
}

void PrimitiveRenderer::Configure(FieldReader& fields) {
    if (fields.Has("shape")) {
        std::string name;
        fields.Field("shape", name);
        const auto parsed = PrimitiveShapeFromName(name);
        if (!parsed) {
            fields.Fail("shape", "'" + name +
                                     "' is not a shape (Box, Cylinder, Sphere, Cone, Capsule, "
                                     "Torus, Plane)");
        }
        shape = *parsed;
    }
    fields.Color("color", color);
    fields.Field("size", size);
    for (glm::length_t axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(size[axis]) || size[axis] < 0.0f) {
            fields.Fail("size", "extents must be finite and not negative");
        }
    }
    fields.Field("offset", offset);
}

}  // namespace platform
