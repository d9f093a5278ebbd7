/*
 * Connects the rating view's buttons and containers to its presenter. Each button handler lets the
 * presenter act first and then hides the view, while the choice of container is made just before
 * showing.
 */
#include "ui/services/RateGameView.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/LocalizedText.h"

namespace Brimvale::UI {

// Registers the handlers under the names that a button's call must use, so renaming one here means
// changing the layouts that call it.
RateGameView::RateGameView() {
    AddCall("OnButtonRate", &RateGameView::OnButtonRate);
    AddCall("OnButtonNoThanks", &RateGameView::OnButtonNoThanks);
    AddCall("OnButtonClaim", &RateGameView::OnButtonClaim);
    AddCall("OnButtonRateAndClaim", &RateGameView::OnButtonRateAndClaim);
}

void RateGameView::Configure(platform::FieldReader& fields) {
    BaseView::Configure(fields);
    fields.Reference("rewardText", rewardText_);
    fields.Reference("rewardContainer", rewardContainer_);
    fields.Reference("noRewardContainer", noRewardContainer_);
}

// Asked anew at each showing, so a reward claimed last time now brings up the other container.
// Exactly one of the two is active when both are present.
void RateGameView::OnBeforeShowing() {
    const bool reward = presenter_.ShowsReward();
    if (rewardContainer_ != nullptr) {
        rewardContainer_->SetActive(reward);
    }
    if (noRewardContainer_ != nullptr) {
        noRewardContainer_->SetActive(!reward);
    }
    ShowIn(rewardText_, presenter_.RewardText());
}

void RateGameView::OnButtonRate() {
    presenter_.OnButtonRate();
    Hide(true);
}

void RateGameView::OnButtonNoThanks() {
    presenter_.OnButtonNoThanks();
    Hide(true);
}

void RateGameView::OnButtonClaim() {
    presenter_.OnButtonClaim();
    Hide(true);
}

void RateGameView::OnButtonRateAndClaim() {
    presenter_.OnButtonRateAndClaim();
    Hide(true);
}

}  // namespace Brimvale::UI
