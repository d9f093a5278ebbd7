/*
 * Answers a request for the Vip bonus by playing the authored dragon sequence. The request event
 * and direct callers both go through StartDragonComingInActions, which refuses while canUseDragon_
 * is off. That flag starts on and is changed through SetCanUseDragon.
 */
#include "agents/special/VipController.h"

#include "agents/IFlowBehaviour.h"
#include "agents/SpecialBonusEvent.h"
#include "agents/SpecialBonusType.h"
#include "agents/VipControllerEvent.h"
#include "core/EventsController.h"
#include "platform/scene/FieldReader.h"

using Brimvale::EventsController;
using Brimvale::SpecialBonusType;
using Brimvale::VipControllerEvent;
using Brimvale::Controllers::SpecialBonusEvent;

void VipController::Configure(platform::FieldReader& fields) {
    fields.Reference("dragonComingInActions", dragonComingInActions_);
}

// Disabling does not unregister, so a controller that is enabled again is still registered; the
// flag prevents a duplicate registration.
void VipController::OnEnable() {
    if (!listening_) {
        listening_ = true;
        EventsController::RegisterListener(SpecialBonusEvent::RequestActivateSpecialBonus, this,
                                           &VipController::OnRequestActivateSpecialBonus);
    }
}

void VipController::OnDestroy() {
    if (listening_) {
        listening_ = false;
        EventsController::UnregisterListener(SpecialBonusEvent::RequestActivateSpecialBonus, this,
                                             &VipController::OnRequestActivateSpecialBonus);
    }
}

void VipController::SetCanUseDragon(bool value) {
    // Stored before the event goes out, so a listener that reads CanUseDragon sees the new value.
    // The event is raised even when the value stays the same.
    canUseDragon_ = value;
    EventsController::TriggerEvent(VipControllerEvent::CanUseDragonValueChanged);
}

bool VipController::StartDragonComingInActions(bool /*isPlayerRequest*/) {
    // The authored sequence locks the dragon in its first step, before Play returns.
    if (!canUseDragon_ || dragonComingInActions_ == nullptr) {
        return false;
    }
    dragonComingInActions_->Play();
    return true;
}

void VipController::OnRequestActivateSpecialBonus(const std::any& payload) {
    const auto* type = std::any_cast<SpecialBonusType>(&payload);
    if (type != nullptr && *type == SpecialBonusType::Vip) {
        StartDragonComingInActions(true);
    }
}
