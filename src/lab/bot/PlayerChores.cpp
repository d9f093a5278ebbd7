/*
 * Does the bot's small jobs that are not purchases and adds up what they paid. Do relights dark
 * lights first, then tries to claim one quest. Both steps wrap their tap in IncomeOf, which
 * compares the wallet before and after, and book the difference in tally_, which keeps growing
 * from one call to the next.
 */
#include "lab/bot/PlayerChores.h"

#include "data/QuestData.h"
#include "economy/GameController.h"
#include "meta/Quest.h"
#include "meta/QuestsController.h"
#include "sections/MysticLight.h"
#include "sections/MysticLightsController.h"
#include "ui/quests/QuestsViewModel.h"

namespace Brimvale::Bot {
namespace {

using Controllers::Gameplay::GameController;
using Controllers::Gameplay::MysticLightsController;
using Controllers::Gameplay::Quest;
using Controllers::Gameplay::QuestsController;

struct Income {
    double money = 0;
    double diamonds = 0;
};

// What came into the wallet while `tap` ran.
template <class Tap>
Income IncomeOf(Tap tap) {
    const GameController* wallet = GameController::Instance();
    // The figures are copied before the tap because income is taken as a difference: 500 earned
    // before and 530 after makes 30. Without a wallet the tap still runs and counts as zero
    // income.
    const Income before =
        wallet != nullptr ? Income{wallet->TotalEarnedMoney(), wallet->Diamonds()} : Income{};
    tap();
    if (wallet == nullptr) {
        return {};
    }
    return {wallet->TotalEarnedMoney() - before.money, wallet->Diamonds() - before.diamonds};
}

}  // namespace

void PlayerChores::Do(double time) {
    RepairDarkLights();
    ClaimCompletedQuest(time);
}

void PlayerChores::RepairDarkLights() {
    const MysticLightsController* lights = MysticLightsController::Instance();
    if (lights == nullptr || !lights->IsInit()) {
        return;
    }
    for (MysticLight* light : lights->MysticLights()) {
        if (!light->IsDestroyed()) {
            continue;
        }
        const Income paid = IncomeOf([light] { light->Click(); });
        // A light that stays dark after the click is not counted, nor is any money that came in
        // meanwhile.
        if (!light->IsDestroyed()) {
            ++tally_.lightsRepaired;
            tally_.lightsMoney += paid.money;
        }
    }
}

void PlayerChores::ClaimCompletedQuest(double time) {
    UI::QuestsViewModel view;
    view.Refresh();
    const QuestsController* quests = QuestsController::Instance();
    if (quests == nullptr || view.ShowsPlaceholder() || !view.Items().front().claimEnabled) {
        return;
    }
    // The view shows the active quest, the one the button claims.
    const std::vector<Quest*> active = quests->GetActiveQuests();
    // Copied before the press, since claiming may change which quest is at the front.
    const std::string name = active.empty() ? std::string() : active.front()->QuestData().name;
    bool claimed = false;
    const Income reward = IncomeOf([&view, &claimed] { claimed = view.PressClaim(0); });
    if (claimed) {
        ++tally_.questsClaimed;
        tally_.questsMoney += reward.money;
        tally_.questsDiamonds += reward.diamonds;
        tally_.claims.push_back({time, name, reward.money, reward.diamonds});
    }
}

}  // namespace Brimvale::Bot
