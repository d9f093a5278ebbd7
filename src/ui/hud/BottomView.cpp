/*
 * Opens a named view for each button of the row and keeps two timed items current by polling. The
 * constructor maps the names content uses to methods, and Call reaches them through that table.
 * Update does nothing until PostEverythingLoaded has arrived, after which loaded_ stays set even
 * if the row is hidden and shown again. From then on each frame refreshes the campaign's remaining
 * time and decides whether the rate button is due. Pressing that button sets rateGameShowed_,
 * which ends its polling.
 */
#include "ui/hud/BottomView.h"

#include <fmt/format.h>
#include <cmath>

#include "core/EventsController.h"
#include "core/SceneEvent.h"
#include "data/GlobalSettingsController.h"
#include "data/GlobalSettingsData.h"
#include "data/TutorialStepType.h"
#include "economy/GameController.h"
#include "meta/AdCampaignController.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tutorial/TutorialController.h"
#include "ui/hud/OpenView.h"

namespace Brimvale::UI {

BottomView::BottomView() {
    calls_.Add("OnButtonEpicUpgrades", [this] { OnButtonEpicUpgrades(); });
    calls_.Add("OnButtonBoosters", [this] { OnButtonBoosters(); });
    calls_.Add("OnButtonBuild", [this] { OnButtonBuild(); });
    calls_.Add("OnButtonAd", [this] { OnButtonAd(); });
    calls_.Add("OnButtonSettings", [this] { OnButtonSettings(); });
    calls_.Add("OnButtonRateGame", [this] { OnButtonRateGame(); });
    calls_.Add("Show", [this] { Show(); });
    calls_.Add("Hide", [this] { Hide(); });
}

void BottomView::Configure(platform::FieldReader& fields) {
    fields.Reference("rateGameBtn", rateGameBtn_);
    fields.Reference("adCampaignCanvasGroup", adCampaignCanvasGroup_);
    fields.Reference("adCampaignTime", adCampaignTime_);
}

void BottomView::Awake() {
    // Starts hidden here because UpdateRateButton leaves the object untouched until all its
    // conditions hold.
    if (rateGameBtn_ != nullptr) {
        rateGameBtn_->SetActive(false);
    }
}

void BottomView::OnEnable() {
    // OnDisable hands back the same event, object and method, so the row listens only while it is
    // enabled.
    EventsController::RegisterListener(SceneEvent::PostEverythingLoaded, this,
                                       &BottomView::OnEverythingLoaded);
}

void BottomView::OnDisable() {
    EventsController::UnregisterListener(SceneEvent::PostEverythingLoaded, this,
                                         &BottomView::OnEverythingLoaded);
}

void BottomView::Update() {
    if (loaded_) {
        UpdateAdCampaign();
        UpdateRateButton();
    }
}

std::string BottomView::CampaignTime(float secondsLeft) {
    // Negative time counts as zero and the fraction is dropped: 3725.9 becomes 3725, which gives
    // "01:02:05". At 90000 seconds the 25 hours wrap to "01:00:00".
    const auto total = static_cast<long long>(std::floor(std::max(0.0f, secondsLeft)));
    return fmt::format("{:02}:{:02}:{:02}", total / 3600 % 24, total / 60 % 60, total % 60);
}

void BottomView::UpdateAdCampaign() {
    const auto* campaign = Controllers::AdCampaignController::Instance();
    // A missing campaign controller counts as no time left, so the group turns transparent.
    const float left = campaign != nullptr ? campaign->CurrentBonusTimeLeft() : 0.0f;
    if (adCampaignCanvasGroup_ != nullptr) {
        const float alpha = left > 0 ? 1.0f : 0.0f;
        if (adCampaignCanvasGroup_->alpha() != alpha) {
            adCampaignCanvasGroup_->SetAlpha(alpha);
        }
    }
    // Once no time is left the text is no longer written and keeps its last value. The comparison
    // below skips the frames in which the whole second has not changed.
    if (left > 0 && adCampaignTime_ != nullptr) {
        const std::string text = CampaignTime(left);
        if (adCampaignTime_->text() != text) {
            adCampaignTime_->SetText(text);
        }
    }
}

void BottomView::UpdateRateButton() {
    const auto* wallet = Controllers::Gameplay::GameController::Instance();
    const auto* tutorial = Controllers::TutorialController::Instance();
    const auto* settings = Controllers::GlobalSettingsController::Instance();
    // The tests run left to right, so each pointer is checked before it is used. rateGameShowed_
    // is among them so that a pressed button is not brought back.
    if (rateGameBtn_ == nullptr || wallet == nullptr || !wallet->IsRateViewAvailable() ||
        rateGameShowed_ || tutorial == nullptr || settings == nullptr ||
        settings->data() == nullptr ||
        !tutorial->IsStepCompleted(Controllers::TutorialStepType::RateGame)) {
        return;  // the button keeps its last state
    }
    // The comparison is strict: with the step completed at 100 and a delay of 300, the button is
    // not yet due at 400 but is just after it.
    const bool due = engine().time().time >
                     tutorial->RateStepCompletedTime() + settings->data()->rateGameButtonShowTime;
    if (rateGameBtn_->activeSelf() != due) {
        rateGameBtn_->SetActive(due);
    }
}

void BottomView::OnButtonEpicUpgrades() {
    OpenView("EpicUpgradesView");
}

void BottomView::OnButtonBoosters() {
    OpenView("BoosterView");
}

void BottomView::OnButtonBuild() {
    OpenView("BuildSectionView");
}

void BottomView::OnButtonAd() {
    OpenView("AdCampaignView");
}

void BottomView::OnButtonSettings() {
    OpenView("SettingsView");
}

void BottomView::OnButtonRateGame() {
    if (rateGameBtn_ != nullptr) {
        rateGameBtn_->SetActive(false);
    }
    // Without this flag the next Update would find the button still due and show it again.
    rateGameShowed_ = true;
    OpenView("RateGameView");
}

}  // namespace Brimvale::UI
