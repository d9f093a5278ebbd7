#pragma once
// What the rating view shows and what its buttons do, for the view that draws it. It asks for a
// rating once and pays a one-time diamond reward: the reward container while the reward is
// unclaimed, the no-reward container once it is. Every button ends by hiding the view.

#include <functional>

#include "ui/LocalisedText.h"

namespace Brimvale::UI {

class RateGamePresenter {
public:
    // Flies the diamonds to the wallet in that many sprites; the HUD's flying currency gives
    // one, and without it the wallet is paid at once.
    using DiamondFlight = std::function<void(double diamonds, int sprites)>;
    static constexpr int rewardSprites = 10;

    explicit RateGamePresenter(DiamondFlight flight = {});

    bool ShowsReward() const;
    bool ShowsNoReward() const { return !ShowsReward(); }
    // "AdViewGems" with the reward as a whole number.
    LocalisedText RewardText() const;

    bool IsVisible() const { return visible_; }
    void Show() { visible_ = true; }

    void OnButtonRate();
    void OnButtonNoThanks();
    // Pays the reward once; a press after it was claimed pays nothing.
    void OnButtonClaim();
    void OnButtonRateAndClaim();

private:
    void Claim();

    DiamondFlight flight_;
    bool visible_ = false;
};

}  // namespace Brimvale::UI
