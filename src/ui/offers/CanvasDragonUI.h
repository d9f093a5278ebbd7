#pragma once
// The dragon's button: once a second it appears while the VIP offer's icon is shown and the
// dragon is free to fly, and hides otherwise; pressing it opens the VIP offer.
//
// Content ("CanvasDragonUI"): "button" (the button's object, shown and hidden; the component
// sits above it so it keeps checking while the button is hidden). The button calls
// "OnButtonDragon".

#include <string_view>

#include "core/ServiceSingleton.h"
#include "platform/routine/Routine.h"
#include "platform/scene/CallList.h"

namespace Brimvale::UI {

class CanvasDragonUI final : public ServiceSingleton<CanvasDragonUI>, public platform::ICallTarget {
public:
    static constexpr float refreshSeconds = 1.0f;

    void Configure(platform::FieldReader& fields) override;

    platform::GameObject* Button() const { return button_; }
    bool IsShown() const;
    void Show();
    void Hide();
    void OnButtonDragon();

    bool HasCall(std::string_view method) const override { return method == "OnButtonDragon"; }
    void Call(std::string_view method) override;

protected:
    void Awake() override { Hide(); }
    // The check runs while the button's frame is shown; a hidden frame stops it.
    void OnEnable() override;

private:
    static bool DragonOffered();
    platform::Routine Refresh();

    platform::GameObject* button_ = nullptr;
};

}  // namespace Brimvale::UI
