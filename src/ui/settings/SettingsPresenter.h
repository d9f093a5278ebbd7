#pragma once
// What the settings screen shows and what its buttons do, for the view that draws it: the "off"
// marks over the three switches and the values of the further settings (polled every frame
// while visible), the toggles and choices, and the leaderboard, achievements, rate and support
// buttons. Every button also plays the click (the view's buttons carry ClickButtonAudio).

#include "ui/LocalisedText.h"

namespace Brimvale::UI {

class SettingsPresenter {
public:
    struct OffMarks {
        bool sounds = false;
        bool notifications = false;
        bool vibrations = false;
    };

    // What the value buttons of the further settings say; a switch is "On" or "Off".
    struct Values {
        LocalisedText notation;  // an amount in the notation: "1.5M", "1.5e6", "1.5aa"
        LocalisedText textSize;  // "125%"
        LocalisedText reducedMotion;
        bool reducedMotionOn = false;
        LocalisedText batteryMode;
        bool batteryModeOn = false;
        LocalisedText bestValue;
        bool bestValueOn = false;
        LocalisedText language;  // "System", "English", "Deutsch"
    };

    // Each mark is shown exactly when its switch is off.
    OffMarks Marks() const;
    Values CurrentValues() const;

    void OnButtonSounds();
    void OnButtonNotifications();
    void OnButtonVibrations();
    void OnButtonLeaderboards();
    void OnButtonAchievements();
    // Opens the rating view (beside the settings), whose buttons ask for the store review and
    // pay its reward once; without one, asks for the review at once.
    void OnButtonRateUs();
    void OnButtonSupport();
    // The further settings: a press steps to the next choice (suffix, scientific, letters;
    // 100, 125, 150 %; system, English, German) or toggles.
    void OnButtonNotation();
    void OnButtonTextSize();
    void OnButtonReducedMotion();
    void OnButtonBatteryMode();
    void OnButtonBestValue();
    void OnButtonLanguage();
};

}  // namespace Brimvale::UI
