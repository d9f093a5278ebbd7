#pragma once
// The player's settings: the three switches (sounds, notifications, vibrations) and the number
// notation, text size, reduced motion, battery mode and language. Each is kept in the saved
// document under "optionsControllerData" and every change is announced on the bus, also when
// the value stays the same. The settings that act on the engine, the interface or the formatting
// take effect here: the notation on every formatted amount, reduced motion and the battery
// mode's frame rate on the engine, the text size on the interface's text scale, the language on
// the term tables and the number culture together (the game's language switch). The saved
// language is applied when the settings load, so it wins over the system's from the start.

#include "core/NumberNotation.h"
#include "core/SaveRecordDeclaration.h"
#include "core/ServiceSingleton.h"
#include "services/IPlayerSwitches.h"
#include "ui/SettingsControllerEvents.h"
#include "ui/settings/GameLanguage.h"

namespace Brimvale::Controllers {

class SettingsController : public ServiceSingleton<SettingsController>,
                           public Services::IPlayerSwitches {
public:
    using EventType = SettingsControllerEventType;

    static constexpr int textSizes[] = {100, 125, 150};
    static constexpr int batteryModeFrameRate = 30;

    bool SoundsEnabled() const override { return soundsEnabled_; }
    bool NotificationsEnabled() const override { return notificationsEnabled_; }
    bool VibrationsEnabled() const override { return vibrationsEnabled_; }
    void SetSoundsEnabled(bool value);
    void SetNotificationsEnabled(bool value);
    void SetVibrationsEnabled(bool value);

    Utils::NumberNotation NumberNotation() const { return numberNotation_; }
    void SetNumberNotation(Utils::NumberNotation value);
    // In percent: one of textSizes.
    int TextSize() const { return textSize_; }
    // False, and nothing changes, for a size that is not one of textSizes.
    bool SetTextSize(int percent);
    // What every text's size is multiplied by: 1, 1.25 or 1.5.
    float TextScale() const { return static_cast<float>(textSize_) / 100.0f; }
    bool ReducedMotion() const { return reducedMotion_; }
    void SetReducedMotion(bool value);
    bool BatteryMode() const { return batteryMode_; }
    void SetBatteryMode(bool value);
    // Whether the best-value badge marks the purchase that pays back soonest.
    bool BestValueBadge() const { return bestValueBadge_; }
    void SetBestValueBadge(bool value) { bestValueBadge_ = value; }
    GameLanguage Language() const { return language_; }
    void SetLanguage(GameLanguage value);
    // "en" or "de": the language the setting shows texts in (the system's for System).
    std::string_view LanguageCode() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    friend struct SettingsControllerSaveData;

    void OnPrepareSaveData();
    // Puts the current settings into the saved document.
    void Store() const;

    bool soundsEnabled_ = true;
    bool notificationsEnabled_ = true;
    bool vibrationsEnabled_ = true;
    Utils::NumberNotation numberNotation_ = Utils::NumberNotation::Suffix;
    int textSize_ = 100;
    bool reducedMotion_ = false;
    bool batteryMode_ = false;
    bool bestValueBadge_ = true;
    GameLanguage language_ = GameLanguage::System;
    bool restoring_ = false;
};

// The first three fields are the record every earlier save has; the rest are read with their
// defaults from a save that lacks them.
struct SettingsControllerSaveData {
    bool SoundsEnabled = true;
    bool NotificationsEnabled = true;
    bool VibrationsEnabled = true;
    std::string NumberNotation = "suffix";
    int TextSize = 100;
    bool ReducedMotion = false;
    bool BatteryMode = false;
    std::string Language = "system";
    bool BestValueBadge = true;

    static constexpr const char* key = "optionsControllerData";
    void CreateMemento(const SettingsController& owner);
    // Through the setters, so every restored setting is announced. Values out of range are
    // replaced by the nearest allowed one, with a warning.
    void RestoreMemento(SettingsController& owner) const;
};
BRIMVALE_DECLARE_SAVE_RECORD(SettingsControllerSaveData)

}  // namespace Brimvale::Controllers
