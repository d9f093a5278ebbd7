#include "lab/GameHost.h"

#include <charconv>
#include <cmath>

#include "ui/GameComponents.h"
#include "ui/InterfaceCamera.h"

#include "core/GameLanguage.h"
#include "data/DataLibrary.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/BuildSettings.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/display/Screen.h"
#include "platform/input/Input.h"
#include "platform/locale/Localization.h"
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
#include "platform/ui/UiSystem.h"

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
    // The interface's font and term tables are read at start: a missing font or a broken table
    // is one clear error now, not a blank screen later.
    platform::ui::UiSystem& ui = engine_->Facility<platform::ui::UiSystem>();
    engine_->Facility<platform::Localization>();
    // The interface takes every pointer first: a press on an element never reaches the resort.
    engine_->Facility<platform::Input>().AddSink(ui.pointer());
    engine_->Facility<UI::InterfaceCamera>();
    if (options.safeArea) {
        const auto& [left, top, right, bottom] = *options.safeArea;
        engine_->Facility<platform::Screen>().SetSafeArea({left, top, right, bottom});
    }
    // Until the settings load, and whenever the player's language is "system".
    const std::string language = options.language.empty() ? "en" : options.language;
    if (ApplyGameLanguage(*engine_, language)) {
        engine_->Facility<platform::Localization>().SetSystemLanguage(language);
    } else if (!ApplyGameLanguage(*engine_, "en")) {
        platform::log::Warning("No term table for the language '{}' nor for English", language);
    }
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

std::optional<std::array<float, 4>> ParseSafeArea(const std::string& text) {
    std::array<float, 4> insets{};
    size_t at = 0;
    for (size_t i = 0; i < insets.size(); ++i) {
        const size_t end = i + 1 < insets.size() ? text.find(',', at) : text.size();
        if (end == std::string::npos) {
            return std::nullopt;
        }
        const std::string part = text.substr(at, end - at);
        const auto [stop, failure] =
            std::from_chars(part.data(), part.data() + part.size(), insets[i]);
        if (part.empty() || failure != std::errc() || stop != part.data() + part.size() ||
            !std::isfinite(insets[i]) || insets[i] < 0) {
            return std::nullopt;
        }
        at = end + 1;
    }
    return insets;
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
