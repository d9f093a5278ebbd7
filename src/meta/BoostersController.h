#pragma once
// The per-section boosters bought with diamonds: one Booster per record, built once when the
// controller starts; levels are never reset.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SaveRecordDeclaration.h"
#include "core/ServiceSingleton.h"
#include "data/EpicUpgradeType.h"
#include "data/SectionType.h"
#include "economy/ProgressionQueries.h"
#include "meta/Booster.h"
#include "meta/BoostersControllerEvents.h"

namespace Brimvale::Data {
class BoosterDataCollection;
}

namespace Brimvale::Controllers::Gameplay {

class BoostersController : public ServiceSingleton<BoostersController>, public IBoosterBonuses {
public:
    using EventType = BoostersControllerEventType;

    void Configure(platform::FieldReader& fields) override;
    const Data::BoosterDataCollection* boosterDataCollection() const {
        return boosterDataCollection_;
    }
    void SetBoosterDataCollection(const Data::BoosterDataCollection* collection) {
        boosterDataCollection_ = collection;
    }

    // In record order; empty until the controller has started.
    const std::vector<std::unique_ptr<Booster>>& boostersList() const { return boostersList_; }

    // The first booster of that section and type; null when there is none.
    Booster* GetBooster(Data::SectionType sectionType, Data::BoosterType boosterType) const;
    // Bonus fraction per level times the level; 0 for no booster.
    float GetBonusMultiplier(const Booster* booster) const;
    float GetBonusMultiplierBySection(Data::SectionType sectionType,
                                      Data::BoosterType boosterType) const override;
    // Diamonds for the next level; 0 for no booster.
    double GetUpgradePrice(const Booster* booster) const;
    // False for no booster.
    bool HasMaxLevel(const Booster* booster) const;
    // Takes the price from the wallet and raises the level by one, unless it is at its maximum.
    // The balance is not checked: callers check first.
    void Upgrade(Booster* booster);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    friend struct BoostersControllerSaveData;

    void OnPrepareSaveData();

    const Data::BoosterDataCollection* boosterDataCollection_ = nullptr;
    std::vector<std::unique_ptr<Booster>> boostersList_;
};

struct BoosterSaveData {
    std::string Guid;
    int32_t Level = 0;
};
BRIMVALE_DECLARE_SAVE_RECORD(BoosterSaveData)

struct BoostersControllerSaveData {
    std::vector<BoosterSaveData> boostersSaveData;

    static constexpr const char* key = "boostersData";
    void CreateMemento(const BoostersController& owner);
    // Entries whose Guid matches no booster are ignored.
    void RestoreMemento(BoostersController& owner) const;
};
BRIMVALE_DECLARE_SAVE_RECORD(BoostersControllerSaveData)

}  // namespace Brimvale::Controllers::Gameplay
