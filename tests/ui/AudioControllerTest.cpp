/*
 * Checks the audio controller by playing sounds through it and reading back the state of its
 * sources and its list of played effects, as there is no output device to hear them on. Each test
 * gets a fresh engine with one source each for music, ambience and effects under the controller's
 * object. The tests let a sound end by running frames. The event registry is reached through
 * static calls rather than owned by the fixture, so the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/EventsController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "services/VibrationsControllerEvents.h"
#include "support/TestEngine.h"
#include "ui/audio/AudioController.h"
#include "ui/audio/ClickButtonAudio.h"
#include "ui/audio/GameSounds.h"
#include "ui/settings/SettingsController.h"

namespace {

using Brimvale::Audio::GameSounds;
using Brimvale::Controllers::AudioController;
using Brimvale::Controllers::SettingsController;
using platform::AudioSource;

// The audio controller as the set-up scene holds it, on an engine without an output device.
class AudioControllerTest : public testing::Test {
protected:
    AudioControllerTest() {
        platform::GameObject& root = world.Create("AudioController");
        const auto channel = [&](const char* name) -> AudioSource& {
            auto& object = world.scene().CreateGameObject(name, &root.transform());
            return object.AddComponent<AudioSource>();
        };
        // The three sources exist before the controller is added to their parent, so they are
        // there from its first moment.
        music = &channel("MusicAudioSource");
        ambient = &channel("AmbientAudioSource");
        effects = &channel("SoundEffectAudioSource");
        audio = &root.AddComponent<AudioController>();
        settings = &world.Create("SettingsController").AddComponent<SettingsController>();
        world.Frame();  // the settings start and announce themselves
    }
    // This body runs before the members are destroyed, so the reset happens while the world is
    // still alive. The click test relies on it: it registers a local listener and does not
    // unregister it.
    ~AudioControllerTest() override { Brimvale::EventsController::Reset(); }

    // The index counts the sources found from the effects object downwards and must be below their
    // number, as it is not checked here.
    AudioSource& EffectSource(size_t index) {
        return *effects->gameObject().GetComponentsInChildren<AudioSource>()[index];
    }

    testsupport::TestEngine world;
    AudioSource* music = nullptr;
    AudioSource* ambient = nullptr;
    AudioSource* effects = nullptr;
    AudioController* audio = nullptr;
    SettingsController* settings = nullptr;
};

TEST_F(AudioControllerTest, EveryGameSoundIsThereWithItsLength) {
    for (const auto& recipe : GameSounds::Recipes()) {
        const platform::AudioClip* clip = audio->FindClip(recipe.name);
        ASSERT_NE(clip, nullptr) << recipe.name;
        EXPECT_NEAR(clip->length(), recipe.seconds, 1e-3) << recipe.name;
        EXPECT_TRUE(clip->samples().empty()) << "no device: nothing is synthesised";
    }
}

TEST_F(AudioControllerTest, TheSoundsSwitchMutesEveryChannelAndStopsNewEffects) {
    audio->PlayLoopMusic(audio->FindClip(GameSounds::music));
    audio->PlayLoopAmbient(audio->FindClip(GameSounds::lavaAmbience));
    audio->PlaySound(GameSounds::milestone, 1.0f, 1.0f);
    // No frame runs between the two calls, so the first effect is still playing and its source
    // cannot be taken again.
    audio->PlaySound(GameSounds::milestone, 1.0f, 1.0f);
    ASSERT_EQ(audio->SoundEffectSourceCount(), 2) << "the second effect needed a source of its own";

    // No frame runs between the switch and the checks either, so muting has to take effect within
    // this call.
    settings->SetSoundsEnabled(false);
    EXPECT_TRUE(music->mute());
    EXPECT_TRUE(ambient->mute());
    EXPECT_TRUE(effects->mute());
    EXPECT_TRUE(EffectSource(1).isPlaying()) << "an effect already playing plays to its end";
    EXPECT_FALSE(EffectSource(1).mute());
    const size_t played = audio->Played().size();
    audio->PlaySound(GameSounds::click, 1.0f, 1.0f);
    EXPECT_EQ(audio->Played().size(), played) << "no new effect while muted";

    settings->SetSoundsEnabled(true);
    EXPECT_FALSE(music->mute());
    EXPECT_FALSE(ambient->mute());
    EXPECT_FALSE(effects->mute());
}

TEST_F(AudioControllerTest, EffectSourcesGrowToTheMostOverlappingAndAreReused) {
    for (int i = 0; i < 3; ++i) {
        audio->PlaySound(GameSounds::purchase, 0.5f, 1.2f);
    }
    EXPECT_EQ(audio->SoundEffectSourceCount(), 3);
    EXPECT_EQ(EffectSource(2).gameObject().name(), "audiosource");
    EXPECT_FLOAT_EQ(EffectSource(2).volume(), 0.5f);
    EXPECT_FLOAT_EQ(EffectSource(2).pitch(), 1.2f);
    world.Frames(40);  // 1.33 s: every purchase (0.95 s at pitch 1.2) has ended
    // Two overlapping effects take sources 0 and 1 of the three that are now idle. Source 2 stays
    // silent, and the count must not grow to 4 or 5.
    audio->PlaySound(GameSounds::purchase, 0.5f, 1.0f);
    audio->PlaySound(GameSounds::purchase, 0.5f, 1.0f);
    EXPECT_EQ(audio->SoundEffectSourceCount(), 3);
    EXPECT_TRUE(EffectSource(0).isPlaying());
    EXPECT_FALSE(EffectSource(2).isPlaying());
}

TEST_F(AudioControllerTest, TwoNamesAlternateAndAnUnknownNameIsReported) {
    std::string previous;
    for (int i = 0; i < 6; ++i) {
        audio->PlaySound("upgrade|purchase", 0.2f, 0.4f, 0.9f, 1.1f, '|');
        // On the first pass the previous name is empty, so the comparison starts to mean something
        // on the second.
        EXPECT_NE(audio->lastSound(), previous);
        previous = audio->lastSound();
        const AudioSource& source = EffectSource(0);
        EXPECT_GE(source.volume(), 0.2f);
        EXPECT_LE(source.volume(), 0.4f);
        // The last sound has to end before the next pass, or the next one would go to a new source
        // and source 0 would no longer be the one to check. At the slowest pitch of 0.9 a purchase
        // lasts about 1.06 s, less than these 1.33 s.
        world.Frames(40);
    }
    audio->PlaySound("upgrade|upgrade", 0.2f, 0.2f, 1.0f, 1.0f, '|');
    EXPECT_EQ(audio->lastSound(), "upgrade") << "the only name, twice";
    // Lets the last upgrade end, so that the idle source checked below can only mean that the
    // unknown name started nothing.
    world.Frames(40);

    platform::LogCapture log;
    audio->PlaySound("nope", 1.0f, 1.0f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "[AUDIO MANAGER] sound not found: nope"));
    EXPECT_FALSE(EffectSource(0).isPlaying());
}

struct Vibrations {
    int clicks = 0;
    void OnClick() { ++clicks; }
};

TEST_F(AudioControllerTest, AButtonClickPlaysTheClickAndAsksForItsVibration) {
    Vibrations vibrations;
    Brimvale::EventsController::RegisterListener(
        Brimvale::Controllers::VibrationsControllerVibrationsEvent::ButtonClick, &vibrations,
        &Vibrations::OnClick);
    auto& button = world.Create("button").AddComponent<Brimvale::UI::ClickButtonAudio>();
    button.OnClick();
    EXPECT_EQ(vibrations.clicks, 1);
    ASSERT_FALSE(audio->Played().empty());
    EXPECT_EQ(audio->Played().back().name, "click_1");
    EXPECT_FLOAT_EQ(audio->Played().back().volume, 0.3f);
    EXPECT_EQ(audio->Played().back().channel, "effects");
}

}  // namespace
