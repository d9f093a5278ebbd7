/*
 * Builds one Booster per data record in Start, sets the saved levels on them, and answers bonus
 * and price queries from record and level. Upgrade takes the diamonds, raises the level and then
 * announces it. On PrepareSaveData the whole list is written back as pairs of Guid and level. The
 * list owns the boosters, and the pointers handed out refer into it.
 */
#include "meta/BoostersController.h"

#include "core/EventsController.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveRecords.h"
#include "data/BoosterData.h"
#include "data/BoosterDataCollection.h"
#include "data/DataLibrary.h"
#include "economy/GameController.h"
#include "platform/log/Log.h"

namespace Brimvale::Controllers::Gameplay {

BRIMVALE_SAVE_RECORD(BoosterSaveData, Guid, Level)
BRIMVALE_SAVE_RECORD(BoostersControllerSaveData, boostersSaveData)

using Project::SaveController;
using Project::SaveControllerEvent;

void BoostersControllerSaveData::CreateMemento(const BoostersController& owner) {
    // Emptied first so that a record used twice does not hold each booster twice.
    boostersSaveData.clear();
    for (const auto& booster : owner.boostersList_) {
        boostersSaveData.push_back({booster->Data().Guid, booster->Level()});
    }
}

// Entries are matched by Guid, not by position, so records may be reordered or added without
// levels moving to another booster. A booster without an entry keeps its level, and of two entries
// with the same Guid the later one wins.
void BoostersControllerSaveData::RestoreMemento(BoostersController& owner) const {
    for (const BoosterSaveData& entry : boostersSaveData) {
        for (const auto& booster : owner.boostersList_) {
            if (booster->Data().Guid == entry.Guid) {
                booster->SetLevel(RestoredInRange("level of booster " + entry.Guid, entry.Level, 0,
                                                  booster->Data().maxLevel));
                break;
            }
        }
    }
}

void BoostersController::Configure(platform::FieldReader& fields) {
    Data::DataLibrary::ReadField(fields, "boosterDataCollection", boosterDataCollection_);
}

void BoostersController::OnEnable() {
    EventsController::RegisterListener(SaveControllerEvent::PrepareSaveData, this,
                                       &BoostersController::OnPrepareSaveData);
}

void BoostersController::OnDisable() {
    EventsController::UnregisterListener(SaveControllerEvent::PrepareSaveData, this,
                                         &BoostersController::OnPrepareSaveData);
}

// The list must exist before the restore, because RestoreMemento only sets levels on boosters it
// finds there.
void BoostersController::Start() {
    if (boosterDataCollection_ != nullptr) {
        for (const Data::BoosterData* data : boosterDataCollection_->boosterDatas) {
            // Each booster is allocated on its own, so its address stays the same while the vector
            // grows. It keeps a pointer to its data record, which must outlive it.
            boostersList_.push_back(std::make_unique<Booster>(*data));
        }
    }
    BoostersControllerSaveData record;
    if (SaveController* save = SaveController::Instance();
        save != nullptr && TryGetRecord(*save, record.key, record)) {
        record.RestoreMemento(*this);
    }
}

void BoostersController::OnPrepareSaveData() {
    // Before the first frame the list is not built yet; writing it then would erase the levels.
    if (boostersList_.empty() && boosterDataCollection_ != nullptr &&
        !boosterDataCollection_->boosterDatas.empty()) {
        return;
    }
    // A collection without any records still gets here and stores an empty list.
    if (SaveController* save = SaveController::Instance()) {
        BoostersControllerSaveData record;
        record.CreateMemento(*this);
        SetRecord(*save, record.key, record);
    }
}

Booster* BoostersController::GetBooster(Data::SectionType sectionType,
                                        Data::BoosterType boosterType) const {
    for (const auto& booster : boostersList_) {
        if (booster->Data().sectionType == sectionType &&
            booster->Data().boosterType == boosterType) {
            return booster.get();
        }
    }
    return nullptr;
}

// Level 0 gives 0, and 0.25 per level at level 3 gives 0.75.
float BoostersController::GetBonusMultiplier(const Booster* booster) const {
    if (booster == nullptr) {
        return 0;
    }
    return booster->Data().bonusPerLevelMultiplier * static_cast<float>(booster->Level());
}

float BoostersController::GetBonusMultiplierBySection(Data::SectionType sectionType,
                                                      Data::BoosterType boosterType) const {
    return GetBonusMultiplier(GetBooster(sectionType, boosterType));
}

// The owned level sets the price of the next one: with a basePrice of 10 and an upgradePrice of 5,
// level 0 costs 10 and level 3 costs 25.
double BoostersController::GetUpgradePrice(const Booster* booster) const {
    if (booster == nullptr) {
        return 0;
    }
    // Wide arithmetic: the price never wraps to a negative number.
    return static_cast<double>(static_cast<int64_t>(booster->Data().basePrice) +
                               static_cast<int64_t>(booster->Level()) *
                                   static_cast<int64_t>(booster->Data().upgradePrice));
}

// A level above the maximum counts as full too. Null gives false, which is why Upgrade tests for
// null itself.
bool BoostersController::HasMaxLevel(const Booster* booster) const {
    return booster != nullptr && booster->Level() >= booster->Data().maxLevel;
}

void BoostersController::Upgrade(Booster* booster) {
    if (booster == nullptr || HasMaxLevel(booster)) {
        return;
    }
    GameController* wallet = GameController::Instance();
    if (wallet == nullptr) {
        // A level without a wallet to pay from would be a free one.
        platform::log::Error("The {} booster of {} was not raised: there is no wallet to pay from",
                             Data::BoosterTypeName(booster->Data().boosterType),
                             Data::SectionTypeName(booster->Data().sectionType));
        return;
    }
    // The payment comes before the level is raised because GetUpgradePrice reads the current
    // level. In the other order a step from level 3 with prices 10 and 5 would cost 30 instead of
    // 25.
    wallet->RemoveDiamonds(GetUpgradePrice(booster));
    booster->SetLevel(booster->Level() + 1);
    // Raised last, so listeners see the new level and a wallet that has already paid.
    EventsController::TriggerEvent(EventType::BoosterLevelUpgraded, booster);
}

}  // namespace Brimvale::Controllers::Gameplay
