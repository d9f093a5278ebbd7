/*
 * Decides when the guard sets out and deals out its waypoints. After loading, an owned guard
 * starts at once beside an opened house; after an upgrade, the house plays its opening first and
 * then calls StartGuardAgentBehaviour itself. The guard's patrol calls GetRandomWaypoint before
 * each walk. Ownership is not stored here but asked of the epic upgrade service each time.
 */
#include "agents/guards/GuardController.h"

#include "agents/guards/GuardAgent.h"
#include "agents/guards/GuardBuilding.h"
#include "core/EventsController.h"
#include "core/SceneEvent.h"
#include "core/ServiceLocator.h"
#include "economy/EpicUpgradesControllerEvents.h"
#include "economy/ProgressionQueries.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace Brimvale::Controllers::Gameplay {

void GuardController::Configure(platform::FieldReader& fields) {
    fields.Reference("guardAgent", guardAgent_);
    fields.Reference("guardBuilding", guardBuilding_);
    fields.Reference("pointsContainer", pointsContainer_);
}

void GuardController::OnEnable() {
    EventsController::RegisterListener(SceneEvent::PostEverythingLoaded, this,
                                       &GuardController::OnPostEverythingLoaded);
    EventsController::RegisterListener(EpicUpgradesControllerEventType::EpicUpgradeUpgraded, this,
                                       &GuardController::OnEpicUpgradeUpgraded);
}

void GuardController::OnDisable() {
    EventsController::UnregisterListener(SceneEvent::PostEverythingLoaded, this,
                                         &GuardController::OnPostEverythingLoaded);
    EventsController::UnregisterListener(EpicUpgradesControllerEventType::EpicUpgradeUpgraded, this,
                                         &GuardController::OnEpicUpgradeUpgraded);
}

// Draws without putting back, so each point is handed out once before the list is refilled from
// the container. With points A, B and C, drawing B leaves A and C, and the fourth call starts with
// all three again; the same point can therefore come twice in a row across a refill. Null means no
// container or no children.
platform::Transform* GuardController::GetRandomWaypoint() {
    if (waypointList_.empty() && pointsContainer_ != nullptr) {
        for (int i = 0; i < pointsContainer_->childCount(); ++i) {
            waypointList_.push_back(&pointsContainer_->GetChild(i));
        }
    }
    if (waypointList_.empty()) {
        return nullptr;
    }
    // The upper bound has to be exclusive: with three points left the index is 0, 1 or 2.
    const int index = platform::Random::Shared().Range(0, static_cast<int>(waypointList_.size()));
    platform::Transform* waypoint = waypointList_[static_cast<size_t>(index)];
    waypointList_.erase(waypointList_.begin() + index);
    return waypoint;
}

void GuardController::StartGuardAgentBehaviour() {
    if (guardAgent_ == nullptr) {
        platform::log::Warning("GuardController '{}' has no guard to start", gameObject().name());
        return;
    }
    // Checked when there is no house, where each later upgrade would otherwise restart the patrol.
    guardStarted_ = true;
    guardAgent_->StartFlowBehaviour();
}

bool GuardController::IsGuardBought() {
    // A missing service counts as not bought.
    const auto* epic = ServiceLocator<IEpicUpgradeBonuses>::Instance();
    return epic != nullptr && epic->IsGuardBought();
}

void GuardController::OnPostEverythingLoaded() {
    if (!IsGuardBought()) {
        return;
    }
    if (guardBuilding_ != nullptr) {
        guardBuilding_->SetAsOpened();
    }
    StartGuardAgentBehaviour();
}

void GuardController::OnEpicUpgradeUpgraded() {
    // The payload is the meta layer's upgrade, out of reach here. The guard is owned exactly
    // when GuardianOfHell reaches its last level, so the upgrade that makes it owned while the
    // house is still closed is that one.
    if (!IsGuardBought()) {
        return;
    }
    if (guardBuilding_ == nullptr) {
        if (!guardStarted_) {
            StartGuardAgentBehaviour();
        }
        return;
    }
    // Later upgrades also get this far once the guard is owned; the first check covers a finished
    // opening, the second one still running.
    if (!guardBuilding_->IsOpened() && !guardBuilding_->IsOpening()) {
        guardBuilding_->PlayBuyAnimation();
    }
}

}  // namespace Brimvale::Controllers::Gameplay
