/*
 * Checks sound at three levels: the playback state of an AudioSource, the samples a SoundCanvas
 * renders, and the signal that arrives at an output device. The first test has no device and moves
 * playback by stepping frames, so its times are exact. The last opens openal-soft with a file as
 * its output, waits in real time and measures the recording, so it allows tolerances. Clips are
 * owned by the tests, and sources only point to them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundCanvas.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"
#include "support/WaveCapture.h"

namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::SoundCanvas;
using testsupport::WaveCapture;

// Sustain at full level keeps the tone even from its short attack to its end, so the audible
// length matches the requested one. The second argument of ToClip is the peak level the samples
// are scaled to.
std::unique_ptr<AudioClip> Beep(double seconds, bool loops = false) {
    SoundCanvas canvas(WaveCapture::sampleRate, seconds, loops);
    canvas.AddTone({.frequency = 440.0f,
                    .duration = seconds,
                    .gain = 1.0f,
                    .envelope = {.attack = 0.01, .decay = 10.0, .sustain = 1.0f}},
                   0.0);
    return canvas.ToClip("beep", 0.8f);
}

TEST(AudioTest, ASourceKeepsItsPlaybackStateWithoutADevice) {
    testsupport::TestEngine world;
    AudioSource& source = world.Create("speaker").AddComponent<AudioSource>();
    const auto beep = Beep(0.5);
    ASSERT_NEAR(beep->length(), 0.5, 1e-4);

    source.PlayOneShot(*beep, 0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.EffectiveGain(), 0.5f);
    // 0.375 s of a 0.5 s clip; the fourth frame reaches its end.
    world.Frames(3, 0.125);
    EXPECT_TRUE(source.isPlaying());
    world.Frame(0.125);
    EXPECT_FALSE(source.isPlaying()) << "a one-shot ends with its clip";

    source.SetPitch(2.0f);
    source.PlayOneShot(*beep);
    world.Frame(0.25);
    EXPECT_FALSE(source.isPlaying()) << "double pitch, half the time";

    source.SetPitch(1.0f);
    source.SetClip(beep.get());
    source.SetLoop(true);
    source.Play();
    // 0.625 s on a clip of 0.5 s, so the loop has wrapped once and stands at 0.125.
    world.Frames(5, 0.125);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.125, 1e-9) << "a loop wraps";
    // The scale stays at 0 from here on, so any later movement of the source comes from unscaled
    // time.
    world.engine().SetTimeScale(0.0f);
    world.Frame(0.125);
    EXPECT_NEAR(source.time(), 0.25, 1e-9) << "sound runs on real time";

    source.SetMute(true);
    EXPECT_EQ(source.EffectiveGain(), 0.0f);
    EXPECT_TRUE(source.isPlaying()) << "muted is not stopped";

    world.engine().SetApplicationPaused(true);
    world.Frame(0.125);
    EXPECT_NEAR(source.time(), 0.25, 1e-9) << "nothing moves in the background";
    world.engine().SetApplicationPaused(false);

    // Makes the sources let go of a clip: the one playing it stops and its pointer becomes null. A
    // clip has to be forgotten like this before it is destroyed while a source may still use it.
    platform::AudioSystem::Of(world.engine())->Forget(*beep);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.clip(), nullptr);

    source.SetClip(beep.get());
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "an inactive source plays nothing";
}

TEST(AudioTest, ACanvasLoopsWithoutASeamAndEndsSoftly) {
    SoundCanvas loop(1000, 1.0, true);
    // A note that starts 0.1 s before the end carries on from the start.
    loop.AddTone({.frequency = 50.0f,
                  .duration = 0.3,
                  .gain = 1.0f,
                  .envelope = {.attack = 0.001, .decay = 10.0, .sustain = 1.0f}},
                 0.9);
    // At 1000 samples a second the index is the time in milliseconds. The note runs from 0.9 to
    // 1.2 s, so its last 0.2 s wrap onto the start and cover sample 100, while sample 700 lies in
    // the silent stretch.
    EXPECT_GT(std::fabs(loop.samples()[100]), 0.0f);
    EXPECT_EQ(loop.samples()[700], 0.0f);

    SoundCanvas once(1000, 0.5);
    once.AddNoise({.fromHz = 100.0f,
                   .toHz = 300.0f,
                   .duration = 0.5,
                   .gain = 1.0f,
                   .envelope = {.attack = 0.001, .decay = 10.0, .sustain = 1.0f}},
                  0.0);
    const auto clip = once.ToClip("hiss", 0.5f);
    int16_t loudest = 0;
    for (int16_t sample : clip->samples()) {
        loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(sample)));
    }
    // The clip is scaled so that its loudest sample is half of the 16-bit maximum, about 16383.
    // Zero at both ends avoids a click when it starts or stops.
    EXPECT_NEAR(loudest, 0.5 * 32767, 2);
    EXPECT_EQ(clip->samples().front(), 0);
    EXPECT_EQ(clip->samples().back(), 0);
}

// What a source plays reaches the output device: openal-soft writes it to a file here.
TEST(AudioTest, APlayedClipReachesTheDevice) {
    // Has to come before the device is opened, so that openal-soft writes to the file instead of a
    // sound card.
    WaveCapture::Install();
    std::unique_ptr<platform::AudioDevice> device = platform::OpenAudioDevice();
    ASSERT_NE(device, nullptr) << "openal-soft's file writer did not open";
    const auto beep = Beep(0.3);
    {
        // The block ends the world before the device is reset, because the engine holds only a
        // plain pointer to it.
        testsupport::TestEngine world;
        world.engine().services().audio = device.get();
        AudioSource& source = world.Create("speaker").AddComponent<AudioSource>();
        // The device runs on real time, so these waits shape the recording: 0.2 s of silence to
        // find the onset against, then 0.6 s for a clip of 0.3 s. No frame is stepped; PlayOneShot
        // alone starts the sound.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        source.PlayOneShot(*beep);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    // The device is closed before the file is read, so the recording is complete.
    device.reset();

    const std::vector<float> samples = WaveCapture::Read();
    ASSERT_GT(samples.size(), static_cast<size_t>(0.7 * WaveCapture::sampleRate));
    // Length is measured from the first to the last audible sample, which leaves out the silence
    // around the clip. The level is then taken over 0.25 s, inside the clip's 0.3 s.
    const double onset = WaveCapture::FirstSoundAbove(samples, 0.01f);
    ASSERT_GT(onset, 0.1) << "silence before the clip";
    EXPECT_NEAR(WaveCapture::LastSoundAbove(samples, 0.01f) - onset, 0.3, 0.05);
    EXPECT_GT(WaveCapture::Rms(samples, onset, onset + 0.25), 0.2);
}

}  // namespace
