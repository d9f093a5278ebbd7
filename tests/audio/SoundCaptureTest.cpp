// What the game plays, heard through openal-soft's file writer: every game booted by this test
// program plays into the capture file.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "support/WaveCapture.h"
#include "ui/audio/GameSounds.h"

namespace {

using testsupport::WaveCapture;
using Clock = std::chrono::steady_clock;

// Before any test opens a device: the configuration is read once per process.
const bool kCaptureInstalled = [] {
    WaveCapture::Install();
    return true;
}();

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Wait(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

float Loudest(const std::vector<float>& samples, double from, double to) {
    float loudest = 0.0f;
    const auto first = static_cast<size_t>(std::max(0.0, from) * WaveCapture::sampleRate);
    const auto last =
        std::min(samples.size(), static_cast<size_t>(std::max(0.0, to) * WaveCapture::sampleRate));
    for (size_t i = first; i < last; ++i) {
        loudest = std::max(loudest, std::fabs(samples[i]));
    }
    return loudest;
}

// Quieter than any sound of the game at the volumes it plays them.
constexpr float kNoiseFloor = 0.002f;
// The capture starts when the game opens its device, a little after the test's clock starts,
// and the writer mixes a little ahead: a moment of the test is found in the capture within
// this many seconds.
constexpr double kSlack = 0.2;

TEST(SoundCapture, APurchaseIsHeardWhereItPlays) {
    ASSERT_TRUE(kCaptureInstalled);
    testsupport::TempDir data;
    double mutedAt = 0;
    double boughtAt = 0;
    {
        const Clock::time_point opened = Clock::now();
        testsupport::TestGame game(data.Path());
        ASSERT_TRUE(game.RunUntilLoaded());
        ASSERT_EQ(nlohmann::json::parse(game.Run("audio"))["device"], true)
            << "openal-soft's file writer did not open";
        game.Run("audio mute music true");
        game.Run("audio mute ambient true");
        game.Run("money add 1000");
        mutedAt = SecondsSince(opened);
        Wait(0.6);
        boughtAt = SecondsSince(opened);
        ASSERT_EQ(nlohmann::json::parse(game.Run("buy Rakes"))["bought"], true);
        Wait(1.4);
    }
    const std::vector<float> samples = WaveCapture::Read();
    ASSERT_GT(samples.size(), static_cast<size_t>(boughtAt * WaveCapture::sampleRate));
    EXPECT_LT(Loudest(samples, mutedAt + kSlack, boughtAt - kSlack), kNoiseFloor)
        << "music and ambience muted: silence before the purchase";
    const double purchase = Brimvale::Audio::GameSounds::Recipes()[3].seconds;
    EXPECT_GT(WaveCapture::Rms(samples, boughtAt - kSlack, boughtAt + purchase + kSlack), 0.01);
    EXPECT_GT(Loudest(samples, boughtAt - kSlack, boughtAt + purchase + kSlack), 0.1);
    EXPECT_LT(Loudest(samples, boughtAt + purchase + kSlack, boughtAt + 1.4 - kSlack), kNoiseFloor)
        << "and silence again once it has played";
}

TEST(SoundCapture, WithSoundsOffNothingIsHeard) {
    ASSERT_TRUE(kCaptureInstalled);
    testsupport::TempDir data;
    {
        testsupport::TestGame game(data.Path());
        ASSERT_TRUE(game.RunUntilLoaded());
        game.Run("settings set sounds false");
    }
    {
        testsupport::TestGame game(data.Path());
        ASSERT_TRUE(game.RunUntilLoaded());
        ASSERT_EQ(nlohmann::json::parse(game.Run("settings"))["sounds"], false);
        game.Run("money add 1000");
        ASSERT_EQ(nlohmann::json::parse(game.Run("buy Rakes"))["bought"], true);
        game.Run("settings set notation scientific");
        Wait(1.2);
    }
    const std::vector<float> samples = WaveCapture::Read();
    ASSERT_GT(samples.size(), static_cast<size_t>(1.2 * WaveCapture::sampleRate));
    EXPECT_LT(Loudest(samples, 0.0, 1e9), kNoiseFloor);
}

}  // namespace
