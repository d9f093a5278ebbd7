#pragma once
// The pieces the upgrade panels, the build list and the statistics are made of.
//
//   {"type": "ProgressBar", "target": "fill", "maxWidth": 600, "leftValueText": "left"}
//   {"type": "UpgradeViewItem", "upgradePrice": "caption", "upgradeButton": "button",
//    "processingLevel": "level", "uiEffect": "grey"}
//   {"type": "ButtonHoldable"}   (beside a Button; repeats its click while held)
//   {"type": "UIProgressBar", "progressFill": "fill"}   (on a world canvas under a spot)

#include <string>

#include <glm/vec4.hpp>
#include "platform/scene/Component.h"

#include "platform/ui/Selectable.h"

namespace platform {
class Engine;
class ParticleSystem;
}  // namespace platform
namespace platform::ui {
class Button;
class Image;
class RectTransform;
class Text;
class Canvas;
}  // namespace platform::ui
namespace Modules::Tessel {
class ProgressableObjective;
}

namespace Brimvale::UI {

// Writes `text` when the element exists and shows something else.
void ShowText(platform::ui::Text* element, const std::string& text);
// Shows or hides an object when it exists.
void ShowObject(platform::GameObject* object, bool shown);

// Whether the language shown has changed since the last call (true on the first): views whose
// texts are written from code redo them then.
class LanguageWatch {
public:
    bool Changed(platform::Engine& engine);

private:
    std::string shown_;
};

// A horizontal bar made by stretching its fill between minWidth and maxWidth.
class ProgressBar final : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;
    // Texts left empty keep their labels.
    void SetValue(float value, float min, float max, const std::string& left = {},
                  const std::string& current = {}, const std::string& right = {});
    float currentNormalizedValue() const { return currentNormalizedValue_; }
    void SetCurrentValueActive(bool state);

private:
    platform::ui::Image* background_ = nullptr;
    platform::ui::RectTransform* target_ = nullptr;
    float minWidth_ = 0;
    float maxWidth_ = 100;
    platform::ui::Text* leftValueText_ = nullptr;
    platform::ui::Text* currentValueText_ = nullptr;
    platform::ui::Text* rightValueText_ = nullptr;
    float currentNormalizedValue_ = 0;
};

// One upgrade track's item: its caption, its optional level and its button, greyed while the
// button cannot be pressed.
class UpgradeViewItem : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;
    void SetPrice(const std::string& caption);
    void SetLevel(int level);
    void SetButtonInteractable(bool interactable);
    platform::ui::Button* UpgradeButton() const { return upgradeButton_; }

private:
    platform::ui::Text* upgradePrice_ = nullptr;
    platform::ui::Text* processingLevel_ = nullptr;
    platform::ui::Button* upgradeButton_ = nullptr;
    platform::GameObject* uiEffect_ = nullptr;
};

// The universal panel's stands item: a type of its own so content can tell it apart.
class UpgradeViewItemStandsUniversal final : public UpgradeViewItem {};

// The lifts' queue item with its level bar.
class UpgradeViewItemLiftQueue final : public UpgradeViewItem {
public:
    void Configure(platform::FieldReader& fields) override;
    void UpdateProgressBar(float currentValue, float min, float max);

private:
    ProgressBar* progressBar_ = nullptr;
};

// A park entrance stand: its processing track, its level and its queue gauge.
class UpgradeParkEntranceStandItem final : public UpgradeViewItem {
public:
    void Configure(platform::FieldReader& fields) override;
    void SetStandLevel(int level);
    void SetCustomersQueueText(int customersInQueue, float customersPerMin);
    void SetBarColor(int customersInQueue, float customersPerMin);

private:
    platform::ui::Text* standLevel_ = nullptr;
    platform::ui::Text* customersQueueText_ = nullptr;
    platform::ui::Image* bar_ = nullptr;
    glm::vec4 low_{0.24f, 0.78f, 0.35f, 1.0f};
    glm::vec4 medium_{0.96f, 0.65f, 0.14f, 1.0f};
    glm::vec4 high_{0.89f, 0.23f, 0.2f, 1.0f};
};

// Repeats its button's click while held: the first repeat 0.25 s after the press, then each
// interval 15% shorter, from 0.5 s down to 0.05 s. A button that stops being interactable
// ends the hold.
class ButtonHoldable final : public platform::Component, public platform::ui::IClickHandler {
public:
    static constexpr float maxFrequency = 0.5f;
    static constexpr float minFrequency = 0.05f;

    void OnClick() override;
    bool held() const { return isPointerDown_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void PlayEffect();

    platform::ui::Button* button_ = nullptr;
    platform::ParticleSystem* clickParticleEffect_ = nullptr;
    bool isPointerDown_ = false;
    bool wasPressed_ = false;
    float frequency_ = maxFrequency;
    float time_ = 0;
};

// The bar over a working spot: shown while its spot serves someone, filled with the progress.
class UIProgressBar final : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;
    bool shown() const;
    // The spot it sits over; null outside one.
    const Modules::Tessel::ProgressableObjective* spot() const { return progressable_; }

protected:
    void Awake() override;
    void Update() override;

private:
    platform::ui::Image* progressFill_ = nullptr;
    platform::ui::Canvas* canvas_ = nullptr;
    Modules::Tessel::ProgressableObjective* progressable_ = nullptr;
};

}  // namespace Brimvale::UI
