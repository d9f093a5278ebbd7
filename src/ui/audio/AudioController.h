#pragma once
// The game's three audio channels (music, ambience, sound effects), muted together by the sounds
// switch, and the named sound effects. The channels are the AudioSource children named below;
// effects take the first effect source that is free and add one when all are busy, so the pool
// grows to the most effects ever heard at once. The clips are the game's synthesised sounds
// (GameSounds), found by name.

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "core/ServiceSingleton.h"
#include "platform/random/Random.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace Brimvale::Audio {
class SoundBank;
}

namespace Brimvale::Controllers {

// One sound the game started: for the console and for tests.
struct PlayedSound {
    std::string name;
    std::string channel;  // "music", "ambient" or "effects"
    float volume;
    double at;  // real seconds since start
};

class AudioController : public ServiceSingleton<AudioController> {
public:
    static constexpr std::string_view musicSourceName = "MusicAudioSource";
    static constexpr std::string_view ambientSourceName = "AmbientAudioSource";
    static constexpr std::string_view soundEffectSourceName = "SoundEffectAudioSource";
    static constexpr std::string_view extraSourceName = "audiosource";
    // How far back Played() reaches, in real seconds.
    static constexpr double playedWindow = 10.0;

    AudioController();
    ~AudioController() override;

    void PlaySound(std::string_view audioClipName, float volume, float pitch);
    // One of the names in `audioClipNames` (split at `separator`), never the one played last
    // when there is a choice, at a random volume and pitch within the ranges.
    void PlaySound(std::string_view audioClipNames, float minVol, float maxVol, float minPitch,
                   float maxPitch, char separator);

    void PlayLoopMusic(const platform::AudioClip* clip);
    void SetLoopMusicVolume(float volume);
    void SetLoopMusicPitch(float pitch);
    void PlayLoopAmbient(const platform::AudioClip* clip);
    void SetLoopAmbientVolume(float volume);
    void SetLoopAmbientPitch(float pitch);

    void SetMusicMuted(bool mute);
    void SetAmbientMuted(bool mute);
    void SetSoundsMuted(bool mute);
    bool IsMusicMuted() const;
    bool IsAmbientMuted() const;
    bool IsSoundsMuted() const;

    // Null for a name the game has no sound of.
    const platform::AudioClip* FindClip(std::string_view name);
    const std::string& lastSound() const { return lastSound_; }
    // The effect channel's sources: itself and the ones added for overlapping effects.
    int SoundEffectSourceCount() const;
    // What was started in the last playedWindow seconds, oldest first.
    const std::deque<PlayedSound>& Played();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnSettingsStateChanged();
    void PlayLoop(platform::AudioSource* channel, const platform::AudioClip* clip,
                  const char* channelName);
    platform::AudioSource* FreeEffectSource();
    void Remember(std::string_view name, const char* channel, float volume);

    platform::AudioSource* music_ = nullptr;
    platform::AudioSource* ambient_ = nullptr;
    platform::AudioSource* effects_ = nullptr;
    std::unique_ptr<Audio::SoundBank> bank_;
    std::string lastSound_;
    std::deque<PlayedSound> played_;
    // Its own source, so that sounds never shift the game's seeded random numbers.
    platform::Random random_{0x50F7};
};

}  // namespace Brimvale::Controllers
