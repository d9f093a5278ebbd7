#pragma once
// The quest chain's records: one task each (buy a section, raise a level, serve clients, relight
// mystic lights), its target and its reward. How far the player has come is read from the game
// by the quests controller; the records only say what to look at.
//
// Counter kinds (BaseIncrementableQuestData) count events while their quest is active; the
// other kinds read their progress from the resort whenever the quest is checked.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/GuidRecord.h"
#include "data/SectionType.h"

namespace Brimvale::Data {

class QuestButtonInfoAction;
class RecordReader;

enum class QuestRewardType : int32_t { None = 0, Money = 1, Diamonds = 2 };

std::string_view QuestRewardTypeName(QuestRewardType type);
std::optional<QuestRewardType> QuestRewardTypeFromName(std::string_view name);

// What a quest's progress is read from.
enum class QuestObjective {
    BuySection,
    ServeCustomer,
    RepairMysticLights,
    UpgradeDemonSpawnerCount,
    UpgradeDemonSpawnerSinnersLevel,
    UpgradeLiftsQueue,
    UpgradeProfitLevel,
    UpgradeStandsLevel,
    UpgradeProcessingLevel,
};

class BaseQuestData : public GuidRecord {
public:
    // The store every kind is kept in: lookups by name or Guid find all of them.
    static constexpr std::string_view kKind = "BaseQuestData";

    BaseQuestData() = default;
    virtual ~BaseQuestData() = default;
    BaseQuestData(const BaseQuestData&) = delete;
    BaseQuestData& operator=(const BaseQuestData&) = delete;

    std::string title;        // term key (a section's name for BuySectionQuestData)
    std::string description;  // term key; "{0}" stands for objectiveValue
    QuestRewardType rewardType = QuestRewardType::None;
    double rewardValue = 0;
    int32_t objectiveValue = 1;
    const QuestButtonInfoAction* buttonInfoActionBase = nullptr;  // none: no info button

    virtual std::string_view Kind() const = 0;
    virtual QuestObjective Objective() const = 0;
    // Counter kinds count events; the others read the resort.
    virtual bool IsIncrementable() const { return false; }
    // The section the objective is about; None for kinds about no section.
    virtual SectionType ObjectiveSectionType() const { return SectionType::None; }

    virtual void Read(RecordReader& fields);
    virtual nlohmann::json ToJson() const;
};

class BaseIncrementableQuestData : public BaseQuestData {
public:
    bool IsIncrementable() const final { return true; }
};

// A quest about one section, named by "sectionType".
template <class Base>
class SectionQuestData : public Base {
public:
    SectionType sectionType = SectionType::None;

    SectionType ObjectiveSectionType() const final { return sectionType; }
    void Read(RecordReader& fields) override;
    nlohmann::json ToJson() const override;
};

class BuySectionQuestData final : public SectionQuestData<BaseQuestData> {
public:
    static constexpr std::string_view kKind = "BuySectionQuestData";
    std::string_view Kind() const override { return kKind; }
    QuestObjective Objective() const override { return QuestObjective::BuySection; }
};

class ServeCustomerQuestData final : public SectionQuestData<BaseIncrementableQuestData> {
public:
    static constexpr std::string_view kKind = "ServeCustomerQuestData";
    std::string_view Kind() const override { return kKind; }
    QuestObjective Objective() const override { return QuestObjective::ServeCustomer; }
};

class RepairMysticLightsQuestData final : public BaseIncrementableQuestData {
public:
    static constexpr std::string_view kKind = "RepairMysticLightsQuestData";
    std::string_view Kind() const override { return kKind; }
    QuestObjective Objective() const override { return QuestObjective::RepairMysticLights; }
};

class UpgradeDemonSpawnerCountQuestData final : public BaseQuestData {
public:
    static constexpr std::string_view kKind = "UpgradeDemonSpawnerCountQuestData";
    std::string_view Kind() const override { return kKind; }
    QuestObjective Objective() const override { return QuestObjective::UpgradeDemonSpawnerCount; }
};

class UpgradeDemonSpawnerSinnersLevelQuestData final : public BaseQuestData {
public:
    static constexpr std::string_view kKind = "UpgradeDemonSpawnerSinnersLevelQuestData";
    std::string_view Kind() const override { return kKind; }
    QuestObjective Objective() const override {
        return QuestObjective::UpgradeDemonSpawnerSinnersLevel;
    }
};

class UpgradeLiftsQueueQuestData final : public SectionQuestData<BaseQuestData> {
public:
    static constexpr std::string_view kKind = "UpgradeLiftsQueueQuestData";
    UpgradeLiftsQueueQuestData() { sectionType = SectionType::Lifts; }
    std::string_view Kind() const override { return kKind; }
    QuestObjective Objective() const override { return QuestObjective::UpgradeLiftsQueue; }
};

class UpgradeProfitLevelQuestData final : public SectionQuestData<BaseQuestData> {
public:
    static constexpr std::string_view kKind = "UpgradeProfitLevelQuestData";
    std::string_view Kind() const override { return kKind; }
    QuestObjective Objective() const override { return QuestObjective::UpgradeProfitLevel; }
};

class UpgradeStandsLevelQuestData final : public SectionQuestData<BaseQuestData> {
public:
    static constexpr std::string_view kKind = "UpgradeStandsLevelQuestData";
    std::string_view Kind() const override { return kKind; }
    QuestObjective Objective() const override { return QuestObjective::UpgradeStandsLevel; }
};

class UpgradeProcessingLevelQuestData final : public SectionQuestData<BaseQuestData> {
public:
    static constexpr std::string_view kKind = "UpgradeProcessingLevelQuestData";
    std::string_view Kind() const override { return kKind; }
    QuestObjective Objective() const override { return QuestObjective::UpgradeProcessingLevel; }
};

}  // namespace Brimvale::Data
