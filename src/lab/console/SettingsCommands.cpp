/*
 * Registers the commands that read and change the player's settings and the audio mutes. Both
 * answer with the state read after the change, so a caller sees the effect and not just an
 * acknowledgement. A settings change runs through Set, which matches the name, validates the text
 * and calls one setter; only then is the state collected and a save forced. A bad name or value
 * throws before a setter is reached, so nothing is changed or saved. Controllers are looked up on
 * each run, since the commands can be registered before they are loaded.
 */
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include "core/Culture.h"
#include "lab/GameHost.h"
#include "lab/console/Console.h"
#include "platform/audio/AudioSystem.h"
#include "platform/time/Engine.h"
#include "ui/audio/AudioController.h"
#include "ui/settings/SettingsController.h"
#include "ui/settings/SettingsView.h"
#include "ui/views/CanvasController.h"

namespace Brimvale {
namespace {

using Arguments = Console::Arguments;
using Controllers::AudioController;
using Controllers::SettingsController;
using nlohmann::ordered_json;

constexpr const char* kSettingsUsage =
    "settings [show | set <sounds|notifications|vibrations|reducedMotion|batteryMode|bestValue> "
    "<true|false> "
    "| "
    "set notation <suffix|scientific|letters> | set textSize <100|125|150> | "
    "set language <system|en-US|de-DE>]";
constexpr const char* kAudioUsage = "audio [mute <music|ambient|effects> <true|false>]";

// Fetched anew on each command instead of being kept, so registration does not depend on the
// controller being there.
SettingsController& Settings() {
    SettingsController* settings = SettingsController::Instance();
    if (settings == nullptr) {
        throw CommandError("the settings are not loaded yet");
    }
    return *settings;
}

// Three decimals: 0.3, not 0.30000001192092896.
double Rounded(double value) {
    // A float 0.3 widened to double is 0.30000001192...; times 1000 it is 300.00001..., which
    // rounds to 300 and divides back to 0.3. Steps below half a thousandth vanish: 0.0004 becomes
    // 0.
    return std::round(value * 1000.0) / 1000.0;
}

AudioController& AudioOf() {
    AudioController* audio = AudioController::Instance();
    if (audio == nullptr) {
        throw CommandError("the audio controller is not loaded yet");
    }
    return *audio;
}

// Puts the stored choices next to values that show them at work. The culture comes from
// Culture::Current() and the frame rate from the engine, not from the settings object, so the
// answer can reveal that a choice has not reached them. With the language on "system", for
// example, "culture" names the one in use.
ordered_json SettingsState(const SettingsController& settings, const platform::Engine& engine) {
    return {{"sounds", settings.SoundsEnabled()},
            {"notifications", settings.NotificationsEnabled()},
            {"vibrations", settings.VibrationsEnabled()},
            {"notation", Utils::NumberNotationName(settings.NumberNotation())},
            {"textSize", settings.TextSize()},
            {"reducedMotion", settings.ReducedMotion()},
            {"batteryMode", settings.BatteryMode()},
            {"bestValue", settings.BestValueBadge()},
            {"language", Controllers::GameLanguageName(settings.Language())},
            {"culture", Culture::Current().Name()},
            {"textScale", settings.TextScale()},
            {"targetFrameRate", engine.targetFrameRate()}};
}

void Set(SettingsController& settings, const std::string& name, const std::string& value) {
    // Builds the error and leaves throwing to the caller, so the throw stays visible in each
    // branch. For textSize and "110" it reads: "110" is not a value of textSize; use 100, 125 or
    // 150.
    const auto invalid = [&](const char* accepted) {
        return CommandError("\"" + value + "\" is not a value of " + name + "; use " + accepted);
    };
    if (name == "sounds" || name == "notifications" || name == "vibrations" ||
        name == "reducedMotion" || name == "batteryMode" || name == "bestValue") {
        // Console::Flag reads an argument by index, so the single value is wrapped in a list and
        // read at 0. The setting's name goes along as the label.
        const bool on = Console::Flag({value}, 0, name.c_str());
        if (name == "sounds") {
            settings.SetSoundsEnabled(on);
        } else if (name == "notifications") {
            settings.SetNotificationsEnabled(on);
        } else if (name == "vibrations") {
            settings.SetVibrationsEnabled(on);
        } else if (name == "reducedMotion") {
            settings.SetReducedMotion(on);
        } else if (name == "bestValue") {
            settings.SetBestValueBadge(on);
        } else {
            // This last branch stands for batteryMode. A new switch added to the outer condition
            // needs its own branch above, or it would change the battery mode instead.
            settings.SetBatteryMode(on);
        }
    } else if (name == "notation") {
        // An empty result means the name is unknown; it must be tested before the value is
        // dereferenced below.
        const auto notation = Utils::NumberNotationFromName(value);
        if (!notation) {
            throw invalid("suffix, scientific or letters");
        }
        settings.SetNumberNotation(*notation);
    } else if (name == "textSize") {
        // Compared as text before the conversion. std::stoi alone would throw its own exception on
        // "big" and would accept "125abc" as 125.
        if (value != "100" && value != "125" && value != "150") {
            throw invalid("100, 125 or 150");
        }
        settings.SetTextSize(std::stoi(value));
    } else if (name == "language") {
        const auto language = Controllers::GameLanguageFromName(value);
        if (!language) {
            throw invalid("system, en-US or de-DE");
        }
        settings.SetLanguage(*language);
    } else {
        // Repeats the whole usage text, because the name itself was wrong and a list of values
        // would not help.
        throw CommandError("unknown setting \"" + name + "\"; usage: " + kSettingsUsage);
    }
}

}  // namespace

void AddSettingsCommands(Console& console) {
    platform::Engine& engine = console.host().engine();
    console.Add("settings", kSettingsUsage, [&engine](const Arguments& arguments) {
        SettingsController& settings = Settings();
        // A bare "settings" only reads: no view is opened and no save is made.
        if (arguments.empty()) {
            return SettingsState(settings, engine);
        }
        if (arguments.size() == 1 && arguments[0] == "show") {
            // Until the bottom bar's settings button: the same opening.
            auto* views = Controllers::Project::CanvasController::Instance();
            // Both parts are needed: the manager can exist without this view, and the "visible"
            // field below dereferences the view that GetView returns.
            if (views == nullptr || views->GetView<UI::SettingsView>() == nullptr) {
                throw CommandError("there is no settings view");
            }
            views->ChangeViewTo<UI::SettingsView>();
            ordered_json answer = SettingsState(settings, engine);
            // Asked after the change of view and added only here, so the key is absent from the
            // answers of the other forms.
            answer["visible"] = views->GetView<UI::SettingsView>()->IsVisible();
            return answer;
        }
        // What remains must be exactly "set", a name and a value. "set language" without a value
        // ends here, before Set would read a third word.
        if (arguments.size() != 3 || arguments[0] != "set") {
            throw CommandError(std::string("usage: ") + kSettingsUsage);
        }
        // Throws on a bad name or value, which skips the save below. The state is collected after
        // the setter, so values that follow from the setting are fresh.
        Set(settings, arguments[1], arguments[2]);
        ordered_json answer = SettingsState(settings, engine);
        // Saves at once, so the change does not wait for a later save. The result is passed on as
        // "saved".
        answer["saved"] = Console::ForceSave();
        return answer;
    });
    console.Add("audio", kAudioUsage, [&engine](const Arguments& arguments) {
        AudioController& audio = AudioOf();
        if (!arguments.empty()) {
            // Any argument at all demands the full three-word form; a bare "audio" skips this
            // block and only reports.
            if (arguments.size() != 3 || arguments[0] != "mute") {
                throw CommandError(std::string("usage: ") + kAudioUsage);
            }
            // The flag is read before the channel name is checked, so when both are wrong the flag
            // is dealt with first.
            const bool mute = Console::Flag(arguments, 2, "mute");
            if (arguments[1] == "music") {
                audio.SetMusicMuted(mute);
            } else if (arguments[1] == "ambient") {
                audio.SetAmbientMuted(mute);
            } else if (arguments[1] == "effects") {
                // The console's word "effects" stands for what the controller calls sounds; the
                // answer below uses "effects" as well.
                audio.SetSoundsMuted(mute);
            } else {
                throw CommandError(std::string("usage: ") + kAudioUsage);
            }
        }
        // Lists what the controller has recorded as played, in its own order. Volume and time are
        // rounded for reading only; the records stay as they are.
        ordered_json played = ordered_json::array();
        for (const Controllers::PlayedSound& sound : audio.Played()) {
            played.push_back({{"name", sound.name},
                              {"channel", sound.channel},
                              {"volume", Rounded(sound.volume)},
                              {"at", Rounded(sound.at)}});
        }
        // The audio system may be absent from the engine. The null test comes first in "device",
        // so a missing system and a system without a device both report false.
        const platform::AudioSystem* system = platform::AudioSystem::Of(engine);
        return ordered_json{{"played", std::move(played)},
                            {"muted",
                             {{"music", audio.IsMusicMuted()},
                              {"ambient", audio.IsAmbientMuted()},
                              {"effects", audio.IsSoundsMuted()}}},
                            {"effectSources", audio.SoundEffectSourceCount()},
                            {"device", system != nullptr && system->HasDevice()}};
    });
}

}  // namespace Brimvale
