// Fuzzes what a start does with the stored save: the text decoder, the document, every
// record's reader and the restore of the whole game from it. One game runs for the whole
// session; each input becomes its store's "data" and the game reloads from it, then plays a
// moment with what it restored.
//
// The first byte says what the rest is: 0, the stored text itself (Base64 with its length
// prefix); 1, a legacy cipher text; anything else, the document's JSON, which is encoded first.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/CryptoUtil.h"
#include "core/SaveController.h"
#include "core/SceneController.h"
#include "core/SceneFlowComponents.h"
#include "lab/GameHost.h"
#include "platform/content/BuildSettings.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/time/Clocks.h"
#include "platform/time/Engine.h"

namespace {

using Brimvale::Controllers::Project::SaveController;
using Brimvale::Controllers::Project::SceneController;

constexpr int kMostFrames = 60 * 30;
// Frames played after the restore, so that restored values are used, not only read.
constexpr int kPlayFrames = 30;

std::unique_ptr<Brimvale::GameHost> game;

bool Settled() {
    const SaveController* save = SaveController::Instance();
    return Brimvale::Components::EverythingLoadedEventTrigger::IsEverythingLoaded() &&
           save != nullptr && save->CanSave() && !save->ReloadPending();
}

void RunUntilSettled() {
    for (int frame = 0; frame < kMostFrames && !Settled(); ++frame) {
        game->engine().Step(Brimvale::GameHost::headlessFrame);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::log::SetConsoleLevel(platform::LogLevel::Error);
    char pattern[] = "/tmp/brimvale-fuzz-save-XXXXXX";
    const char* directory = mkdtemp(pattern);
    if (directory == nullptr) {
        std::abort();
    }
    Brimvale::GameOptions options;
    options.contentRoot = BRIMVALE_CONTENT_DIR;
    options.dataDirectory = directory;
    options.seed = 1;
    game = std::make_unique<Brimvale::GameHost>(
        options, std::make_unique<platform::SimulatedClocks>(1.8e9, 5000.0));
    if (!game->Boot()) {
        std::abort();
    }
    RunUntilSettled();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string stored =
        data[0] <= 1 ? rest : Brimvale::Utils::CryptoUtil::SerializeToBinary(rest);
    // A text that is no document starts a new game, the same every time: only the decoder runs.
    const platform::BuildSettings& build = *game->engine().services().build;
    const auto json = data[0] == 1
                          ? Brimvale::Utils::CryptoUtil::Decrypt(stored, build.Get("legacySaveKey"),
                                                                 build.Get("legacySaveIV"))
                          : Brimvale::Utils::CryptoUtil::DeserializeFromBinary(stored);
    if (!json || !Brimvale::Controllers::Project::FileDataObject::FromJsonText(*json, nullptr)) {
        return 0;
    }
    platform::SettingsStore& store = *game->engine().services().settings;
    // Only this input: no backups, no quarantine to fall back on.
    store.DeleteAll();
    store.SetString("data", stored);
    store.SetInt("isAES", data[0] == 1 ? 0 : 1);
    store.Flush();
    SceneController* scenes = SceneController::Instance();
    if (scenes == nullptr) {
        std::abort();
    }
    scenes->ReloadGame();
    game->engine().Step(Brimvale::GameHost::headlessFrame);
    RunUntilSettled();
    for (int frame = 0; frame < kPlayFrames; ++frame) {
        game->engine().Step(Brimvale::GameHost::headlessFrame);
    }
    return 0;
}
