/*
 * Sends a reward to the flying-currency view if one is registered, or else straight to the wallet.
 * Only one of the two is called for a reward, so it is not paid twice.
 */
#include "economy/FlyingCurrency.h"

#include "core/ServiceLocator.h"
#include "economy/GameController.h"
#include "platform/log/Log.h"

namespace Brimvale::Controllers::Gameplay {
namespace {

// Returns null after logging the amount, so a reward without a view or a wallet is dropped with a
// warning and not a crash.
GameController* Wallet(double amount, const char* currency) {
    GameController* wallet = GameController::Instance();
    if (wallet == nullptr) {
        platform::log::Warning("A reward of {} {} found no wallet to pay into", amount, currency);
    }
    return wallet;
}

}  // namespace

void FlyingCurrency::AddMoney(double amount) {
    if (auto* view = ServiceLocator<IFlyingCurrency>::Instance()) {
        view->AddMoneyWithTween(amount, spriteCount);
    } else if (GameController* wallet = Wallet(amount, "money")) {
        wallet->AddMoney(amount, true);
    }
}

void FlyingCurrency::AddDiamonds(double amount) {
    if (auto* view = ServiceLocator<IFlyingCurrency>::Instance()) {
        view->AddDiamondWithTween(amount, spriteCount);
    } else if (GameController* wallet = Wallet(amount, "diamonds")) {
        wallet->AddDiamonds(amount, true);
    }
}

// Without a view nothing is in the air, so there is nothing to do.
void FlyingCurrency::CreditInFlight() {
    if (auto* view = ServiceLocator<IFlyingCurrency>::Instance()) {
        view->CreditInFlight();
    }
}

}  // namespace Brimvale::Controllers::Gameplay
