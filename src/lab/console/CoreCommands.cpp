#include <nlohmann/json.hpp>

#include <cmath>

#include "core/EventsController.h"
#include "core/SaveController.h"
#include "core/SceneController.h"
#include "core/SceneFlowComponents.h"
#include "economy/GameController.h"
#include "economy/LevelController.h"
#include "lab/GameHost.h"
#include "lab/console/Console.h"
#include "lab/console/SaveWatcher.h"
#include "platform/time/Engine.h"

namespace Brimvale {
namespace {

using Arguments = Console::Arguments;
using Controllers::Gameplay::GameController;
using Controllers::Gameplay::LevelController;
using Controllers::Project::SaveController;
using Controllers::Project::SceneController;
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

ordered_json FrameState(platform::Engine& engine) {
    return {{"frame", engine.time().frameCount}, {"time", engine.time().time}};
}

void RunFrames(platform::Engine& engine, int64_t frames) {
    for (int64_t i = 0; i < frames; ++i) {
        engine.Step(GameHost::headlessFrame);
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
        RunFrames(engine, static_cast<int64_t>(std::llround(seconds / GameHost::headlessFrame)));
        return FrameState(engine);
    });
    console.Add("frames", "frames <n>", [&engine](const Arguments& arguments) {
        Console::ExpectCount(arguments, 1, 1, "frames <n>");
        const int64_t frames = Console::Integer(arguments, 0, "the frame count");
        if (frames < 0 || frames > static_cast<int64_t>(kMaximumStep / GameHost::headlessFrame)) {
            throw CommandError("the frame count must be between 0 and ten days of frames");
        }
        RunFrames(engine, frames);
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
    console.Add("save", "save", [](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "save");
        SaveController* save = SaveController::Instance();
        if (save == nullptr || !save->CanSave()) {
            throw CommandError("saving is not allowed until the resort has loaded");
        }
        SaveWatcher watcher;
        save->ForceSave();
        if (!watcher.saved) {
            throw CommandError(
                "the save could not be written (see the log); the previous save is kept");
        }
        return ordered_json{{"saved", true}};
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
