/*
 * Shows floating texts in the world with pooled copies of a template. While enabled, the
 * controller is the presenter GameController calls; each call takes a copy from the pool, and Play
 * animates it and gives it back when the fade completes. Because copies are reused, Awake keeps
 * the authored position and colour and every Play starts by restoring them.
 */
#include "ui/hud/UIWorldTextsController.h"

#include <glm/gtc/quaternion.hpp>

#include "economy/GameController.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/views/PoolController.h"

namespace Brimvale::UI {
namespace {

using Controllers::Gameplay::GameController;
using Controllers::Project::PoolController;

constexpr float kPunchSeconds = 0.3f;
constexpr float kPunch = 0.2f;

}  // namespace

void UIWorldText::Configure(platform::FieldReader& fields) {
    fields.Reference("textMesh", textMesh_);
}

// The base look has to be captured before the first Play: after a run the text is shifted and its
// alpha is 0, which would make a useless starting point.
void UIWorldText::Awake() {
    if (textMesh_ != nullptr) {
        textRect_ = textMesh_->gameObject().GetComponent<platform::ui::RectTransform>();
        baseTextColor_ = textMesh_->color();
    }
    if (textRect_ != nullptr) {
        baseTextAnchoredPosition_ = textRect_->anchoredPosition();
    }
}

void UIWorldText::Play(const std::string& value) {
    platform::TweenSystem* tweens = platform::TweenSystem::Of(engine());
    if (textMesh_ == nullptr || textRect_ == nullptr || tweens == nullptr) {
        return;
    }
    textRect_->SetAnchoredPosition(baseTextAnchoredPosition_);
    textMesh_->SetColor(baseTextColor_);
    textMesh_->SetText(value);
    platform::ui::RectTransform* rect = textRect_;
    const glm::vec2 from = baseTextAnchoredPosition_;
    // The offset grows from 0 to 100 in 1.5 seconds and is subtracted from y, so a base y of 20
    // ends at -80.
    tweens
        ->Value(0.0f, riseUnits, riseSeconds,
                [rect, from](float up) { rect->SetAnchoredPosition(from - glm::vec2(0, up)); })
        .SetLink(*this);
    tweens->PunchScale(textMesh_->transform(), glm::vec3(kPunch), kPunchSeconds, 1, 1.0f)
        .SetLink(*this);
    platform::ui::Text* text = textMesh_;
    const glm::vec4 color = baseTextColor_;
    // The fade starts at the authored alpha, so a template at 0.5 does not flash to full opacity.
    // Its completion returns the copy; the rise takes equally long and the punch only 0.3 seconds,
    // so neither is cut short by a wide margin.
    tweens
        ->Value(color.a, 0.0f, riseSeconds,
                [text, color](float alpha) { text->SetColor(glm::vec4(glm::vec3(color), alpha)); })
        .SetLink(*this)
        .OnComplete([this] {
            if (PoolController* pool = PoolController::Instance()) {
                pool->DestroyObject(gameObject());
            }
        });
}

void UIWorldTextsController::Configure(platform::FieldReader& fields) {
    fields.Field("textTemplate", textTemplate_);
}

void UIWorldTextsController::OnEnable() {
    // The presenter captures this controller, so OnDisable must clear it before the controller can
    // go away.
    GameController::SetWorldTextPresenter(
        [this](const glm::vec3& position, const std::string& text, float /*size*/) {
            CreateWorldText(position, text);
        });
}

void UIWorldTextsController::OnDisable() {
    GameController::SetWorldTextPresenter(nullptr);
}

UIWorldText* UIWorldTextsController::CreateWorldText(const glm::vec3& position,
                                                     const std::string& value) {
    PoolController* pool = PoolController::Instance();
    if (pool == nullptr) {
        return nullptr;
    }
    // A quarter turn about x carries the up axis from world y to world z and points the forward
    // axis straight down, which lays the text flat.
    const glm::quat flat = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    platform::GameObject* copy = pool->CreateObject(textTemplate_, position, flat);
    auto* text = copy != nullptr ? copy->GetComponent<UIWorldText>() : nullptr;
    if (text == nullptr) {
        platform::log::Warning("The floating text template '{}' has no UIWorldText", textTemplate_);
        // Without a UIWorldText no fade will ever return this copy, so it goes back to the pool
        // here.
        if (copy != nullptr) {
            pool->DestroyObject(*copy);
        }
        return nullptr;
    }
    text->Play(value);
    return text;
}

}  // namespace Brimvale::UI
