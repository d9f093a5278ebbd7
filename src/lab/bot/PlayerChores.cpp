#include "lab/bot/PlayerChores.h"

#include "economy/GameController.h"
#include "sections/MysticLight.h"
#include "sections/MysticLightsController.h"
#include "ui/quests/QuestsViewModel.h"

namespace Brimvale::Bot {
namespace {

using Controllers::Gameplay::GameController;
using Controllers::Gameplay::MysticLightsController;

struct Income {
    double money = 0;
    double diamonds = 0;
};

// What came into the wallet while `tap` ran.
template <class Tap>
Income IncomeOf(Tap tap) {
    const GameController* wallet = GameController::Instance();
    const Income before =
        wallet != nullptr ? Income{wallet->TotalEarnedMoney(), wallet->Diamonds()} : Income{};
    tap();
    if (wallet == nullptr) {
        return {};
    }
    return {wallet->TotalEarnedMoney() - before.money, wallet->Diamonds() - before.diamonds};
}

}  // namespace

void PlayerChores::Do() {
    RepairDarkLights();
    ClaimCompletedQuest();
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
        if (!light->IsDestroyed()) {
            ++tally_.lightsRepaired;
            tally_.lightsMoney += paid.money;
        }
    }
}

void PlayerChores::ClaimCompletedQuest() {
    UI::QuestsViewModel view;
    view.Refresh();
    if (view.ShowsPlaceholder() || !view.Items().front().claimEnabled) {
        return;
    }
    bool claimed = false;
    const Income reward = IncomeOf([&view, &claimed] { claimed = view.PressClaim(0); });
    if (claimed) {
        ++tally_.questsClaimed;
        tally_.questsMoney += reward.money;
        tally_.questsDiamonds += reward.diamonds;
    }
}

}  // namespace Brimvale::Bot
