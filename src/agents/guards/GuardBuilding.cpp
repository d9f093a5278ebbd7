/*
 * Opens the guard's house, either straight to its final state or through a timed routine that
 * borrows the camera and gestures. SetPresentationHeld is the one place here that takes and
 * returns them. isOpened_ turns true only at the end of the scene, so until then IsOpening is what
 * tells callers that one is under way.
 */
#include "agents/guards/GuardBuilding.h"

#include "agents/guards/GuardController.h"
#include "agents/guards/GuardPresentation.h"
#include "platform/anim/Animation.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

using Brimvale::GuardPresentation;
using Brimvale::Controllers::Gameplay::GuardController;

void GuardBuilding::Configure(platform::FieldReader& fields) {
    fields.Reference("exMark", exMark_);
    fields.Reference("doorAnimation", doorAnimation_);
}

void GuardBuilding::SetAsOpened() {
    if (doorAnimation_ != nullptr) {
        doorAnimation_->JumpToEnd(openDoorsClip);
    }
    if (exMark_ != nullptr) {
        exMark_->SetActive(false);
    }
    isOpened_ = true;
}

void GuardBuilding::PlayBuyAnimation() {
    StopRoutine(openingRoutine_);
    openingRoutine_ = StartRoutine(PlayOpening(platform::Ref<GuardBuilding>(this)));
}

void GuardBuilding::OnDisable() {
    // An opening cut short must not leave the player without camera and taps.
    SetPresentationHeld(false);
}

void GuardBuilding::SetPresentationHeld(bool held) {
    // Releasing what this house does not hold does nothing, so OnDisable cannot unlock gestures or
    // clear a camera target set by others.
    if (held == holdsPresentation_) {
        return;
    }
    holdsPresentation_ = held;
    GuardPresentation::SetGesturesLocked(held);
    GuardPresentation::SetCameraTarget(held ? &transform() : nullptr);
}

platform::Routine GuardBuilding::PlayOpening(platform::Ref<GuardBuilding> building) {
    platform::WaitWhile viewOpen([] { return GuardPresentation::IsAnyViewActive(); });
    co_await viewOpen;
    if (GuardBuilding* self = building.Get()) {
        self->SetPresentationHeld(true);
    }
    co_await platform::WaitForSeconds(waitBeforeDoors);
    if (GuardBuilding* self = building.Get(); self != nullptr && self->doorAnimation_ != nullptr) {
        self->doorAnimation_->Play(openDoorsClip);
    }
    co_await platform::WaitForSeconds(waitAfterDoors);
    // Reached five seconds after the camera was taken. The guard is started through the
    // controller, which does not depend on the house still existing.
    if (GuardController* controller = GuardController::Instance()) {
        controller->StartGuardAgentBehaviour();
    }
    if (GuardBuilding* self = building.Get()) {
        self->SetPresentationHeld(false);
        self->SetAsOpened();
    }
}
