#include "lab/GameHost.h"
#include "ui/GameComponents.h"

#include "data/DataLibrary.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/BuildSettings.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/Haptics.h"
#include "platform/services/LocalGameService.h"
#include "platform/services/ScheduledNotifications.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/SettingsStore.h"
#include "platform/time/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace Brimvale {

GameHost::GameHost(GameOptions options, std::unique_ptr<platform::Clocks> clocks)
    : dataDirectory_(platform::DataDirectory::Resolve(options.dataDirectory)),
      content_(std::make_unique<platform::ContentLibrary>(options.contentRoot)),
      registry_(std::make_unique<platform::ComponentRegistry>()) {
    build_ = std::make_unique<platform::BuildSettings>(platform::BuildSettings::Load(*content_));
    data_ = Data::DataLibrary::Load(*content_);
    Data::DataLibrary::SetShared(data_.get());
    RegisterGameComponents(*registry_);
    if (options.seed) {
        platform::Random::Shared().Seed(*options.seed);
    }

    // An unusable data directory is reported; the game runs on and tries again at every save.
    platform::DataDirectory::EnsureExists(dataDirectory_);
    settings_ = std::make_unique<platform::SettingsStore>(dataDirectory_ / "settings.db");

    engine_ = std::make_unique<platform::Engine>(*registry_, *content_, std::move(clocks));
    engine_->scenes().SetBuildList(build_->scenes);
    platform::PlatformServices& services = engine_->services();
    services.settings = settings_.get();
    services.build = build_.get();
    services.persistentDataPath = dataDirectory_.string();
    // No output device (a server, a test machine): the game runs silent, the same otherwise.
    audio_ = platform::OpenAudioDevice();
    services.audio = audio_.get();
    // Tweens before animation: both step after the routines, in this order.
    engine_->Facility<platform::TweenSystem>();
    engine_->Facility<platform::AnimationSystem>();
    engine_->Facility<platform::AudioSystem>();

    haptics_ = std::make_unique<platform::HeadlessHaptics>();
    urlOpener_ = std::make_unique<platform::HeadlessUrlOpener>();
    gameService_ = std::make_unique<platform::LocalGameService>(dataDirectory_ / "gameservice",
                                                                engine_->clocks());
    notifications_ = std::make_unique<platform::ScheduledNotifications>(
        dataDirectory_ / "notifications.json", engine_->clocks(),
        [] { return platform::ConnectDesktopNotifications("Brimvale"); });
    // Reminders are due while the game sits minimised, when no other frame work runs.
    engine_->AddSystem(platform::FramePhase::WhilePaused, *notifications_);
    services.haptics = haptics_.get();
    services.urlOpener = urlOpener_.get();
    services.gameService = gameService_.get();
    services.notifications = notifications_.get();
}

GameHost::~GameHost() {
    engine_.reset();
    Data::DataLibrary::SetShared(nullptr);
}

platform::Clocks& GameHost::clocks() {
    return engine_->clocks();
}

bool GameHost::Boot() {
    for (const std::string& name : build_->startScenes) {
        if (engine_->scenes().LoadScene(name) == nullptr) {
            platform::log::Error("The game cannot start: scene '{}' did not load", name);
            return false;
        }
    }
    return true;
}

}  // namespace Brimvale
