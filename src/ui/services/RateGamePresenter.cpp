/*
 * Decides what the rating view offers and carries out its buttons. The claimed flag lives in the
 * game controller, not here, so the presenter has no state of its own and both the display and the
 * payment read the same flag.
 */
#include "ui/services/RateGamePresenter.h"

#include <string>

#include "data/GlobalSettingsController.h"
#include "data/GlobalSettingsData.h"
#include "economy/FlyingCurrency.h"
#include "economy/GameController.h"
#include "platform/log/Log.h"
#include "services/RateGameController.h"

namespace Brimvale::UI {
namespace {

using Controllers::Gameplay::GameController;

// Falls back to 0 when the settings are not there, so the text and the payment agree on the
// amount.
int Reward() {
    const auto* settings = Controllers::GlobalSettingsController::Instance();
    return settings != nullptr && settings->data() != nullptr
               ? settings->data()->rateGameDiamondsReward
               : 0;
}

void AskForReview() {
    if (auto* rate = Controllers::RateGameController::Instance()) {
        rate->AskForReview();
    }
}

}  // namespace

// Without a game controller there is nowhere to pay to, so no reward is offered.
bool RateGamePresenter::ShowsReward() const {
    const GameController* wallet = GameController::Instance();
    return wallet != nullptr && !wallet->IsClaimedRateUsReward();
}

LocalisedText RateGamePresenter::RewardText() const {
    return {"AdViewGems", {std::to_string(Reward())}};
}

void RateGamePresenter::OnButtonRate() {
    AskForReview();
}

void RateGamePresenter::OnButtonNoThanks() {}

void RateGamePresenter::OnButtonClaim() {
    Claim();
}

// Only this button makes the rating view unavailable afterwards, and it does so even if the reward
// had been claimed before and Claim paid nothing.
void RateGamePresenter::OnButtonRateAndClaim() {
    AskForReview();
    Claim();
    if (GameController* wallet = GameController::Instance()) {
        wallet->SetIsRateViewAvailable(false);
    }
}

void RateGamePresenter::Claim() {
    GameController* wallet = GameController::Instance();
    if (wallet == nullptr) {
        return;
    }
    if (wallet->IsClaimedRateUsReward()) {
        platform::log::Warning("The rating reward was claimed before; it is paid once");
        return;
    }
    // Marked first: a second press while the diamonds fly pays nothing.
    wallet->ClaimRateUsReward();
    Controllers::Gameplay::FlyingCurrency::AddDiamonds(Reward());
}

}  // namespace Brimvale::UI
