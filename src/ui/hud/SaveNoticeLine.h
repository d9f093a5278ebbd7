#pragma once
// The line that tells the player what the save store had to do (a backup restored, a damaged
// file set aside, progress that cannot be saved): shown when a notice is raised, and at start
// for one raised while the game was loading, then hidden after a while or when tapped.
//
// Content ("SaveNoticeLine"): "line" (the object shown), "text" (its LocalizedText),
// "showSeconds" (8). The line's button calls "Dismiss".

#include <string_view>

#include "platform/routine/Routine.h"
#include "platform/scene/CallList.h"
#include "platform/scene/Component.h"

namespace platform::ui {
class LocalizedText;
}

namespace Brimvale::UI {

class SaveNoticeLine final : public platform::Component, public platform::ICallTarget {
public:
    void Configure(platform::FieldReader& fields) override;
    void ShowCurrentNotice();
    void Dismiss();
    bool IsShown() const;

    bool HasCall(std::string_view method) const override { return method == "Dismiss"; }
    void Call(std::string_view method) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { ShowCurrentNotice(); }

private:
    platform::Routine HideLater();

    platform::GameObject* line_ = nullptr;
    platform::ui::LocalizedText* text_ = nullptr;
    float showSeconds_ = 8.0f;
    platform::RoutineHandle hide_;
};

}  // namespace Brimvale::UI
