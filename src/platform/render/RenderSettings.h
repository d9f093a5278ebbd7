#pragma once
// The light and colours of a level: one warm sun, a cool sky and a warm ground ambient that
// stands in for the lava's glow from below, and the colour beyond the world. One per level
// scene; the most recently enabled one is used, the defaults without any.
//
// Content ("RenderSettings"): "clearColor", "sunColor", "skyColor", "groundColor"
// ("#RRGGBB"), "sunDirection" (the direction the light travels, [x, y, z]), "sunIntensity"
// (1), "ambientIntensity" (1).

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

namespace platform {

struct LightSettings {
    glm::vec4 clearColor{0.10f, 0.07f, 0.10f, 1.0f};
    glm::vec3 sunDirection{0.5f, -0.75f, 0.43f};  // unit length, pointing away from the sun
    glm::vec3 sunColor{1.0f, 0.9f, 0.78f};
    glm::vec3 skyColor{0.42f, 0.46f, 0.62f};
    glm::vec3 groundColor{0.45f, 0.22f, 0.14f};
    float sunIntensity = 0.72f;
    float ambientIntensity = 0.62f;
};

class RenderSettings final : public Component {
public:
    const LightSettings& light() const { return light_; }
    void SetLight(const LightSettings& light);

    void Configure(FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightSettings light_;
};

}  // namespace platform
