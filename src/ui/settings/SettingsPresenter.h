#pragma once
// What the settings screen shows and what its buttons do, for the view that draws it: the "off"
// marks over the three switches (polled every frame while visible), the toggles and choices of
// the further settings, and the leaderboard, achievements, rate and support buttons. Every
// button also plays the click (the view's buttons carry ClickButtonAudio).

namespace Brimvale::UI {

class SettingsPresenter {
public:
    struct OffMarks {
        bool sounds = false;
        bool notifications = false;
        bool vibrations = false;
    };

    // Each mark is shown exactly when its switch is off.
    OffMarks Marks() const;

    void OnButtonSounds();
    void OnButtonNotifications();
    void OnButtonVibrations();
    void OnButtonLeaderboards();
    void OnButtonAchievements();
    void OnButtonRateUs();
    void OnButtonSupport();
    // The further settings: a press steps to the next choice (suffix, scientific, letters;
    // 100, 125, 150 %; system, English, German) or toggles.
    void OnButtonNotation();
    void OnButtonTextSize();
    void OnButtonReducedMotion();
    void OnButtonBatteryMode();
    void OnButtonLanguage();
};

}  // namespace Brimvale::UI
