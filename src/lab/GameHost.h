#pragma once
// Boots the whole game on an engine: content, component types, the settings store, the
// balance data and the start scenes. The desktop and the headless apps share it line for line.

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class AudioDevice;
class ComponentRegistry;
class HeadlessHaptics;
class HeadlessUrlOpener;
class LocalGameService;
class ScheduledNotifications;
class ContentLibrary;
class Engine;
class SettingsStore;
class SimulatedClocks;
struct BuildSettings;
class Clocks;
}  // namespace platform

namespace Brimvale::Data {
class DataLibrary;
}

namespace Brimvale {

struct GameOptions {
    std::filesystem::path contentRoot;
    std::filesystem::path dataDirectory;  // empty: the user's data directory
    std::optional<uint64_t> seed;
    // "en" or "de": the system's language, shown until the settings load and whenever the
    // player's language setting is "system". Empty keeps English (headless runs stay the same
    // on every machine; the desktop passes the system's language).
    std::string language;
    // Insets of a simulated notch, in pixels (`--safe-area left,top,right,bottom`).
    std::optional<std::array<float, 4>> safeArea;
};

// "left,top,right,bottom" in pixels, each finite and not negative; nothing otherwise.
std::optional<std::array<float, 4>> ParseSafeArea(const std::string& text);

class GameHost {
public:
    // Throws platform::ContentError when the content cannot be read; nothing is started then.
    GameHost(GameOptions options, std::unique_ptr<platform::Clocks> clocks);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    platform::Engine& engine() { return *engine_; }
    // The local game service and the notification schedule, for the console's read-outs.
    platform::LocalGameService& gameService() { return *gameService_; }
    platform::ScheduledNotifications& notifications() { return *notifications_; }
    platform::Clocks& clocks();
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }

    // Opens the start scenes; the first frame runs their Start steps.
    bool Boot();
    // The fixed headless frame.
    static constexpr double headlessFrame = 1.0 / 30.0;

private:
    std::filesystem::path dataDirectory_;
    std::unique_ptr<platform::ContentLibrary> content_;
    std::unique_ptr<platform::BuildSettings> build_;
    std::unique_ptr<platform::ComponentRegistry> registry_;
    std::unique_ptr<platform::SettingsStore> settings_;
    std::unique_ptr<Data::DataLibrary> data_;
    std::unique_ptr<platform::AudioDevice> audio_;
    std::unique_ptr<platform::HeadlessHaptics> haptics_;
    std::unique_ptr<platform::HeadlessUrlOpener> urlOpener_;
    std::unique_ptr<platform::LocalGameService> gameService_;
    std::unique_ptr<platform::ScheduledNotifications> notifications_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace Brimvale
