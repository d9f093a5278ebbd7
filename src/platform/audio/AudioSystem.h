#pragma once
// Plays the audio sources of one engine: moves their playback on in the Render step of each
// frame (on real time: the tutorial's speed-up does not hurry a sound) and mirrors every change
// onto the output device, when the engine was given one (PlatformServices::audio). Without a
// device it keeps the same state and plays nothing.
//
// Ownership: an engine facility, created with the engine by its owner (the game host) and
// destroyed with it. Clips belong to whoever made them; before a clip goes, its owner calls
// Forget, which stops the sources playing it and drops the device's copy.

#include <vector>

#include "platform/time/Engine.h"

namespace platform {

class AudioClip;
class AudioDevice;
class AudioSource;

class AudioSystem final : public FrameSystem, public EngineFacility {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Of(const Engine& engine);

    // Whether sound reaches a device (false: the game runs silent).
    bool HasDevice() const { return device_ != nullptr; }
    // Silences the output while the application is in the background.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    void Forget(const AudioClip& clip);

    void Tick(const FrameTime& time) override;

private:
    friend class AudioSource;
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    // The device voice of a source that starts playing (0 without a device).
    uint32_t VoiceOf(AudioSource& source);
    AudioDevice* device() const { return device_; }

    Engine* engine_;
    AudioDevice* device_;
    std::vector<AudioSource*> sources_;
    bool paused_ = false;
};

}  // namespace platform
