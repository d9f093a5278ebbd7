#pragma once
// The settings screen: the three switches with their "off" marks, the number notation, text
// size, reduced motion, battery mode and language, and the entries to the achievements and
// leaderboard screens, the rating view and the support mail. A thin layer over
// SettingsPresenter: the buttons forward to it, and every frame while visible the view shows
// what the settings hold (a switch changed from the console shows at once).
//
//   {"type": "SettingsView", "soundsButtonMark": "soundsOff", "notificationsButtonMark": "...",
//    "vibrationsButton": "vibrationsOff", "notationText": "notationValue", ...,
//    "reducedMotionFace": "reducedMotionFace", "batteryModeFace": "batteryModeFace"}

#include <glm/vec4.hpp>

#include "ui/settings/SettingsPresenter.h"
#include "ui/views/BaseView.h"

namespace platform::ui {
class Image;
class LocalizedText;
}  // namespace platform::ui

namespace Brimvale::UI {

class SettingsView final : public BaseView {
public:
    SettingsView();
    void Configure(platform::FieldReader& fields) override;

    SettingsPresenter& presenter() { return presenter_; }

protected:
    void Update() override;
    void OnBeforeShowing() override { Refresh(); }

private:
    void Refresh();
    void ShowSwitch(platform::ui::Image* face, bool on) const;

    SettingsPresenter presenter_;
    // The "off" marks over the three switches.
    platform::GameObject* soundsButtonMark_ = nullptr;
    platform::GameObject* notificationsButtonMark_ = nullptr;
    platform::GameObject* vibrationsButton_ = nullptr;
    platform::ui::LocalizedText* notationText_ = nullptr;
    platform::ui::LocalizedText* textSizeText_ = nullptr;
    platform::ui::LocalizedText* reducedMotionText_ = nullptr;
    platform::ui::LocalizedText* batteryModeText_ = nullptr;
    platform::ui::LocalizedText* languageText_ = nullptr;
    // The faces of the two on/off buttons: green while on, grey while off.
    platform::ui::Image* reducedMotionFace_ = nullptr;
    platform::ui::Image* batteryModeFace_ = nullptr;
    // The best-value badge's switch.
    platform::ui::LocalizedText* bestValueText_ = nullptr;
    platform::ui::Image* bestValueFace_ = nullptr;
    glm::vec4 onColor_{0.235f, 0.776f, 0.353f, 1.0f};
    glm::vec4 offColor_{0.604f, 0.631f, 0.698f, 1.0f};
};

}  // namespace Brimvale::UI
