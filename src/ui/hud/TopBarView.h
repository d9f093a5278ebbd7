#pragma once
// The top bar: money, diamonds and the resort's earnings per minute, in the player's number
// notation. Money and diamonds refresh on every change of the wallet (with a punch of the
// counter when the change asks for one); earnings per minute only when a section is bought or
// upgraded or an epic upgrade is bought.
//
// Content ("TopBarView"): "cash", "diamonds", "cashPerMinute" (Texts). The diamonds counter's
// button calls "OnButtonDiamonds".

#include <string_view>

#include "platform/scene/CallList.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace platform::ui {
class Text;
}

namespace Brimvale::UI {

class TopBarView final : public platform::Component, public platform::ICallTarget {
public:
    void Configure(platform::FieldReader& fields) override;

    // Money and diamonds without a punch.
    void UpdateView();
    void OnButtonDiamonds();

    bool HasCall(std::string_view method) const override { return method == "OnButtonDiamonds"; }
    void Call(std::string_view method) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool on);
    void OnMoneyChanged(bool punch);
    void OnDiamondsChanged(bool punch);
    void OnEverythingLoaded();
    void UpdateEarnings();
    static void Punch(platform::ui::Text* text, platform::Tween& tween);

    platform::ui::Text* cash_ = nullptr;
    platform::ui::Text* diamonds_ = nullptr;
    platform::ui::Text* cashPerMinute_ = nullptr;
    platform::Tween cashTween_;
    platform::Tween diamondsTween_;
};

}  // namespace Brimvale::UI
