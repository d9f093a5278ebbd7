/*
 * Switches two lists of objects on opposite edges of its own activation: enabling turns the first
 * list off, disabling turns the second on, and neither edge undoes the other. Awake must first
 * copy the configured pointers into the Refs that both edges read. Clearing the active flag mutes
 * both edges without reverting earlier switches.
 */
#include "sections/EnableDisableActivator.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace Brimvale::Components {
namespace {

// Checks the object and then each ancestor, so destruction that began at a parent counts too.
bool IsBeingDestroyed(const platform::GameObject& object) {
    for (const platform::Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        if (at->gameObject().IsDestroyed()) {
            return true;
        }
    }
    return false;
}

}  // namespace

void EnableDisableActivator::Configure(platform::FieldReader& fields) {
    fields.Field("unparentOnStart", unparentOnStart_);
    fields.References("objectsToDisable", configuredToDisable_);
    fields.References("objectsToEnable", configuredToEnable_);
    fields.Field("IsActive", isActive_);
}

void EnableDisableActivator::Awake() {
    objectsToDisable_.assign(configuredToDisable_.begin(), configuredToDisable_.end());
    objectsToEnable_.assign(configuredToEnable_.begin(), configuredToEnable_.end());
    if (!unparentOnStart_) {
        return;
    }
    // An object left under this one would go inactive together with it, just when OnDisable wants
    // it on.
    for (const auto* list : {&objectsToDisable_, &objectsToEnable_}) {
        for (const auto& object : *list) {
            if (object) {
                object->transform().SetParent(nullptr, true);
            }
        }
    }
}

void EnableDisableActivator::OnEnable() {
    if (isActive_) {
        SetAllActive(objectsToDisable_, false);
    }
}

void EnableDisableActivator::OnDisable() {
    // Going inactive because the scene is being destroyed swaps nothing.
    if (isActive_ && !IsBeingDestroyed(gameObject())) {
        SetAllActive(objectsToEnable_, true);
    }
}

void EnableDisableActivator::SetAllActive(
    const std::vector<platform::Ref<platform::Component>>& objects, bool active) {
    for (const auto& object : objects) {
        // Empty or destroyed entries are skipped, and the rest still switch.
        if (object && !object->gameObject().IsDestroyed()) {
            object->gameObject().SetActive(active);
        }
    }
}

}  // namespace Brimvale::Components
