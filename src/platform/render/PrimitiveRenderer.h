#pragma once
// One primitive mesh in one flat colour. Section models, plots and scenery are composed of these
// so that the window can draw them without authored meshes.
//
// `size` is the extent of the shape along its local axes, `offset` moves its centre away from the
// object's origin. Cylinders, cones, capsules and domes stand along y (x and z are the diameters,
// y the height, a cone's apex and a dome's crown on top); a torus lies flat (x and z the outer
// diameter, y the tube thickness); a plane is flat in x and z and ignores y. A wedge is a ramp
// rising from its front (-z) edge to a full-height back (+z) face; a prism is a gable roof with
// its ridge along x; a rock is a lumpy boulder filling its box.
//
// The material says how it is lit: "Lit" (sun and ambient; alpha below 1 blends), "Unlit" (its
// colour as it is: eyes, lamp glass), "Glow" (added light, brightest where it faces the camera:
// halos, flames), "Lava" (the molten surface, animated) and "Shadow" (a soft dark blob on the
// ground whose colour's alpha is its strength).

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string_view>

#include "platform/render/Renderer.h"

namespace platform {

enum class PrimitiveShape {
    Box,
    Cylinder,
    Sphere,
    Cone,
    Capsule,
    Torus,
    Plane,
    Wedge,
    Prism,
    Dome,
    Rock,
};
inline constexpr int kPrimitiveShapeCount = 11;

enum class RenderMaterial { Lit, Unlit, Glow, Lava, Shadow };
inline constexpr int kRenderMaterialCount = 5;

std::string_view PrimitiveShapeName(PrimitiveShape shape);
std::optional<PrimitiveShape> PrimitiveShapeFromName(std::string_view name);
std::string_view RenderMaterialName(RenderMaterial material);

class PrimitiveRenderer : public Renderer {
public:
    PrimitiveShape Shape() const { return shape; }
    void SetShape(PrimitiveShape value) { shape = value; }
    RenderMaterial Material() const { return material; }
    void SetMaterial(RenderMaterial value) { material = value; }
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

    Bounds WorldBounds() const override;
    // The box of extent `size` centred on `offset`, placed by `objectToWorld`.
    Bounds BoundsUnder(const glm::mat4& objectToWorld) const;

    void Configure(FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PrimitiveShape shape = PrimitiveShape::Box;
    RenderMaterial material = RenderMaterial::Lit;
    glm::vec4 color{1.0f};
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};
};

}  // namespace platform
