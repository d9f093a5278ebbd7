#pragma once
// Tap picking: a completed tap on the 3D scene casts the main camera's ray against the pickable
// layers, takes the first clickable component on the hit object or its parents and announces
// what kind of thing it is (a section, the demon spawner, a mystic light, a clickable spot).
// Taps are ignored while gestures are locked or a view is open; until the tutorial is completed,
// a set tutorial target is the only thing that can be tapped.
//
// Content ("RaycastInputController"): "layers" (the pickable layer numbers; every layer when
// absent).

#include <glm/vec2.hpp>

#include <memory>
#include <string>

#include "core/RaycastInputControllerEvent.h"
#include "core/ServiceSingleton.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Ref.h"

namespace platform {
class Gesture;
class TapGesture;
}  // namespace platform

namespace Brimvale::Components {
class IClickable;
}

namespace Brimvale::Controllers {

class RaycastInputController : public ServiceSingleton<RaycastInputController> {
public:
    // The last picking event: its name and what was tapped (the section type, "DemonSpawner",
    // or the tapped object's name). Empty before the first.
    struct Click {
        std::string event;
        std::string target;
    };

    RaycastInputController();
    ~RaycastInputController() override;

    platform::TapGesture* TapGesture() const { return tapGesture_.get(); }
    platform::LayerMask LayerMask() const { return layerMask; }
    void SetLayerMask(platform::LayerMask mask) { layerMask = mask; }
    bool LockGestures() const { return lockGestures_; }
    void SetLockGestures(bool value) { lockGestures_ = value; }
    Components::IClickable* CurrentActiveRaycastTutorialTarget() const;
    void SetCurrentActiveRaycastTutorialTarget(Components::IClickable* target);

    // Picks at a screen point as a completed tap there would.
    void OnTap(glm::vec2 screenPoint);
    const Click& LastClick() const { return lastClick_; }

    void Configure(platform::FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Raise(Components::IClickable& clicked);

    platform::LayerMask layerMask = platform::LayerMask::Everything();
    std::unique_ptr<platform::TapGesture> tapGesture_;
    bool lockGestures_ = false;
    Components::IClickable* tutorialTarget_ = nullptr;
    platform::Ref<platform::Component> tutorialTargetLife_;
    Click lastClick_;
};

}  // namespace Brimvale::Controllers
