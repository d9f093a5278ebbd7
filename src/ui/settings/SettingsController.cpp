/*
 * Holds the live settings and carries them between the members, the saved record and the systems
 * they act on. When the controller starts, the saved record, or a default one, is replayed through
 * the setters with `restoring_` set, so the values are applied and announced but not written back.
 * After that, a setter defined here assigns its member, applies the value where something depends
 * on it, stores the whole record and then raises its event. That order matters: a listener that
 * reads the settings or the record from its handler already finds the new value.
 */
#include "ui/settings/SettingsController.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/Culture.h"
#include "core/EventsController.h"
#include "core/GameLanguage.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveRecords.h"
#include "core/SceneFlowComponents.h"
#include "platform/locale/Localization.h"
#include "platform/log/Log.h"
#include "platform/time/Engine.h"
#include "platform/ui/UiSystem.h"

namespace Brimvale::Controllers {

// Lists the same fields as the struct. `CreateMemento` and `RestoreMemento` go through them as
// well, so a new setting has to be added in each of these places.
BRIMVALE_SAVE_RECORD(SettingsControllerSaveData, SoundsEnabled, NotificationsEnabled,
                     VibrationsEnabled, NumberNotation, TextSize, ReducedMotion, BatteryMode,
                     Language, BestValueBadge)

using Project::SaveController;
using Project::SaveControllerEvent;

namespace {

// The allowed size nearest to a saved one.
int NearestTextSize(int percent) {
    int best = SettingsController::textSizes[0];
    for (int size : SettingsController::textSizes) {
        // Two neighbouring sizes can't tie, because the midpoints 112.5 and 137.5 aren't whole
        // numbers: 112 gives 100 (12 against 13) and 113 gives 125 (13 against 12). Values beyond
        // the ends go to the end, so 400 gives 150.
        if (std::abs(size - percent) < std::abs(best - percent)) {
            best = size;
        }
    }
    return best;
}

}  // namespace

// The notation and the language are saved by name rather than by number, so reordering the enums
// doesn't change what an existing save means.
void SettingsControllerSaveData::CreateMemento(const SettingsController& owner) {
    SoundsEnabled = owner.soundsEnabled_;
    NotificationsEnabled = owner.notificationsEnabled_;
    VibrationsEnabled = owner.vibrationsEnabled_;
    NumberNotation = Utils::NumberNotationName(owner.numberNotation_);
    TextSize = owner.textSize_;
    ReducedMotion = owner.reducedMotion_;
    BatteryMode = owner.batteryMode_;
    Language = GameLanguageName(owner.language_);
    BestValueBadge = owner.bestValueBadge_;
}

// The language comes last, so the other settings are already restored when `LanguageChanged` goes
// out. Listeners to the earlier events still see the language from before the restore.
void SettingsControllerSaveData::RestoreMemento(SettingsController& owner) const {
    owner.SetSoundsEnabled(SoundsEnabled);
    owner.SetNotificationsEnabled(NotificationsEnabled);
    owner.SetVibrationsEnabled(VibrationsEnabled);

    auto notation = Utils::NumberNotationFromName(NumberNotation);
    if (!notation) {
        platform::log::Warning("The saved number notation \"{}\" is unknown; using suffix",
                               NumberNotation);
        notation = Utils::NumberNotation::Suffix;
    }
    owner.SetNumberNotation(*notation);
    // `SetTextSize` refuses a size outside `textSizes` and would leave the old one in place, so
    // the saved value is moved to an allowed one first. A saved 130 is 5 away from 125 and 20 from
    // 150, so it becomes 125 with a warning.
    const int textSize = NearestTextSize(TextSize);
    if (textSize != TextSize) {
        platform::log::Warning("The saved text size {}% is not offered; using {}%", TextSize,
                               textSize);
    }
    owner.SetTextSize(textSize);
    owner.SetReducedMotion(ReducedMotion);
    owner.SetBatteryMode(BatteryMode);
    owner.SetBestValueBadge(BestValueBadge);
    auto language = GameLanguageFromName(Language);
    if (!language) {
        platform::log::Warning("The saved language \"{}\" is unknown; using the system's",
                               Language);
        language = GameLanguage::System;
    }
    owner.SetLanguage(*language);
}

void SettingsController::OnEnable() {
    EventsController::RegisterListener(SaveControllerEvent::PrepareSaveData, this,
                                       &SettingsController::OnPrepareSaveData);
}

void SettingsController::OnDisable() {
    EventsController::UnregisterListener(SaveControllerEvent::PrepareSaveData, this,
                                         &SettingsController::OnPrepareSaveData);
}

void SettingsController::Start() {
    SettingsControllerSaveData record;
    SaveController* save = SaveController::Instance();
    // Without this flag the first setter would already store a record in which the settings still
    // to be restored hold their old member values.
    restoring_ = true;
    if (save != nullptr && TryGetRecord(*save, record.key, record)) {
        record.RestoreMemento(*this);
    } else {
        // A new player: the defaults, applied to the engine and the formatting all the same.
        SettingsControllerSaveData{}.RestoreMemento(*this);
    }
    // Cleared before the event, so a listener that changes a setting in response to
    // `SettingsLoaded` gets it stored.
    restoring_ = false;
    EventsController::TriggerEvent(EventType::SettingsLoaded);
}

// Writes the current values once more just before a save, whatever was stored earlier.
void SettingsController::OnPrepareSaveData() {
    Store();
}

// Rebuilds the whole record from the members, so one changed setting rewrites its neighbours with
// their current values too. Without a save controller the change lives only in the members.
void SettingsController::Store() const {
    // Restoring puts back what the document holds: nothing to write.
    if (restoring_) {
        return;
    }
    if (SaveController* save = SaveController::Instance()) {
        SettingsControllerSaveData record;
        record.CreateMemento(*this);
        SetRecord(*save, record.key, record);
    }
}

void SettingsController::SetSoundsEnabled(bool value) {
    soundsEnabled_ = value;
    Store();
    EventsController::TriggerEvent(EventType::SoundsStateChanged, value);
}

void SettingsController::SetNotificationsEnabled(bool value) {
    notificationsEnabled_ = value;
    Store();
    EventsController::TriggerEvent(EventType::NotificationsStateChanged, value);
}

void SettingsController::SetVibrationsEnabled(bool value) {
    vibrationsEnabled_ = value;
    Store();
    EventsController::TriggerEvent(EventType::VibrationsStateChanged, value);
}

// The shared notation is switched before the event, so a listener that formats its amounts again
// already gets the new form.
void SettingsController::SetNumberNotation(Utils::NumberNotation value) {
    numberNotation_ = value;
    Utils::SetCurrentNumberNotation(value);
    Store();
    EventsController::TriggerEvent(EventType::NumberNotationChanged, value);
}

bool SettingsController::SetTextSize(int percent) {
    // Checked before anything is touched, so a refused size leaves the member, the interface, the
    // record and the listeners alone.
    if (std::find(std::begin(textSizes), std::end(textSizes), percent) == std::end(textSizes)) {
        return false;
    }
    textSize_ = percent;
    if (auto* ui = platform::ui::UiSystem::Of(engine())) {
        // `TextScale` reads `textSize_`, so the member has to be set first: 125 gives a scale of
        // 1.25. Without an interface the size is still kept and stored.
        ui->SetTextScale(TextScale());
    }
    Store();
    EventsController::TriggerEvent(EventType::TextSizeChanged, percent);
    return true;
}

void SettingsController::SetReducedMotion(bool value) {
    reducedMotion_ = value;
    engine().SetReducedMotion(value);
    Store();
    EventsController::TriggerEvent(EventType::ReducedMotionChanged, value);
}

void SettingsController::SetBatteryMode(bool value) {
    batteryMode_ = value;
    // Turning the mode off sets the application's usual frame rate, not whatever rate was in force
    // before it was turned on.
    engine().SetTargetFrameRate(value ? batteryModeFrameRate
                                      : Project::ApplicationSetupController::targetFrameRate);
    Store();
    EventsController::TriggerEvent(EventType::BatteryModeChanged, value);
}

void SettingsController::SetLanguage(GameLanguage value) {
    language_ = value;
    // `LanguageCode` works from `language_`, so it must be asked after the assignment. If no texts
    // exist for the code there is only a warning: the choice is still stored and announced.
    const std::string_view code = LanguageCode();
    if (!ApplyGameLanguage(engine(), code)) {
        platform::log::Warning("There are no texts in the language '{}'", code);
    }
    Store();
    // The event carries the name of the culture now in force, not the setting, because System
    // alone wouldn't tell a listener which language that is.
    EventsController::TriggerEvent(EventType::LanguageChanged, Culture::Current().Name());
}

// The fallback language counts only for the System setting when there is no localization facility
// to ask.
std::string_view SettingsController::LanguageCode() const {
    const auto* localization = engine().FindFacility<platform::Localization>();
    return GameLanguageCode(language_, localization != nullptr
                                           ? std::string_view(localization->systemLanguage())
                                           : platform::Localization::kDefaultLanguage);
}

}  // namespace Brimvale::Controllers
