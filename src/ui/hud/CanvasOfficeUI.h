#pragma once
// The office's button in the resort: it opens the build list.
//
// Content ("CanvasOfficeUI", on the office's world canvas): "button" (the button's object). The
// button calls "OnButtonOffice"; content may also call "Show" and "Hide".

#include <string_view>

#include "core/ServiceSingleton.h"
#include "platform/scene/CallList.h"
#include "ui/NamedCalls.h"

namespace Brimvale::UI {

class CanvasOfficeUI final : public ServiceSingleton<CanvasOfficeUI>, public platform::ICallTarget {
public:
    CanvasOfficeUI();
    void Configure(platform::FieldReader& fields) override;

    platform::GameObject* Button() const { return button_; }
    void Show();
    void Hide();
    void OnButtonOffice();

    bool HasCall(std::string_view method) const override { return calls_.Has(method); }
    void Call(std::string_view method) override { calls_.Invoke(method); }

private:
    platform::GameObject* button_ = nullptr;
    NamedCalls calls_;
};

}  // namespace Brimvale::UI
