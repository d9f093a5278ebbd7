/*
 * Turns a name into an object and the point on screen where a tap should land. FindObject resolves
 * the name, PickableCollider chooses what to aim at, and the main camera projects that point and
 * decides whether it is visible. The result holds only for the camera as it stands during the
 * call, so a caller that moves the camera has to ask again.
 */
#include "lab/console/ScreenTargets.h"

#include <glm/vec4.hpp>

#include "data/SectionType.h"
#include "lab/console/Console.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "sections/SectionBase.h"
#include "ui/camera/CameraController.h"
#include "ui/input/RaycastInputController.h"

namespace Brimvale {
namespace {

// Section types win over object names: an object named like a section type is reached only when no
// section of that type exists. A name that maps to None is searched for as an ordinary object
// name.
platform::GameObject* FindObject(platform::Engine& engine, const std::string& name) {
    if (const auto type = Data::SectionTypeFromName(name);
        type && *type != Data::SectionType::None) {
        for (Components::SectionBase* section :
             engine.FindObjectsByType<Components::SectionBase>()) {
            if (section->Type() == *type) {
                return &section->gameObject();
            }
        }
    }
    for (const auto& scene : engine.scenes().loadedScenes()) {
        if (!scene->isLoaded()) {
            continue;
        }
        for (const auto& root : scene->rootObjects()) {
            platform::GameObject* found = nullptr;
            root->Visit(false, [&](const platform::GameObject& object) {
                if (object.name() == name) {
                    // The visitor receives const objects while the caller needs a mutable pointer,
                    // hence the cast.
                    found = const_cast<platform::GameObject*>(&object);
                    return false;
                }
                return true;
            });
            if (found != nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

// The first collider on the object that picking can hit.
const platform::Collider* PickableCollider(const platform::GameObject& object) {
    // Without an input controller there is no mask to follow, so every layer counts as pickable.
    const auto* picking = Controllers::RaycastInputController::Instance();
    const platform::LayerMask mask =
        picking != nullptr ? picking->LayerMask() : platform::LayerMask::Everything();
    for (const platform::Collider* collider : object.GetComponents<platform::Collider>()) {
        // The layer belongs to the object, so an object outside the mask gets null however many
        // colliders it has.
        if (collider->isActiveAndEnabled() && mask.Contains(object.layer())) {
            return collider;
        }
    }
    return nullptr;
}

}  // namespace

platform::Camera& MainCamera() {
    // The camera controller's own camera is preferred; the global main camera stands in when the
    // controller or its camera is missing.
    const auto* rig = Controllers::CameraController::Instance();
    platform::Camera* camera = rig != nullptr && rig->CameraMain() != nullptr
                                   ? rig->CameraMain()
                                   : platform::Camera::main();
    if (camera == nullptr) {
        throw CommandError("there is no camera yet: the resort has not loaded");
    }
    return *camera;
}

ScreenTarget FindScreenTarget(platform::Engine& engine, const std::string& name) {
    ScreenTarget target;
    target.object = FindObject(engine, name);
    if (target.object == nullptr) {
        throw CommandError("no section or object \"" + name + "\" in the loaded scenes");
    }
    const platform::Collider* collider = PickableCollider(*target.object);
    // The collider's centre is preferred because an object's position can lie at its edge or foot,
    // where a tap might miss.
    target.world = collider != nullptr ? collider->WorldBounds().center
                                       : target.object->transform().position();
    const platform::Camera& camera = MainCamera();
    const glm::vec3 screen = camera.WorldToScreenPoint(target.world);
    target.screen = {screen.x, screen.y};
    const glm::vec2 size = camera.screenSize();
    const glm::vec4 clip = camera.viewProjectionMatrix() * glm::vec4(target.world, 1.0f);
    // In clip space the visible depth runs from -w to w. Behind a perspective camera w is
    // negative, and for w = -2 no z is both at least 2 and at most -2, so such a point fails even
    // if its screen position looks valid.
    const bool inDepth = clip.z >= -clip.w && clip.z <= clip.w;
    // The far edges are excluded: on a screen 1920 wide, x = 0 is inside and x = 1920 is outside.
    target.visible = camera.isActiveAndEnabled() && inDepth && screen.x >= 0.0f &&
                     screen.y >= 0.0f && screen.x < size.x && screen.y < size.y;
    return target;
}

}  // namespace Brimvale
