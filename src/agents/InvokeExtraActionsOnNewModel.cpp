/*
 * Carries a client's running service over to the spot of a replacement level model. Awake finds
 * the spot beside this component, OnEnable subscribes to the profit upgrade event, and the handler
 * looks up both the spot still serving and the one now registered for the same stand. It depends
 * on the old spot being marked unused by the time the event arrives.
 */
#include "agents/InvokeExtraActionsOnNewModel.h"

#include "agents/NewModelExtraActions.h"
#include "agents/ProgressableObjective.h"
#include "core/EventsController.h"
#include "platform/scene/GameObject.h"
#include "sections/IProgressableSection.h"
#include "sections/SectionBase.h"
#include "sections/SectionsController.h"
#include "sections/SectionsControllerEvent.h"

using Brimvale::EventsController;
using Brimvale::Controllers::Gameplay::SectionsController;
using Brimvale::Controllers::Gameplay::SectionsControllerEvent;

void InvokeExtraActionsOnNewModel::Awake() {
    thisProgressable_ = gameObject().GetComponent<Modules::Tessel::ProgressableObjective>();
}

void InvokeExtraActionsOnNewModel::OnEnable() {
    // The subscription is kept until OnDestroy, even while the component is disabled. The flag
    // stops a second OnEnable from registering the handler twice.
    if (!listening_) {
        listening_ = true;
        EventsController::RegisterListener(SectionsControllerEvent::SectionProfitUpgraded, this,
                                           &InvokeExtraActionsOnNewModel::OnSectionProfitUpgraded);
    }
}

void InvokeExtraActionsOnNewModel::OnDestroy() {
    if (listening_) {
        listening_ = false;
        EventsController::UnregisterListener(
            SectionsControllerEvent::SectionProfitUpgraded, this,
            &InvokeExtraActionsOnNewModel::OnSectionProfitUpgraded);
    }
}

void InvokeExtraActionsOnNewModel::OnSectionProfitUpgraded(const std::any& payload) {
    if (isInvoked_ || thisProgressable_ == nullptr) {
        return;
    }
    // The pointer form of any_cast gives null for a payload of another type, where the reference
    // form would throw.
    auto* const* upgraded = std::any_cast<Brimvale::Components::SectionBase*>(&payload);
    auto* section = thisProgressable_->ParentSection();
    // Sections are matched by type, not by address. Since the subscription outlasts a disable,
    // events that arrive while the object is inactive are dropped here.
    if (upgraded == nullptr || *upgraded == nullptr || section == nullptr ||
        (*upgraded)->Type() != section->Type() || !gameObject().activeInHierarchy()) {
        return;
    }
    if (!thisProgressable_->IsMarkedUnused()) {
        return;  // the upgrade did not replace this model
    }
    const auto* progressable =
        dynamic_cast<const Brimvale::Components::IProgressableSection*>(section);
    // A dynamic_cast of a null pointer gives null, so a stand with nothing in progress also ends
    // up as a null old spot.
    auto* old = progressable != nullptr
                    ? dynamic_cast<Modules::Tessel::ProgressableObjective*>(
                          progressable->GetProgressingObjective(thisProgressable_->StandIndex()))
                    : nullptr;
    const SectionsController* registry = SectionsController::Instance();
    if (old != nullptr && registry != nullptr) {
        auto* current = dynamic_cast<Modules::Tessel::ProgressableObjective*>(
            registry->GetProgressableStandObjective(section->Type(),
                                                    thisProgressable_->StandIndex()));
        if (current != nullptr) {
            if (auto* extra =
                    current->gameObject().GetComponent<Modules::Tessel::NewModelExtraActions>()) {
                extra->Continue(old);
            }
        }
    }
    // Set even when one of the lookups above found nothing: the first upgrade that retires this
    // model uses up the single attempt.
    isInvoked_ = true;
}
