/*
 * Holds a level's light settings and offers them to the render world while enabled. Both content
 * and code set them through SetLight, which keeps the sun direction at unit length.
 */
#include "platform/render/RenderSettings.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "platform/render/RenderWorld.h"
#include "platform/scene/FieldReader.h"

namespace platform {

void RenderSettings::SetLight(const LightSettings& light) {
    light_ = light;
    const float length = glm::length(light_.sunDirection);
    // A direction of (0, -2, 0) becomes (0, -1, 0). A zero, infinite or NaN length cannot be
    // divided by usefully, so the default direction replaces it.
    light_.sunDirection = std::isfinite(length) && length > 0.0f ? light_.sunDirection / length
                                                                 : LightSettings{}.sunDirection;
}

void RenderSettings::Configure(FieldReader& fields) {
    // Fields are read into a copy, so light_ changes in one step, through SetLight.
    LightSettings light = light_;
    fields.Color("clearColor", light.clearColor);
    fields.Color("sunColor", light.sunColor);
    fields.Color("skyColor", light.skyColor);
    fields.Color("groundColor", light.groundColor);
    fields.Field("sunDirection", light.sunDirection);
    fields.Field("sunIntensity", light.sunIntensity);
    fields.Field("ambientIntensity", light.ambientIntensity);
    // The negated comparison also catches a NaN length, which a test for zero would miss.
    if (!(glm::length(light.sunDirection) > 0.0f)) {
        fields.Fail("sunDirection", "must not be zero");
    }
    SetLight(light);
}

void RenderSettings::OnEnable() {
    engine().Facility<RenderWorld>().AddSettings(*this);
}

void RenderSettings::OnDisable() {
    if (RenderWorld* world = engine().FindFacility<RenderWorld>()) {
        world->RemoveSettings(*this);
    }
}

}  // namespace platform
