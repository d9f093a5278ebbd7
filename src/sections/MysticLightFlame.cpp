/*
 * Redraws a flame every frame from the state of its light, which it reads but never changes. Awake
 * finds the light and records the authored scale, colours and hint position. Update then picks
 * ShowLit or ShowOut, and both compute from those recorded values rather than from the current
 * ones, so nothing drifts over time. Without a light, Update does nothing.
 */
#include "sections/MysticLightFlame.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GlobalSettingsController.h"
#include "data/GlobalSettingsData.h"
#include "platform/log/Log.h"
#include "platform/render/PrimitiveRenderer.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Engine.h"
#include "sections/MysticLight.h"

namespace Brimvale::Components {
namespace {

// A flame licks about three times a second; the hint bobs slower, like a lure.
constexpr float kFlickerSpeed = 19.0f;
// The flame's height swings between 0.92 and 1.08 of its current size.
constexpr float kFlickerDepth = 0.08f;
// In radians per second: one bob takes 2π / 3, about 2.1 s.
constexpr float kHintBobSpeed = 3.0f;
constexpr float kHintBobHeight = 0.25f;
constexpr float kHintPulse = 0.12f;

}  // namespace

void MysticLightFlame::Configure(platform::FieldReader& fields) {
    fields.Reference("light", light_);
    fields.Reference("tapHint", tapHint_);
    if (fields.Has("dimColor")) {
        std::string text;
        fields.Field("dimColor", text);
        const auto color = platform::PrimitiveRenderer::ParseColor(text);
        if (!color) {
            fields.Fail("dimColor", "'" + text + "' is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        dimColor_ = *color;
    }
    fields.Field("smallestScale", smallestScale_);
    // At 1 the flame keeps its size to the end; at 0 it shrinks to nothing.
    if (smallestScale_ < 0 || smallestScale_ > 1) {
        fields.Fail("smallestScale", "must lie between 0 and 1");
    }
}

void MysticLightFlame::Awake() {
    if (light_ == nullptr) {
        light_ = gameObject().GetComponentInParent<MysticLight>();
    }
    if (light_ == nullptr) {
        platform::log::Warning("MysticLightFlame '{}' belongs to no mystic light",
                               gameObject().name());
    }
    flameRenderers_ = gameObject().GetComponentsInChildren<platform::PrimitiveRenderer>(true);
    // Filled in renderer order, because ShowLit pairs colours and renderers by index.
    for (const platform::PrimitiveRenderer* renderer : flameRenderers_) {
        fullColors_.push_back(renderer->Color());
    }
    // Must be read before the first ShowLit, which overwrites the local scale.
    fullScale_ = transform().localScale();
    if (tapHint_ != nullptr) {
        hintPosition_ = tapHint_->transform().localPosition();
    }
}

void MysticLightFlame::Update() {
    if (light_ == nullptr) {
        return;
    }
    const auto time = static_cast<float>(engine().time().time);
    const float fullTime =
        Controllers::GlobalSettingsController::Current().mysticLightDurabilityTime;
    const float left = light_->DurabilityTimeProcess();
    // A light can have no time left before Burn has flagged it as out, so both are tested. The
    // test on the full time also keeps the division below from dividing by zero.
    if (light_->IsDestroyed() || left <= 0 || fullTime <= 0) {
        ShowOut(time);
    } else {
        ShowLit(std::clamp(left / fullTime, 0.0f, 1.0f), time);
    }
}

// Despite its name, burnedFraction is the share of burn time still left: 1 is freshly lit, 0 is
// spent.
void MysticLightFlame::ShowLit(float burnedFraction, float time) {
    SetFlameVisible(true);
    const float flicker = 1.0f + kFlickerDepth * std::sin(time * kFlickerSpeed);
    // With a smallest scale of 0.3 and half the time left, this gives 0.3 + 0.7 * 0.5 = 0.65 of
    // full size.
    const float size = smallestScale_ + (1.0f - smallestScale_) * burnedFraction;
    transform().SetLocalScale(fullScale_ * glm::vec3(size, size * flicker, size));
    for (size_t i = 0; i < flameRenderers_.size(); ++i) {
        flameRenderers_[i]->SetColor(glm::mix(dimColor_, fullColors_[i], burnedFraction));
    }
    if (tapHint_ != nullptr && tapHint_->activeSelf()) {
        tapHint_->SetActive(false);
    }
}

void MysticLightFlame::ShowOut(float time) {
    SetFlameVisible(false);
    if (tapHint_ == nullptr) {
        return;
    }
    if (!tapHint_->activeSelf()) {
        tapHint_->SetActive(true);
    }
    const float wave = std::sin(time * kHintBobSpeed);
    platform::Transform& hint = tapHint_->transform();
    hint.SetLocalPosition(hintPosition_ + glm::vec3(0.0f, kHintBobHeight * wave, 0.0f));
    // The position is an offset from the authored one, but this scale replaces the authored one,
    // running from 0.88 to 1.12. Both use the same wave, so the hint is largest at the top of its
    // bob.
    hint.SetLocalScale(glm::vec3(1.0f + kHintPulse * wave));
}

void MysticLightFlame::SetFlameVisible(bool visible) {
    // Touches the renderers on a change only. As the flag starts true, a renderer authored
    // disabled stays so until the flame returns from being out.
    if (flameVisible_ == visible) {
        return;
    }
    flameVisible_ = visible;
    for (platform::PrimitiveRenderer* renderer : flameRenderers_) {
        renderer->SetEnabled(visible);
    }
}

}  // namespace Brimvale::Components
