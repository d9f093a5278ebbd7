#pragma once
// Colours in content: "#RRGGBB" or "#RRGGBBAA", hex digits of either case.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string_view>

namespace platform {

class FieldReader;

std::optional<glm::vec4> ParseColor(std::string_view text);
// Reads the colour field `name` when present; a text that is no colour fails naming the field.
void ColorField(FieldReader& fields, std::string_view name, glm::vec4& value);
void ColorField(FieldReader& fields, std::string_view name, glm::vec3& value);

}  // namespace platform
