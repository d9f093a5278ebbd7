/*
 * Decides when the special bonus icons appear and disappear, and how long their timed effects
 * last. Update counts down each icon's waiting time, the running effects and the display time of
 * visible icons. Once a second, if one of two slots is free, a random icon whose wait is over is
 * shown and takes the slot. Hiding an icon draws a new wait and frees its slot after a delay. All
 * of this stands still until the tutorial's repair step is completed. Use counts are saved, and
 * they shorten the waits of frequently used offers.
 */
#include "meta/SpecialBonusController.h"

#include <algorithm>
#include <any>

#include "agents/SpecialBonusEvent.h"
#include "core/EventsController.h"
#include "core/SaveController.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveRecords.h"
#include "core/SceneEvent.h"
#include "core/ServiceLocator.h"
#include "core/TimeController.h"
#include "meta/EpicUpgradesController.h"
#include "meta/SpecialBonusIcon.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/FieldReader.h"
#include "platform/time/Engine.h"

namespace Brimvale::Controllers {

BRIMVALE_SAVE_RECORD(SpecialBonusIconSaveData, BonusType, PlayerUsedCount)
BRIMVALE_SAVE_RECORD(SpecialIconsControllerSaveData, bonuses, UsingHelicopterFirstTime)

using Project::SaveController;
using Project::SaveControllerEvent;
using Project::TimeController;

namespace {

bool IsRepairStepCompleted() {
    const auto* tutorial = ServiceLocator<Gameplay::ITutorialProgress>::Instance();
    return tutorial != nullptr && tutorial->IsStepCompleted(TutorialStepType::RepairMysticLights);
}

// Without the upgrades controller the purchase counts as not made, so the shortened waits stay
// possible.
bool IsNoAdsBought() {
    const Gameplay::EpicUpgradesController* epic = Gameplay::EpicUpgradesController::Instance();
    return epic != nullptr && epic->IsNoAdsBought();
}

}  // namespace

void SpecialIconsControllerSaveData::CreateMemento(const SpecialBonusController& owner) {
    bonuses.clear();
    for (const SpecialBonusIcon* icon : owner.specialIcons_) {
        bonuses.push_back({icon->Type(), icon->PlayerUsedCount()});
    }
    // The saved field and the member have different names but carry the same flag in both
    // directions.
    UsingHelicopterFirstTime = owner.usingDragonFirstTime_;
}

void SpecialIconsControllerSaveData::RestoreMemento(SpecialBonusController& owner) const {
    for (const SpecialBonusIconSaveData& entry : bonuses) {
        // An entry whose type has no icon in the scene is skipped, and is therefore absent from
        // the next save, which lists only existing icons.
        SpecialBonusIcon* icon = owner.GetSpecialBonusIconByType(entry.BonusType);
        if (icon == nullptr) {
            continue;
        }
        if (entry.PlayerUsedCount < 0) {
            platform::log::Warning(
                "The saved use count {} of the {} offer is negative and is restored as 0",
                entry.PlayerUsedCount, SpecialBonusTypeName(entry.BonusType));
        }
        icon->SetPlayerUsedCount(std::max(0, entry.PlayerUsedCount));
    }
    owner.usingDragonFirstTime_ = UsingHelicopterFirstTime;
}

SpecialBonusController::SpecialBonusController() = default;

SpecialBonusController::~SpecialBonusController() = default;

void SpecialBonusController::Configure(platform::FieldReader& fields) {
    fields.Field("slotLockedTime", slotLockedTime_);
}

void SpecialBonusController::Awake() {
    // The icons must be collected first: the lookup below reaches the bonus data through them.
    // Without a FastProgress icon the cached multiplier keeps its initial value.
    specialIcons_ = engine().FindObjectsByType<SpecialBonusIcon>(true);
    if (const SpecialBonusItemData* fast =
            GetSpecialBonusDataByType(SpecialBonusType::FastProgress)) {
        cachedFastProgressMultiplier_ = fast->bonusValue;
    }
}

void SpecialBonusController::OnEnable() {
    EventsController::RegisterListener(SceneEvent::EverythingLoaded, this,
                                       &SpecialBonusController::OnEverythingLoaded);
    EventsController::RegisterListener(SaveControllerEvent::PrepareSaveData, this,
                                       &SpecialBonusController::OnPrepareSaveData);
    EventsController::RegisterListener(SpecialBonusEvent::RequestActivateSpecialBonus, this,
                                       &SpecialBonusController::OnRequestActivateSpecialBonus);
    Subscribe1s(true);
}

void SpecialBonusController::OnDisable() {
    EventsController::UnregisterListener(SceneEvent::EverythingLoaded, this,
                                         &SpecialBonusController::OnEverythingLoaded);
    EventsController::UnregisterListener(SaveControllerEvent::PrepareSaveData, this,
                                         &SpecialBonusController::OnPrepareSaveData);
    EventsController::UnregisterListener(SpecialBonusEvent::RequestActivateSpecialBonus, this,
                                         &SpecialBonusController::OnRequestActivateSpecialBonus);
    Subscribe1s(false);
}

void SpecialBonusController::Start() {
    // The clock may have woken after this controller.
    Subscribe1s(true);
}

void SpecialBonusController::Subscribe1s(bool subscribe) {
    TimeController* time = TimeController::Instance();
    // OnEnable and Start both ask for the subscription; subscribed_ makes sure that only one is
    // added. Without a clock the flag stays unchanged, so a later call can still succeed.
    if (time == nullptr || subscribe == subscribed_) {
        return;
    }
    if (subscribe) {
        time->TimeInterval_1s().Add(this, &SpecialBonusController::OnTimeInterval1s);
    } else {
        time->TimeInterval_1s().Remove(this, &SpecialBonusController::OnTimeInterval1s);
    }
    subscribed_ = subscribe;
}

double SpecialBonusController::GetVipReward() const {
    // The cast gives null both when there is no Vip icon and when its data is of another type;
    // either way the reward is 0.
    const auto* vip = dynamic_cast<const SpecialBonusItemDataVip*>(
        GetSpecialBonusDataByType(SpecialBonusType::Vip));
    return vip != nullptr ? vip->GetReward() : 0.0;
}

const SpecialBonusItemData* SpecialBonusController::GetSpecialBonusDataByType(
    SpecialBonusType type) const {
    const SpecialBonusIcon* icon = GetSpecialBonusIconByType(type);
    // The pointer refers to data reached through the icon, so callers should look it up again
    // rather than store it.
    return icon != nullptr ? &icon->specialIconData() : nullptr;
}

SpecialBonusIcon* SpecialBonusController::GetSpecialBonusIconByType(SpecialBonusType type) const {
    for (SpecialBonusIcon* icon : specialIcons_) {
        if (icon->Type() == type) {
            return icon;
        }
    }
    return nullptr;
}

bool SpecialBonusController::IsIconVisible(SpecialBonusType type) const {
    const SpecialBonusIcon* icon = GetSpecialBonusIconByType(type);
    return icon != nullptr && icon->IsVisible();
}

void SpecialBonusController::HideIconAndRestartTimer(SpecialBonusType type) {
    SpecialBonusIcon* icon = GetSpecialBonusIconByType(type);
    if (icon == nullptr) {
        return;
    }
    icon->Hide();
    const SpecialBonusItemData& data = icon->specialIconData();
    float low = data.showTimeRangeMin;
    float high = data.showTimeRangeMax;
    // Both bounds move by the same amount, so the width of the range stays the same. With a range
    // of 60 to 90 and a shortening of 10, the wait is drawn from 50 to 80. Buying the no-ads
    // upgrade turns this off.
    if (icon->PlayerUsedCount() >= frequentUseCount && !IsNoAdsBought()) {
        low -= frequentUseShortening;
        high -= frequentUseShortening;
    }
    // Equal bounds are used directly, without drawing a random number.
    icon->SetTimeToShow(low == high ? low : platform::Random::Shared().Range(low, high));
    // Without this reset the next appearance would start with the old display time and be hidden
    // again almost at once.
    icon->SetIdleTime(0);
    // The slot stays taken for slotLockedTime_ after hiding, which leaves a pause before another
    // icon can fill it. The IsInvoking test keeps a repeated hide from scheduling a second
    // release, which could empty the slot after a new icon has moved in.
    if (firstSlot_ == icon && !IsInvoking(&SpecialBonusController::ReleaseFirstSlot)) {
        Invoke(&SpecialBonusController::ReleaseFirstSlot, slotLockedTime_);
    }
    if (secondSlot_ == icon && !IsInvoking(&SpecialBonusController::ReleaseSecondSlot)) {
        Invoke(&SpecialBonusController::ReleaseSecondSlot, slotLockedTime_);
    }
}

void SpecialBonusController::ReleaseFirstSlot() {
    firstSlot_ = nullptr;
}

void SpecialBonusController::ReleaseSecondSlot() {
    secondSlot_ = nullptr;
}

bool SpecialBonusController::AreIconsOpen() const {
    return IsRepairStepCompleted();
}

void SpecialBonusController::OnTimeInterval1s() {
    // Slots being held back after a hide count as occupied here too.
    if (!AreIconsOpen() || (firstSlot_ != nullptr && secondSlot_ != nullptr)) {
        return;
    }
    std::vector<SpecialBonusIcon*> candidates;
    for (SpecialBonusIcon* icon : specialIcons_) {
        // Icons that are already showing or still waiting cannot be chosen.
        if (icon->IsVisible() || icon->TimeToShow() > 0) {
            continue;
        }
        if (IsFastProgressActive()
                ? icon->Type() == SpecialBonusType::FastProgress
                : IsInstantEntryActive() && icon->Type() == SpecialBonusType::InstantEntrance) {
            continue;
        }
        candidates.push_back(icon);
    }
    if (candidates.empty()) {
        return;
    }
    // Each candidate has one entry, so how long an icon has been ready does not influence the
    // choice.
    const int pick = platform::Random::Shared().Range(0, static_cast<int>(candidates.size()));
    SpecialBonusIcon* icon = candidates[static_cast<size_t>(pick)];
    // At most one icon is shown per tick, so two free slots fill on separate ticks. The first slot
    // is taken if it is free, otherwise the second, which the test at the top left open.
    icon->Show();
    (firstSlot_ == nullptr ? firstSlot_ : secondSlot_) = icon;
}

void SpecialBonusController::Update() {
    if (!AreIconsOpen()) {
        return;
    }
    const float delta = engine().time().deltaTime;
    for (SpecialBonusIcon* icon : specialIcons_) {
        // A timer stops at the first value that is not positive and may end slightly below zero:
        // 0.01 less a frame of 0.02 gives -0.01. Tests must therefore compare with 0 by order, not
        // equality.
        if (icon->TimeToShow() > 0) {
            icon->SetTimeToShow(icon->TimeToShow() - delta);
        }
    }
    if (fastProgressTime_ > 0) {
        fastProgressTime_ -= delta;
    }
    if (instantEntryTime_ > 0) {
        instantEntryTime_ -= delta;
    }
    for (SpecialBonusIcon* icon : specialIcons_) {
        if (!icon->IsVisible()) {
            continue;
        }
        icon->SetIdleTime(icon->IdleTime() + delta);
        // When the player lets the offer pass, it is withdrawn and starts a new wait without its
        // use count rising.
        if (icon->IdleTime() > icon->specialIconData().visibleIdleTime) {
            HideIconAndRestartTimer(icon->Type());
        }
    }
}

void SpecialBonusController::OnRequestActivateSpecialBonus(const std::any& payload) {
    // The pointer form of any_cast returns null for a payload of another type instead of throwing,
    // so such a request is ignored.
    const auto* type = std::any_cast<SpecialBonusType>(&payload);
    if (type == nullptr) {
        return;
    }
    const SpecialBonusItemData* data = GetSpecialBonusDataByType(*type);
    if (*type == SpecialBonusType::FastProgress && data != nullptr) {
        // The duration is set, not added: with 20 seconds left, activating a 60-second bonus again
        // leaves 60, not 80.
        fastProgressTime_ = data->GetBonusDurationTime();
    } else if (*type == SpecialBonusType::InstantEntrance && data != nullptr) {
        instantEntryTime_ = data->GetBonusDurationTime();
    }
    if (SpecialBonusIcon* icon = GetSpecialBonusIconByType(*type)) {
        // Each activation counts, also for types without a timed effect. The new count affects the
        // wait the next time the icon is hidden.
        icon->SetPlayerUsedCount(icon->PlayerUsedCount() + 1);
    }
}

void SpecialBonusController::OnEverythingLoaded() {
    // The counts are read once a run; a resort change only restarts the icons.
    if (!restored_) {
        // Set even when no record is found, since it also tells OnPrepareSaveData that the counts
        // may be stored.
        restored_ = true;
        SpecialIconsControllerSaveData record;
        if (SaveController* save = SaveController::Instance();
            save != nullptr && TryGetRecord(*save, record.key, record)) {
            record.RestoreMemento(*this);
        }
    }
    // This follows the restore because the use counts decide whether the new waits are shortened.
    // It also hides icons left showing from before the load.
    for (SpecialBonusIcon* icon : specialIcons_) {
        HideIconAndRestartTimer(icon->Type());
    }
}

void SpecialBonusController::OnPrepareSaveData() {
    // Before the first load the counts are still at their defaults, and saving them would
    // overwrite the stored ones.
    if (!restored_) {
        return;
    }
    if (SaveController* save = SaveController::Instance()) {
        SpecialIconsControllerSaveData record;
        record.CreateMemento(*this);
        SetRecord(*save, record.key, record);
    }
}

}  // namespace Brimvale::Controllers
