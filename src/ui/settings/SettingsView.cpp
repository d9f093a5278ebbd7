/*
 * Connects the settings screen's scene objects to its presenter. The constructor registers the
 * button handlers under the names content calls, `Configure` fills in the objects to draw on, and
 * `Refresh` copies the presenter's marks and values onto them. `Refresh` runs before the view is
 * shown and then on each update while it is visible, so a press needs no redraw of its own. The
 * marks and the switch faces are touched only when they differ from what they should show.
 */
#include "ui/settings/SettingsView.h"

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"

namespace Brimvale::UI {
namespace {

// Runs on each update while the screen is visible, so the object is switched only on a real
// change. A mark that isn't set is skipped.
void ShowMark(platform::GameObject* mark, bool shown) {
    if (mark != nullptr && mark->activeSelf() != shown) {
        mark->SetActive(shown);
    }
}

}  // namespace

// These strings are what content binds its buttons to, so renaming one breaks the buttons that use
// it. The handlers capture `this` and are kept in the view's own call list.
SettingsView::SettingsView() {
    AddCall("OnButtonSounds", [this] { presenter_.OnButtonSounds(); });
    AddCall("OnButtonNotifications", [this] { presenter_.OnButtonNotifications(); });
    AddCall("OnButtonVibrations", [this] { presenter_.OnButtonVibrations(); });
    AddCall("OnButtonLeaderboards", [this] { presenter_.OnButtonLeaderboards(); });
    AddCall("OnButtonAchievements", [this] { presenter_.OnButtonAchievements(); });
    AddCall("OnButtonRateUs", [this] { presenter_.OnButtonRateUs(); });
    AddCall("OnButtonSupport", [this] { presenter_.OnButtonSupport(); });
    AddCall("OnButtonNotation", [this] { presenter_.OnButtonNotation(); });
    AddCall("OnButtonTextSize", [this] { presenter_.OnButtonTextSize(); });
    AddCall("OnButtonReducedMotion", [this] { presenter_.OnButtonReducedMotion(); });
    AddCall("OnButtonBatteryMode", [this] { presenter_.OnButtonBatteryMode(); });
    AddCall("OnButtonBestValue", [this] { presenter_.OnButtonBestValue(); });
    AddCall("OnButtonLanguage", [this] { presenter_.OnButtonLanguage(); });
}

void SettingsView::Configure(platform::FieldReader& fields) {
    // The base reads its own field, `autoHideOnStart`, from the same reader; leaving this call out
    // would lose that option for this view.
    BaseView::Configure(fields);
    fields.Reference("soundsButtonMark", soundsButtonMark_);
    fields.Reference("notificationsButtonMark", notificationsButtonMark_);
    // Despite its name this is the "off" mark of the vibrations switch: `Refresh` shows and hides
    // it like the two above.
    fields.Reference("vibrationsButton", vibrationsButton_);
    fields.Reference("notationText", notationText_);
    fields.Reference("textSizeText", textSizeText_);
    fields.Reference("reducedMotionText", reducedMotionText_);
    fields.Reference("batteryModeText", batteryModeText_);
    fields.Reference("languageText", languageText_);
    fields.Reference("reducedMotionFace", reducedMotionFace_);
    fields.Reference("batteryModeFace", batteryModeFace_);
    fields.Reference("bestValueText", bestValueText_);
    fields.Reference("bestValueFace", bestValueFace_);
    fields.Color("onColor", onColor_);
    fields.Color("offColor", offColor_);
}

void SettingsView::Update() {
    // A hidden screen does no work here. What it missed is made up by the refresh that runs before
    // it is shown.
    if (IsVisible()) {
        Refresh();
    }
}

void SettingsView::Refresh() {
    const SettingsPresenter::OffMarks marks = presenter_.Marks();
    ShowMark(soundsButtonMark_, marks.sounds);
    ShowMark(notificationsButtonMark_, marks.notifications);
    ShowMark(vibrationsButton_, marks.vibrations);
    // Taken once per refresh, so a switch's text and the colour of its face come from the same
    // reading.
    const SettingsPresenter::Values values = presenter_.CurrentValues();
    ShowIn(notationText_, values.notation);
    ShowIn(textSizeText_, values.textSize);
    ShowIn(reducedMotionText_, values.reducedMotion);
    ShowIn(batteryModeText_, values.batteryMode);
    ShowIn(languageText_, values.language);
    ShowSwitch(reducedMotionFace_, values.reducedMotionOn);
    ShowSwitch(batteryModeFace_, values.batteryModeOn);
    ShowIn(bestValueText_, values.bestValue);
    ShowSwitch(bestValueFace_, values.bestValueOn);
}

void SettingsView::ShowSwitch(platform::ui::Image* face, bool on) const {
    // Compared with the wanted colour first, so an unchanged face isn't set again on each update.
    if (face != nullptr && face->color() != (on ? onColor_ : offColor_)) {
        face->SetColor(on ? onColor_ : offColor_);
    }
}

}  // namespace Brimvale::UI
