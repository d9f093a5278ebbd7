/*
 * Turns "#RRGGBB" and "#RRGGBBAA" texts into float colours from 0 to 1 and fills colour fields
 * from them. An absent field leaves the caller's value as its default, and the three-component
 * reader goes through the four-component one and drops the alpha.
 */
#include "platform/render/ColorField.h"

#include <string>

#include "platform/scene/FieldReader.h"

namespace platform {
namespace {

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
    // Callers test for a negative result, as 0 is a valid digit.
    return -1;
}

}  // namespace

std::optional<glm::vec4> ParseColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha stays 1 for a seven-character text, since the loop then ends after three channels;
    // "#FF8000" gives (1, 0.502, 0, 1).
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

void ColorField(FieldReader& fields, std::string_view name, glm::vec4& value) {
    if (!fields.Has(name)) {
        return;
    }
    std::string text;
    fields.Field(name, text);
    const auto parsed = ParseColor(text);
    if (!parsed) {
        fields.Fail(name, "'" + text + "' is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    value = *parsed;
}

void ColorField(FieldReader& fields, std::string_view name, glm::vec3& value) {
    glm::vec4 colour(value, 1.0f);
    ColorField(fields, name, colour);
    value = glm::vec3(colour);
}

}  // namespace platform
