/*
 * Runs the burning, saving and rewarding of the lights found in the loaded scenes.
 * EverythingLoaded collects them, restores their saved times, takes off the time away and only
 * then sets isInit_, which both Update and the save handler wait for. From then on Update burns
 * the lights each frame, and a tap on one that is out relights it, pays the wallet and announces
 * the repair. Saved times are matched to lights by position in the list, so the order in which
 * lights are found must stay the same between sessions.
 */
#include "sections/MysticLightsController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "core/EventsController.h"
#include "core/RaycastInputControllerEvent.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveRecords.h"
#include "core/SceneEvent.h"
#include "core/ServiceLocator.h"
#include "core/TimeController.h"
#include "data/EpicUpgradeType.h"
#include "data/GlobalSettingsController.h"
#include "data/GlobalSettingsData.h"
#include "economy/GameController.h"
#include "economy/ProgressionQueries.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Engine.h"
#include "sections/MysticLight.h"
#include "sections/MysticLightsControllerEvent.h"
#include "sections/SectionsController.h"
#include "services/AnalyticsUtil.h"

namespace Brimvale::Controllers::Gameplay {

BRIMVALE_SAVE_RECORD(MysticLightsControllerSaveData, DurabilityTimes)

using Project::SaveController;
using Project::SaveControllerEvent;
using Project::TimeController;

// ---- save record ---------------------------------------------------------------------------

void MysticLightsControllerSaveData::CreateMemento(const MysticLightsController& owner) {
    // The out flag is not stored: a light restored with no time left goes out at its first Burn.
    DurabilityTimes.clear();
    for (const MysticLight* light : owner.mysticLights_) {
        DurabilityTimes.push_back(light->DurabilityTimeProcess());
    }
}

void MysticLightsControllerSaveData::RestoreMemento(MysticLightsController& owner) const {
    const float fullTime = GlobalSettingsController::Current().mysticLightDurabilityTime;
    const size_t count = std::min(DurabilityTimes.size(), owner.mysticLights_.size());
    int clamped = 0;
    for (size_t i = 0; i < count; ++i) {
        const float saved = DurabilityTimes[i];
        // Finiteness is tested first because clamp would pass NaN through. With a full time of
        // 300, a saved 450 becomes 300 and -5 becomes 0, while NaN and infinity both become 0.
        const float time = std::isfinite(saved) ? std::clamp(saved, 0.0f, fullTime) : 0.0f;
        // Also true for NaN, which is unequal to everything, so those values are counted as well.
        if (time != saved) {
            ++clamped;
        }
        owner.mysticLights_[i]->SetDurabilityTimeProcess(time);
    }
    if (clamped > 0) {
        platform::log::Warning(
            "{} saved mystic light burn times lie outside 0-{} s and are restored inside it",
            clamped, fullTime);
    }
}

// ---- life ----------------------------------------------------------------------------------

void MysticLightsController::OnEnable() {
    // Guards against registering the listeners again when the object is re-enabled.
    if (!listening_) {
        Listen(true);
    }
}

void MysticLightsController::OnDestroy() {
    if (listening_) {
        Listen(false);
    }
}

// One list serves both registering and unregistering, so the two cannot fall out of step.
void MysticLightsController::Listen(bool on) {
    listening_ = on;
    EventsController::SetListener(on, RaycastInputControllerEvent::MysticLightClicked, this,
                                  &MysticLightsController::OnMysticLightClicked);
    EventsController::SetListener(on, SceneEvent::EverythingLoaded, this,
                                  &MysticLightsController::OnEverythingLoaded);
    EventsController::SetListener(on, SaveControllerEvent::PrepareSaveData, this,
                                  &MysticLightsController::OnPrepareSaveData);
}

void MysticLightsController::Update() {
    if (!isInit_) {
        return;
    }
    const float deltaTime = engine().time().deltaTime;
    for (MysticLight* light : mysticLights_) {
        light->Burn(deltaTime);
    }
}

void MysticLightsController::OnEverythingLoaded() {
    // Without a save controller or a record, the lights keep the time they already hold, which is
    // zero for one that was never set.
    mysticLights_ = engine().FindObjectsByType<MysticLight>();
    if (const SaveController* save = SaveController::Instance()) {
        MysticLightsControllerSaveData record;
        if (TryGetRecord(*save, saveKey, record)) {
            record.RestoreMemento(*this);
        }
    }
    // Lights that burned out while the player was away are out at once.
    const TimeController* clock = TimeController::Instance();
    const float away = clock != nullptr ? clock->TimeSinceLastSession() : 0.0f;
    for (MysticLight* light : mysticLights_) {
        // Has to follow the restore, which would overwrite the result. After 30 s away, a light
        // with 100 s left has 70, and one with 20 s left has 0 and goes out at its first Burn.
        light->SetDurabilityTimeProcess(std::max(0.0f, light->DurabilityTimeProcess() - away));
    }
    // Set last, so that no light burns and no save is written from half-restored times.
    isInit_ = true;
}

void MysticLightsController::OnPrepareSaveData() {
    SaveController* save = SaveController::Instance();
    // Before the restore the lights know nothing yet; storing then would put every light out.
    if (save == nullptr || !isInit_) {
        return;
    }
    MysticLightsControllerSaveData record;
    record.CreateMemento(*this);
    SetRecord(*save, saveKey, record);
}

// ---- repairs -------------------------------------------------------------------------------

void MysticLightsController::OnMysticLightClicked(MysticLight* light) {
    // A burning light ignores taps, so the reward is paid once per burnout.
    if (light == nullptr || !light->IsDestroyed()) {
        return;
    }
    // Clears the out flag before the payment and the event, so listeners find the light already
    // lit and a repeated tap is refused above.
    light->Repair();
    AnalyticsUtil::SendAllAnalyticsEvent(AnalyticsEventType::Fixed, light->gameObject().name());
    // Without a wallet the light stays lit and the event is still raised; only the payment is
    // dropped.
    if (GameController* wallet = GameController::Instance()) {
        wallet->AddMoneyWithCreateWorldCanvasText(light->MoneyTextSpawnLocator().position(),
                                                  GetMysticLightMoneyReward(), rewardTextSize);
    } else {
        platform::log::Warning("Mystic light '{}' was relit with no wallet to pay into",
                               light->gameObject().name());
    }
    EventsController::TriggerEvent(MysticLightsControllerEvent::LightRepaired, light);
}

// Earnings per second times reward seconds times the bonus multiplier: 200 per second over 30 s
// with a bonus of 0.5 pays 200 * 30 * 1.5 = 9000. Without a sections registry the reward is 0.
double MysticLightsController::GetMysticLightMoneyReward() const {
    const SectionsController* registry = SectionsController::Instance();
    const double earnings =
        registry != nullptr ? registry->GetMoneyEarningsPerSecond(Data::SectionType::None) : 0.0;
    return earnings * GlobalSettingsController::Current().mysticLightSecondsReward *
           GetEpicUpgradeBonusMultiplier();
}

double MysticLightsController::GetEpicUpgradeBonusMultiplier() {
    const auto* epic = ServiceLocator<IEpicUpgradeBonuses>::Instance();
    const float bonus =
        epic != nullptr
            ? epic->GetCurrentBonusValueByType(Data::EpicUpgradeType::BetterMysticLights)
            : 0.0f;
    // -1 is the answer of an upgrade without a bonus record: no bonus, not a lost reward.
    return 1.0 + std::max(0.0f, bonus);
}

MysticLight* MysticLightsController::GetNearestMysticLight(const glm::vec3& from) const {
    MysticLight* nearest = nullptr;
    float nearestDistance = 0;
    for (MysticLight* light : mysticLights_) {
        if (!light->IsDestroyed()) {
            continue;
        }
        const float distance = glm::distance(from, light->transform().position());
        // The null test admits the first candidate whatever its distance. The strict comparison
        // keeps the light found earlier when two are equally far.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = light;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Also true for an empty list, and so before the lights have been collected.
bool MysticLightsController::IsAllLightsRepaired() const {
    return std::none_of(mysticLights_.begin(), mysticLights_.end(),
                        [](const MysticLight* light) { return light->IsDestroyed(); });
}

// Puts out burning lights and replays the out effect on those already dark. No event is raised,
// and before loading it does nothing.
void MysticLightsController::DestroyAllMysticLights() {
    for (MysticLight* light : mysticLights_) {
        light->SetAsDestroyed();
    }
}

}  // namespace Brimvale::Controllers::Gameplay
