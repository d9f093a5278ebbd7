#pragma once
// The panels' show and hide slides. A show slides each part of a panel in from off screen on
// the left, a twentieth of a second apart; a hide slides the panel out to the left and then
// calls what finishes the hide. Under reduced motion both happen at once.
//
//   {"type": "DoShowPartialUI", "targetRect": "header"}
//   {"type": "DoShowUI", "targetRect": "panel", "actions": ["showHeader", "showBody"]}
//   {"type": "DoHideUI", "targetRect": "panel", "backgroundImage": "dimmer"}

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/CallList.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "tutorial/flow/BaseFlowAction.h"

namespace platform::ui {
class Image;
class RectTransform;
}  // namespace platform::ui

namespace TesselModules::FlowActions {

class DoShowPartialUI final : public BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    void ResetAction() override;
    platform::Routine GetActionEnumerator() override;
    glm::vec2 fromValue() const { return fromValue_; }
    glm::vec2 toValue() const { return toValue_; }

protected:
    void Awake() override;

private:
    platform::ui::RectTransform* targetRect_ = nullptr;
    glm::vec2 fromValue_{0.0f};
    glm::vec2 toValue_{0.0f};
    float waitForNextTime_ = 0.05f;
    float duration_ = 0.3f;
    platform::Ease ease_ = platform::Ease::OutQuart;
    platform::Tween anchorPosTween_;
};

class DoShowUI final : public BaseWaitFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    void ResetAction() override;
    platform::Routine GetActionEnumerator() override;
    platform::CallList& onCompleted() { return onCompleted_; }

protected:
    void Awake() override;

private:
    std::vector<DoShowPartialUI*> actions_;
    platform::ui::RectTransform* targetRect_ = nullptr;
    glm::vec2 baseAnchoredPosition_{0.0f};
    bool baseGiven_ = false;
    platform::CallList onCompleted_;
};

class DoHideUI final : public BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    void ResetAction() override;
    platform::Routine GetActionEnumerator() override;
    platform::CallList& onCompleted() { return onCompleted_; }
    // What the view's hide runs when the slide is over; replaces the one set before.
    void SetCompletionCallback(std::function<void()> callback) {
        completion_ = std::move(callback);
    }
    glm::vec2 fromValue() const { return fromValue_; }
    glm::vec2 toValue() const { return toValue_; }

    // How far left a panel slides to leave the screen.
    static constexpr float kHideDistance = 1200.0f;

protected:
    void Awake() override;

private:
    platform::ui::RectTransform* targetRect_ = nullptr;
    platform::ui::Image* backgroundImage_ = nullptr;
    float backgroundAlpha_ = 1.0f;
    glm::vec2 fromValue_{0.0f};
    glm::vec2 toValue_{0.0f};
    float waitForNextTime_ = 0.05f;
    float duration_ = 0.15f;
    platform::Ease ease_ = platform::Ease::Linear;
    platform::Tween anchorPosTween_;
    platform::Tween backgroundTween_;
    platform::CallList onCompleted_;
    std::function<void()> completion_;
};

}  // namespace TesselModules::FlowActions
