#pragma once
// What the rating view shows and what its buttons do, for the view that draws it. It asks for a
// rating once and pays a one-time diamond reward: the reward container while the reward is
// unclaimed, the no-reward container once it is. The view hides itself after every button.

#include "ui/LocalisedText.h"

namespace Brimvale::UI {

class RateGamePresenter {
public:
    bool ShowsReward() const;
    bool ShowsNoReward() const { return !ShowsReward(); }
    // "AdViewGems" with the reward as a whole number.
    LocalisedText RewardText() const;

    void OnButtonRate();
    void OnButtonNoThanks();
    // Pays the reward once, flown to the wallet as diamonds; a press after it was claimed pays
    // nothing.
    void OnButtonClaim();
    void OnButtonRateAndClaim();

private:
    void Claim();
};

}  // namespace Brimvale::UI
