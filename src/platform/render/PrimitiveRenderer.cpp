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

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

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
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    glm::vec4 parsed(1.0f);
    for (size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
        const int high = HexDigit(text[channel * 2 + 1]);
        const int low = HexDigit(text[channel * 2 + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        parsed[static_cast<glm::length_t>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return parsed;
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
    if (fields.Has("color")) {
        std::string text;
        fields.Field("color", text);
        const auto parsed = ParseColor(text);
        if (!parsed) {
            fields.Fail("color", "'" + text + "' is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        color = *parsed;
    }
    fields.Field("size", size);
    for (glm::length_t axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(size[axis]) || size[axis] < 0.0f) {
            fields.Fail("size", "extents must be finite and not negative");
        }
    }
    fields.Field("offset", offset);
}

}  // namespace platform
