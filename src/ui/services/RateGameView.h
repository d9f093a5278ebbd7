#pragma once
// The rating view: asks for a rating in the store and pays its diamond reward once. While the
// reward is unclaimed it offers "Rate & claim" and "Claim"; once claimed it thanks the player
// and offers "Rate". A thin layer over RateGamePresenter; every button hides the view.
//
//   {"type": "RateGameView", "rewardText": "reward", "rewardContainer": "withReward",
//    "noRewardContainer": "withoutReward"}

#include "ui/services/RateGamePresenter.h"
#include "ui/views/BaseView.h"

namespace platform::ui {
class LocalizedText;
}

namespace Brimvale::UI {

class RateGameView final : public BaseView {
public:
    RateGameView();
    void Configure(platform::FieldReader& fields) override;

    const RateGamePresenter& presenter() const { return presenter_; }
    void OnButtonRate();
    void OnButtonNoThanks();
    void OnButtonClaim();
    void OnButtonRateAndClaim();

protected:
    void OnBeforeShowing() override;

private:
    RateGamePresenter presenter_;
    platform::ui::LocalizedText* rewardText_ = nullptr;
    platform::GameObject* rewardContainer_ = nullptr;
    platform::GameObject* noRewardContainer_ = nullptr;
};

}  // namespace Brimvale::UI
