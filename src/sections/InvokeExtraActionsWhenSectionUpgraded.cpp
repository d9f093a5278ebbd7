/*
 * Flips the active state of the configured objects once at start, if so set, and again on each
 * SectionUpgraded event whose section has the same type as the spot's own while the spot is
 * active. Awake turns the configured pointers into references, caches the service spot and
 * subscribes; OnDestroy unsubscribes. Start and the event handler share InvokeOnUpgraded, and
 * since it toggles, a second run undoes the first.
 */
#include "sections/InvokeExtraActionsWhenSectionUpgraded.h"

#include "core/EventsController.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "sections/IProgressableObjective.h"
#include "sections/SectionBase.h"
#include "sections/SectionsControllerEvent.h"

namespace Brimvale::Components {

using Controllers::Gameplay::SectionsControllerEvent;

void InvokeExtraActionsWhenSectionUpgraded::Configure(platform::FieldReader& fields) {
    fields.Field("invokeOnStart", invokeOnStart_);
    fields.References("toggleObjects", configuredToggleObjects_);
}

void InvokeExtraActionsWhenSectionUpgraded::Awake() {
    toggleObjects_.assign(configuredToggleObjects_.begin(), configuredToggleObjects_.end());
    thisProgressable_ = gameObject().GetComponent<Modules::Tessel::IProgressableObjective>();
    EventsController::RegisterListener(SectionsControllerEvent::SectionUpgraded, this,
                                       &InvokeExtraActionsWhenSectionUpgraded::OnSectionUpgraded);
}

void InvokeExtraActionsWhenSectionUpgraded::Start() {
    if (invokeOnStart_) {
        InvokeOnUpgraded();
    }
}

void InvokeExtraActionsWhenSectionUpgraded::OnDestroy() {
    EventsController::UnregisterListener(SectionsControllerEvent::SectionUpgraded, this,
                                         &InvokeExtraActionsWhenSectionUpgraded::OnSectionUpgraded);
}

void InvokeExtraActionsWhenSectionUpgraded::InvokeOnUpgraded() {
    for (const auto& object : toggleObjects_) {
        if (object) {
            platform::GameObject& target = object->gameObject();
            // Reads the object's own flag, so an inactive parent does not affect the flip. An
            // object listed twice flips twice and ends as it began.
            target.SetActive(!target.activeSelf());
        }
    }
}

void InvokeExtraActionsWhenSectionUpgraded::OnSectionUpgraded(const std::any& payload) {
    // The pointer form yields null on a type mismatch instead of throwing. The payload must hold
    // exactly a SectionBase*; a pointer to a derived class would not match.
    SectionBase* const* upgraded = std::any_cast<SectionBase*>(&payload);
    if (upgraded == nullptr || *upgraded == nullptr) {
        return;
    }
    // The section of the spot (or, on an object without one, of this object's hierarchy).
    const platform::GameObject& spotObject =
        thisProgressable_ != nullptr ? thisProgressable_->ObjectiveObject() : gameObject();
    const SectionBase* own = thisProgressable_ != nullptr
                                 ? thisProgressable_->ParentSection()
                                 : spotObject.GetComponentInParent<SectionBase>();
    // Types are compared, not instances, so another section object of the same type also sets off
    // the reaction.
    if (own != nullptr && own->Type() == (*upgraded)->Type() && spotObject.activeInHierarchy()) {
        InvokeOnUpgraded();
    }
}

}  // namespace Brimvale::Components
