/*
 * Turns the active quests into at most one purchase for the bot to make. Choose takes the quests
 * in the controller's order and asks OptionFor for the option that matches each open one;
 * OptionFor gets the kind of purchase from KindFor. The answer is an index into the caller's
 * options, so it holds only while that list is unchanged. Nothing is bought here and no state is
 * kept.
 */
#include "lab/bot/QuestFollower.h"

#include "data/QuestData.h"
#include "meta/Quest.h"
#include "meta/QuestsController.h"

namespace Brimvale::Bot {
namespace {

using Controllers::Gameplay::Quest;
using Controllers::Gameplay::QuestsController;
using Data::QuestObjective;

// Empty for the two counter objectives, and also for a value without a case, which makes OptionFor
// give up before it looks at the list.
std::optional<PurchaseKind> KindFor(QuestObjective objective) {
    switch (objective) {
        case QuestObjective::BuySection:
            return PurchaseKind::BuySection;
        case QuestObjective::UpgradeProfitLevel:
            return PurchaseKind::Profit;
        case QuestObjective::UpgradeStandsLevel:
            return PurchaseKind::Stands;
        case QuestObjective::UpgradeProcessingLevel:
            return PurchaseKind::Processing;
        case QuestObjective::UpgradeLiftsQueue:
            return PurchaseKind::LiftsQueue;
        case QuestObjective::UpgradeDemonSpawnerCount:
            return PurchaseKind::Demons;
        case QuestObjective::UpgradeDemonSpawnerSinnersLevel:
            return PurchaseKind::Sinners;
        case QuestObjective::ServeCustomer:
        case QuestObjective::RepairMysticLights:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<size_t> QuestFollower::OptionFor(const Quest& quest,
                                               const std::vector<PurchaseOption>& options) {
    const std::optional<PurchaseKind> kind = KindFor(quest.QuestData().Objective());
    if (!kind) {
        return std::nullopt;
    }
    const Data::SectionType section = quest.QuestData().ObjectiveSectionType();
    for (size_t i = 0; i < options.size(); ++i) {
        const PurchaseOption& option = options[i];
        // Processing quests ask for a whole section's level, not one entrance stand's.
        if (option.kind == *kind && option.section == section && option.stand < 0) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<size_t> QuestFollower::Choose(const std::vector<PurchaseOption>& options,
                                            double money, double earningsPerSecond) {
    const QuestsController* quests = QuestsController::Instance();
    if (quests == nullptr) {
        return std::nullopt;
    }
    for (const Quest* quest : quests->GetActiveQuests()) {
        if (quest->IsCompleted()) {
            continue;
        }
        const std::optional<size_t> found = OptionFor(*quest, options);
        // Both limits include their edge. With 5 a second the detour may cost 300, so a price of
        // 250 passes with 280 in hand and fails with 200. A quest that fails does not end the
        // search; the next one is tried.
        if (found && options[*found].price <= money &&
            options[*found].price <= earningsPerSecond * detourSeconds) {
            return found;
        }
    }
    return std::nullopt;
}

}  // namespace Brimvale::Bot
