#pragma once
// Floating money texts above the sections: a paid service shows its amount rising and fading
// where it was earned. The controller installs itself as the wallet's world-text presenter while
// enabled; each text is a pooled copy of a template carrying a UIWorldText.
//
// Content ("UIWorldTextsController"): "textTemplate" (template name).
// Content ("UIWorldText", on the template's root): "textMesh" (the Text that shows the amount).

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/ServiceSingleton.h"

namespace platform::ui {
class RectTransform;
class Text;
}  // namespace platform::ui

namespace Brimvale::UI {

class UIWorldText final : public platform::Component {
public:
    static constexpr float riseUnits = 100.0f;
    static constexpr float riseSeconds = 1.5f;

    void Configure(platform::FieldReader& fields) override;
    platform::ui::Text* textMesh() const { return textMesh_; }
    // Restores the captured look, shows `value`, rises, punches and fades; back to the pool at
    // the end of the fade.
    void Play(const std::string& value);

protected:
    void Awake() override;

private:
    platform::ui::Text* textMesh_ = nullptr;
    platform::ui::RectTransform* textRect_ = nullptr;
    glm::vec2 baseTextAnchoredPosition_{0.0f};
    glm::vec4 baseTextColor_{1.0f};
};

class UIWorldTextsController final : public ServiceSingleton<UIWorldTextsController> {
public:
    void Configure(platform::FieldReader& fields) override;
    // A copy of the template at `position`, lying flat and facing up, showing `value`.
    UIWorldText* CreateWorldText(const glm::vec3& position, const std::string& value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string textTemplate_;
};

}  // namespace Brimvale::UI
