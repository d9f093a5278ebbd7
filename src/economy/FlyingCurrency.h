#pragma once
// Rewards paid as money or diamond sprites flying to the top bar, crediting the wallet as they
// arrive. The HUD's flying-currency view answers IFlyingCurrency (a component found with
// ServiceLocator); without one - headless, or before the HUD exists - the wallet is credited at
// once with the whole amount.

namespace Brimvale::Controllers::Gameplay {

class IFlyingCurrency {
public:
    virtual ~IFlyingCurrency() = default;
    // Flies spriteCount money sprites, each crediting moneyCount / spriteCount.
    virtual void AddMoneyWithTween(double moneyCount, int spriteCount) = 0;
    // Flies at most spriteCount diamond sprites (never more than whole diamonds).
    virtual void AddDiamondWithTween(double diamondCount, int spriteCount) = 0;
    // Pays every share still in the air at once (a save, a pause, a change of resort).
    virtual void CreditInFlight() = 0;
};

struct FlyingCurrency {
    // What the game's rewards pass (quests, offline earnings, the ad campaign, rating).
    static constexpr int spriteCount = 10;

    static void AddMoney(double amount);
    static void AddDiamonds(double amount);
    // What the wallet calls before it is saved, so a save never misses money in the air.
    static void CreditInFlight();
};

}  // namespace Brimvale::Controllers::Gameplay
