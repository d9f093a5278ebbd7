#pragma once
// How a brazier shows its state: while lit, its flame (the primitive renderers of this object
// and its children) shrinks and darkens as the burn time runs out, and flickers; while out, the
// flame is hidden and the tap hint floats above the dark bowl, bobbing, so the player sees there
// is something to tap.
//
// Content ("MysticLightFlame"): "light" (object with the MysticLight; the nearest one above
// this object when absent), "tapHint" (object shown while the light is out), "dimColor" (the
// colour the flame fades to, "#RRGGBB"), "smallestScale" (the flame's size with no time left,
// as a fraction of its full size).

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

#include "platform/scene/Component.h"

class MysticLight;

namespace platform {
class GameObject;
class PrimitiveRenderer;
}  // namespace platform

namespace Brimvale::Components {

class MysticLightFlame : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowLit(float burnedFraction, float time);
    void ShowOut(float time);
    void SetFlameVisible(bool visible);

    MysticLight* light_ = nullptr;
    platform::GameObject* tapHint_ = nullptr;
    glm::vec4 dimColor_{0.43f, 0.1f, 0.04f, 1.0f};
    float smallestScale_ = 0.3f;
    std::vector<platform::PrimitiveRenderer*> flameRenderers_;
    std::vector<glm::vec4> fullColors_;
    glm::vec3 fullScale_{1.0f};
    glm::vec3 hintPosition_{0.0f};
    bool flameVisible_ = true;
};

}  // namespace Brimvale::Components
