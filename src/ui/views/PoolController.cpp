/*
 * Lends out objects by template name and makes a new copy only when no pooled one matches. An
 * object leaves pool_ when it is handed out and returns to it through DestroyObject.
 */
#include "ui/views/PoolController.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"

namespace Brimvale::Controllers::Project {

void PoolController::Awake() {
    const platform::Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i) {
        pool_.push_back(&own.GetChild(i).gameObject());
    }
}

platform::GameObject* PoolController::CreateObject(const std::string& templateName,
                                                   const glm::vec3& position,
                                                   const glm::quat& rotation,
                                                   platform::Transform* parent) {
    auto found = std::find_if(pool_.begin(), pool_.end(), [&](const platform::GameObject* object) {
        return object->name() == templateName && !object->IsDestroyed();
    });
    platform::GameObject* object =
        found != pool_.end() ? *found : engine().Instantiate(templateName, &transform());
    if (object == nullptr) {
        return nullptr;
    }
    // Copies carry exactly the template's name, so they are found again.
    object->SetName(templateName);
    // Placed before it gets its parent: SetParent with true keeps the placement, so a parent that
    // is moved or turned does not shift the object.
    object->transform().SetPositionAndRotation(position, rotation);
    if (parent != nullptr) {
        object->transform().SetParent(parent, true);
    }
    // Activated after naming, placing and parenting, so it never shows at its old place.
    object->SetActive(true);
    if (found != pool_.end()) {
        pool_.erase(found);
    }
    return object;
}

// Return an object once per hand-out: each call adds an entry, and two entries would give one
// object to two callers.
void PoolController::DestroyObject(platform::GameObject& object) {
    object.transform().SetParent(&transform(), true);
    object.SetActive(false);
    pool_.push_back(&object);
}

}  // namespace Brimvale::Controllers::Project
