/*
 * Turns finished taps into picks on the scene. The gesture made in OnEnable feeds OnTap, which
 * filters the tap, casts the ray and passes the clickable it finds to Raise. Raise records the
 * pick and then announces it. Each filter that rejects a tap returns early, leaving the last
 * recorded click as it was.
 */
#include "ui/input/RaycastInputController.h"

#include <vector>

#include "agents/RaycastUtil.h"
#include "agents/TutorialQueries.h"
#include "agents/demons/DemonSpawner.h"
#include "core/EventsController.h"
#include "data/SectionType.h"
#include "platform/input/Gesture.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "sections/MysticLight.h"
#include "sections/SectionBase.h"
#include "ui/ViewQueries.h"
#include "ui/camera/CameraController.h"
#include "ui/input/ClickableObjective.h"

namespace Brimvale::Controllers {
namespace {

using Components::IClickable;

// Sections are named by their type and the spawner by a fixed word, so those names do not depend
// on how the scene's objects are called. A clickable that is not a component has no object to ask
// and gives an empty string.
std::string TargetName(IClickable& clicked) {
    if (const auto* section = dynamic_cast<const Components::SectionBase*>(&clicked)) {
        return std::string(Data::SectionTypeName(section->Type()));
    }
    if (dynamic_cast<const Components::DemonSpawner*>(&clicked) != nullptr) {
        return "DemonSpawner";
    }
    const auto* component = dynamic_cast<const platform::Component*>(&clicked);
    return component != nullptr ? component->gameObject().name() : std::string();
}

}  // namespace

// Both are defaulted here because the header only forward-declares TapGesture, and the unique_ptr
// member needs the complete type to destroy it.
RaycastInputController::RaycastInputController() = default;
RaycastInputController::~RaycastInputController() = default;

void RaycastInputController::Configure(platform::FieldReader& fields) {
    if (fields.Has("layers")) {
        std::vector<int> layers;
        fields.Field("layers", layers);
        // The mask is rebuilt from a default one, so the listed layers replace the initial
        // "everything" instead of adding to it. A list of 0 and 5 joins those two layer masks.
        layerMask = platform::LayerMask();
        for (const int layer : layers) {
            if (layer < 0 || layer > 31) {
                fields.Fail("layers", "layers are numbered 0 to 31");
            }
            layerMask = layerMask | platform::LayerMask::Layer(layer);
        }
    }
}

void RaycastInputController::OnEnable() {
    tapGesture_ = std::make_unique<platform::TapGesture>();
    tapGesture_->StateUpdated = [this](const platform::Gesture& tap) {
        // The gesture also reports its other states here; acting on Ended alone gives one pick per
        // completed tap.
        if (tap.State() == platform::GestureState::Ended) {
            OnTap(tap.Focus());
        }
    };
    engine().Facility<platform::Input>().gestures().AddGesture(*tapGesture_);
}

void RaycastInputController::OnDisable() {
    // The gesture is handed to the input by reference and OnEnable makes a new one each time, so
    // the old one must be taken off the list here first. The input may already be gone, hence the
    // lookup that can give null.
    if (platform::Input* input = engine().FindFacility<platform::Input>(); input && tapGesture_) {
        input->gestures().RemoveGesture(*tapGesture_);
    }
}

Components::IClickable* RaycastInputController::CurrentActiveRaycastTutorialTarget() const {
    // The raw pointer is handed out only while the component reference beside it still holds;
    // otherwise there is no target.
    return tutorialTargetLife_ ? tutorialTarget_ : nullptr;
}

void RaycastInputController::SetCurrentActiveRaycastTutorialTarget(Components::IClickable* target) {
    tutorialTarget_ = target;
    // The cast goes sideways from the interface to the component. A null target, or one that is
    // not a component, leaves the reference empty and so counts as no target.
    tutorialTargetLife_ = dynamic_cast<platform::Component*>(target);
}

void RaycastInputController::OnTap(glm::vec2 screenPoint) {
    if (lockGestures_ || UI::ViewQueries::IsAnyViewActive()) {
        return;
    }
    const CameraController* rig = CameraController::Instance();
    const platform::Camera* camera = rig != nullptr && rig->CameraMain() != nullptr
                                         ? rig->CameraMain()
                                         : platform::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const auto hit = RaycastUtil::GetCameraRaycastHit(*camera, screenPoint, layerMask);
    if (!hit || hit->gameObject == nullptr) {
        return;
    }
    IClickable* clicked = hit->gameObject->GetComponentInParent<IClickable>();
    if (clicked == nullptr) {
        return;
    }
    IClickable* target = CurrentActiveRaycastTutorialTarget();
    // Targets are compared by address, so another component of the same kind is still refused.
    // With no target set, any clickable passes even during the tutorial.
    if (!TutorialQueries::IsTutorialCompleted() && target != nullptr && clicked != target) {
        return;
    }
    Raise(*clicked);
}

// Kinds are tried in this order and the first match raises, with the tapped component as the
// payload. Mystic lights are tried between the spawner and the clickable spots.
void RaycastInputController::Raise(IClickable& clicked) {
    using Event = RaycastInputControllerEvent;
    const std::string target = TargetName(clicked);
    if (auto* section = dynamic_cast<Components::SectionBase*>(&clicked)) {
        // Stored before the event goes out, so a listener that reads LastClick sees this tap and
        // not the one before.
        lastClick_ = {"SectionClicked", target};
        EventsController::TriggerEvent(Event::SectionClicked, section);
    } else if (auto* spawner = dynamic_cast<Components::DemonSpawner*>(&clicked)) {
        lastClick_ = {"DemonSpawnerClicked", target};
        EventsController::TriggerEvent(Event::DemonSpawnerClicked, spawner);
    } else if (auto* light = dynamic_cast<MysticLight*>(&clicked)) {
        lastClick_ = {"MysticLightClicked", target};
        // The light handles its own click; unlike the other kinds, no bus event is raised here.
        light->Click();
    } else if (auto* objective = dynamic_cast<Components::ClickableObjective*>(&clicked)) {
        lastClick_ = {"OtherClickableObjectiveClicked", target};
        EventsController::TriggerEvent(Event::OtherClickableObjectiveClicked, objective);
    }
}

}  // namespace Brimvale::Controllers
