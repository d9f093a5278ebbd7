#include <nlohmann/json.hpp>

#include <cmath>

#include "core/EventsController.h"
#include "core/SaveController.h"
#include "core/SaveControllerEvent.h"
#include "core/SaveSlots.h"
#include "core/SaveWatcher.h"
#include "core/SceneController.h"
#include "core/SceneFlowComponents.h"
#include "core/TimeController.h"
#include "economy/GameController.h"
#include "economy/LevelController.h"
#include "lab/GameHost.h"
#include "lab/console/Console.h"
#include "lab/console/ProgressLine.h"
#include "platform/store/SettingsStore.h"
#include "platform/time/Engine.h"

namespace Brimvale {
namespace {

using Arguments = Console::Arguments;
using Controllers::Gameplay::GameController;
using Controllers::Gameplay::GameControllerSaveData;
using Controllers::Gameplay::LevelController;
using Controllers::Gameplay::LevelControllerSaveData;
using Controllers::Project::FileDataObject;
using Controllers::Project::SaveController;
using Controllers::Project::SaveControllerEvent;
using Controllers::Project::SaveSlots;
using Controllers::Project::SceneController;
using Controllers::Project::TimeController;
using nlohmann::ordered_json;

// The longest stretch one command may simulate: ten game days.
constexpr double kMaximumStep = 10 * 24 * 3600.0;

GameController& Wallet() {
    GameController* wallet = GameController::Instance();
    if (wallet == nullptr) {
        throw CommandError("the wallet is not loaded yet");
    }
    return *wallet;
}

ordered_json WalletState(const GameController& wallet) {
    return {{"money", wallet.Money()},
            {"diamonds", wallet.Diamonds()},
            {"totalEarnedMoney", wallet.TotalEarnedMoney()}};
}

constexpr const char* kSaveUsage =
    "save [status|backups|restore <n>|export <file>|import <file> [--accept]]";

ordered_json SaveNow(SaveController& save) {
    if (!save.CanSave()) {
        throw CommandError("saving is not allowed until the resort has loaded");
    }
    if (!Console::ForceSave()) {
        throw CommandError(
            "the save could not be written (see the log); the previous save is kept");
    }
    return ordered_json{{"saved", true}};
}

ordered_json OrNull(const std::string& text) {
    return text.empty() ? ordered_json() : ordered_json(text);
}

ordered_json SaveStatus(const SaveController& save) {
    const platform::SettingsStore* store = save.engine().services().settings;
    const auto& notice = save.Notice();
    return {{"canSave", save.CanSave()},
            {"store", store != nullptr ? ToString(store->Condition()) : "none"},
            {"loadedFrom", OrNull(save.LoadedFrom())},
            {"restoredWithDefaults", save.RestoredWithDefaults()},
            {"waitingForTheStore", save.WaitsForTheStore()},
            {"reloading", save.ReloadPending()},
            {"notice", notice ? ordered_json(notice->text) : ordered_json()},
            {"noticeTerm", notice ? ordered_json(notice->term) : ordered_json()}};
}

// A member of one record of the document, or null.
ordered_json Member(const FileDataObject& document, const char* key, const char* member) {
    const ordered_json* value = document.Find(key);
    if (value == nullptr || member == nullptr) {
        return value != nullptr ? *value : ordered_json();
    }
    return value->is_object() && value->contains(member) ? (*value)[member] : ordered_json();
}

ordered_json BackupList(SaveController& save) {
    ordered_json list = ordered_json::array();
    for (const SaveController::Backup& backup : save.ReadableBackups()) {
        const ordered_json index =
            Member(backup.document, LevelControllerSaveData::key, "CurrentLevelDataIndex");
        list.push_back(
            {{"n", backup.n},
             {"time", Member(backup.document, TimeController::savedGameDateTimeKey, nullptr)},
             {"money", Member(backup.document, GameControllerSaveData::key, "Money")},
             {"resort", index.is_number_integer() ? ordered_json(index.get<int64_t>() + 1)
                                                  : ordered_json()}});
    }
    return {{"backups", std::move(list)}};
}

ordered_json FrameState(platform::Engine& engine) {
    return {{"frame", engine.time().frameCount}, {"time", engine.time().time}};
}

// `command` names the work on the progress line, counted in game seconds or in frames.
void RunFrames(platform::Engine& engine, int64_t frames, const std::string& command,
               bool countSeconds) {
    const double unit = countSeconds ? GameHost::headlessFrame : 1.0;
    ProgressLine progress(command, static_cast<double>(frames) * unit,
                          countSeconds ? "game seconds" : "frames");
    for (int64_t i = 0; i < frames; ++i) {
        engine.Step(GameHost::headlessFrame);
        progress.Advance(static_cast<double>(i + 1) * unit);
    }
}

}  // namespace

void AddCoreCommands(Console& console) {
    platform::Engine& engine = console.host().engine();

    console.Add("step", "step <seconds>", [&engine](const Arguments& arguments) {
        Console::ExpectCount(arguments, 1, 1, "step <seconds>");
        const double seconds = Console::NonNegativeNumber(arguments, 0, "seconds");
        if (seconds > kMaximumStep) {
            throw CommandError("one step simulates at most ten days");
        }
        RunFrames(engine, static_cast<int64_t>(std::llround(seconds / GameHost::headlessFrame)),
                  "step " + arguments[0], true);
        return FrameState(engine);
    });
    console.Add("frames", "frames <n>", [&engine](const Arguments& arguments) {
        Console::ExpectCount(arguments, 1, 1, "frames <n>");
        const int64_t frames = Console::Integer(arguments, 0, "the frame count");
        if (frames < 0 || frames > static_cast<int64_t>(kMaximumStep / GameHost::headlessFrame)) {
            throw CommandError("the frame count must be between 0 and ten days of frames");
        }
        RunFrames(engine, frames, "frames " + arguments[0], false);
        return FrameState(engine);
    });
    console.Add("state", "state", [&engine](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "state");
        ordered_json scenes = ordered_json::array();
        for (const auto& scene : engine.scenes().loadedScenes()) {
            scenes.push_back(scene->name());
        }
        const platform::Scene* active = engine.scenes().GetActiveScene();
        const GameController* wallet = GameController::Instance();
        const LevelController* levels = LevelController::Instance();
        ordered_json state = FrameState(engine);
        state["scenes"] = std::move(scenes);
        state["activeScene"] = active != nullptr ? ordered_json(active->name()) : ordered_json();
        state["everythingLoaded"] = Components::EverythingLoadedEventTrigger::IsEverythingLoaded();
        state["money"] = wallet != nullptr ? wallet->Money() : 0.0;
        state["diamonds"] = wallet != nullptr ? wallet->Diamonds() : 0.0;
        state["totalEarnedMoney"] = wallet != nullptr ? wallet->TotalEarnedMoney() : 0.0;
        state["level"] = levels != nullptr && levels->CurrentLevelData() != nullptr
                             ? ordered_json(levels->CurrentLevelDataIndex() + 1)
                             : ordered_json();
        return state;
    });
    console.Add("money", "money <add|remove> <amount>", [](const Arguments& arguments) {
        Console::ExpectCount(arguments, 2, 2, "money <add|remove> <amount>");
        const double amount = Console::NonNegativeNumber(arguments, 1, "the amount");
        GameController& wallet = Wallet();
        if (arguments[0] == "add") {
            wallet.AddMoney(amount, false);
        } else if (arguments[0] == "remove") {
            wallet.RemoveMoney(amount);
        } else {
            throw CommandError("usage: money <add|remove> <amount>");
        }
        return WalletState(wallet);
    });
    console.Add("diamonds", "diamonds <add|remove> <amount>", [](const Arguments& arguments) {
        Console::ExpectCount(arguments, 2, 2, "diamonds <add|remove> <amount>");
        const double amount = Console::NonNegativeNumber(arguments, 1, "the amount");
        GameController& wallet = Wallet();
        if (arguments[0] == "add") {
            wallet.AddDiamonds(amount, false);
        } else if (arguments[0] == "remove") {
            wallet.RemoveDiamonds(amount);
        } else {
            throw CommandError("usage: diamonds <add|remove> <amount>");
        }
        return WalletState(wallet);
    });
    console.Add("save", kSaveUsage, [](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 3, kSaveUsage);
        SaveController* save = SaveController::Instance();
        if (save == nullptr) {
            throw CommandError("there is no save store");
        }
        if (arguments.empty()) {
            return SaveNow(*save);
        }
        if (arguments[0] == "status" && arguments.size() == 1) {
            return SaveStatus(*save);
        }
        if (arguments[0] == "backups" && arguments.size() == 1) {
            return BackupList(*save);
        }
        if (arguments[0] == "export" || arguments[0] == "import") {
            return RunCloudSaveCommand(arguments);
        }
        if (arguments[0] == "restore" && arguments.size() == 2) {
            const int64_t n = Console::Integer(arguments, 1, "the backup number");
            std::string error;
            if (n < 1 || n > SaveSlots::backupCount ||
                !save->RestoreBackup(static_cast<int>(n), &error)) {
                throw CommandError(error.empty() ? "there is no backup " + arguments[1] : error);
            }
            return ordered_json{{"restored", n}, {"reloading", true}};
        }
        throw CommandError(std::string("usage: ") + kSaveUsage);
    });
    console.Add("pause", "pause", [&engine](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "pause");
        engine.SetApplicationPaused(true);
        return ordered_json{{"paused", true}};
    });
    console.Add("resume", "resume", [&engine](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "resume");
        engine.SetApplicationPaused(false);
        return ordered_json{{"paused", false}};
    });
    console.Add("reload", "reload", [](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "reload");
        SceneController* scenes = SceneController::Instance();
        if (scenes == nullptr) {
            throw CommandError("there is no scene controller");
        }
        scenes->ReloadGame();
        return ordered_json{{"reloading", true}};
    });
    console.Add("quit", "quit", [&console, &engine](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "quit");
        SaveWatcher watcher;
        engine.Quit();
        console.RequestQuit();
        return ordered_json{{"quit", true}, {"saved", watcher.saved}};
    });
}

}  // namespace Brimvale
