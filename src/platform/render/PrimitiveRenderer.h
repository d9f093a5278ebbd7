#pragma once
// One primitive mesh in one flat colour. Section models, plots and scenery are composed of these
// so that the window can draw them without authored meshes.
//
// `size` is the extent of the shape along its local axes, `offset` moves its centre away from the
// object's origin. Cylinders, cones and capsules stand along y (x and z are the diameters, y the
// height, a cone's apex on top); a torus lies flat (x and z the outer diameter, y the tube
// thickness); a plane is flat in x and z and ignores y.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string_view>

#include "platform/render/Renderer.h"

namespace platform {

enum class PrimitiveShape { Box, Cylinder, Sphere, Cone, Capsule, Torus, Plane };

std::string_view PrimitiveShapeName(PrimitiveShape shape);
std::optional<PrimitiveShape> PrimitiveShapeFromName(std::string_view name);

class PrimitiveRenderer : public Renderer {
public:
    PrimitiveShape Shape() const { return shape; }
    void SetShape(PrimitiveShape value) { shape = value; }
    // Red, green, blue and alpha in 0..1.
    const glm::vec4& Color() const { return color; }
    // The colour override of this renderer alone; no other renderer shares it.
    void SetColor(const glm::vec4& value) { color = value; }
    const glm::vec3& Size() const { return size; }
    void SetSize(const glm::vec3& value) { size = value; }
    const glm::vec3& Offset() const { return offset; }
    void SetOffset(const glm::vec3& value) { offset = value; }

    // "#RRGGBB" or "#RRGGBBAA" (hex digits of either case); none for any other text.
    static std::optional<glm::vec4> ParseColor(std::string_view text);

    void Configure(FieldReader& fields) override;

private:
    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec4 color{1.0f};
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};
};

}  // namespace platform
