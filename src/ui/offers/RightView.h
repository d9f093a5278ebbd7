#pragma once
// The right-hand column of special offers: one button per kind of special bonus, each shown
// exactly while the special bonus controller shows its icon (two at most), each opening its
// offer's view. It is a frame of its own (a root canvas) so the HUD can take it in as it is.
//
// Content ("RightView"): "meteorButton", "vipButton", "entranceButton", "fastProgressButton"
// (the buttons' objects). Buttons call "OnButtonBus", "OnButtonVip", "OnButtonEntrance",
// "OnButtonFastProgress"; content may also call "Show" and "Hide".

#include <array>
#include <string_view>

#include "agents/SpecialBonusType.h"
#include "core/ServiceSingleton.h"
#include "platform/scene/CallList.h"
#include "ui/NamedCalls.h"

namespace Brimvale::UI {

class RightView final : public ServiceSingleton<RightView>, public platform::ICallTarget {
public:
    RightView();
    void Configure(platform::FieldReader& fields) override;

    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }
    bool IsVisible() const { return gameObject().activeInHierarchy(); }

    void OnButtonBus();
    void OnButtonVip();
    void OnButtonEntrance();
    void OnButtonFastProgress();

    bool HasCall(std::string_view method) const override { return calls_.Has(method); }
    void Call(std::string_view method) override { calls_.Invoke(method); }

protected:
    void Update() override;

private:
    struct IconButton {
        SpecialBonusType type;
        platform::GameObject* button = nullptr;
    };

    std::array<IconButton, 4> buttons_{{{SpecialBonusType::Meteor},
                                        {SpecialBonusType::Vip},
                                        {SpecialBonusType::InstantEntrance},
                                        {SpecialBonusType::FastProgress}}};
    NamedCalls calls_;
};

}  // namespace Brimvale::UI
