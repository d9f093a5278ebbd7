#pragma once
// The bottom row: epic upgrades, boosters, the build list, the ad campaign with the time its
// doubled profit has left, settings, and the rate button, which appears once the rating step of the
// tutorial is some minutes old and goes once pressed.
//
// Content ("BottomView"): "rateGameBtn" (object), "adCampaignCanvasGroup" (CanvasGroup),
// "adCampaignTime" (Text). Buttons call "OnButtonEpicUpgrades", "OnButtonBoosters",
// "OnButtonBuild" (the button named "BuildButton"), "OnButtonAd",
// "OnButtonSettings", "OnButtonRateGame"; content may call "Show" and "Hide".

#include <string>
#include <string_view>

#include "core/ServiceSingleton.h"
#include "platform/scene/CallList.h"
#include "ui/NamedCalls.h"

namespace platform::ui {
class CanvasGroup;
class Text;
}  // namespace platform::ui

namespace Brimvale::UI {

class BottomView final : public ServiceSingleton<BottomView>, public platform::ICallTarget {
public:
    BottomView();
    void Configure(platform::FieldReader& fields) override;

    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }

    void OnButtonEpicUpgrades();
    void OnButtonBoosters();
    void OnButtonBuild();
    void OnButtonAd();
    void OnButtonSettings();
    void OnButtonRateGame();
    bool rateGameShowed() const { return rateGameShowed_; }

    // "h:mm:ss" with each part two digits; whole days are not shown.
    static std::string CampaignTime(float secondsLeft);

    bool HasCall(std::string_view method) const override { return calls_.Has(method); }
    void Call(std::string_view method) override { calls_.Invoke(method); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnEverythingLoaded() { loaded_ = true; }
    void UpdateAdCampaign();
    void UpdateRateButton();

    platform::GameObject* rateGameBtn_ = nullptr;
    platform::ui::CanvasGroup* adCampaignCanvasGroup_ = nullptr;
    platform::ui::Text* adCampaignTime_ = nullptr;
    bool rateGameShowed_ = false;
    bool loaded_ = false;
    NamedCalls calls_;
};

}  // namespace Brimvale::UI
