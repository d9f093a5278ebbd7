#pragma once
// The sound output the audio system plays through: voices that each play one clip at a gain and
// pitch. The only implementation is OpenAL's (OpenAlDevice.cpp, the one file that includes the AL
// headers); without an output device there is no AudioDevice and the game runs silent, with the
// same audio state in every source.

#include <cstdint>
#include <memory>

namespace platform {

class AudioClip;

class AudioDevice {
public:
    using VoiceId = uint32_t;  // 0 is no voice

    virtual ~AudioDevice() = default;

    // 0 (logged once) when the device has no voice left; the source then plays silently.
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Plays the clip from its start, replacing what the voice played.
    virtual void Start(VoiceId voice, const AudioClip& clip, bool loop, float gain,
                       float pitch) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLooping(VoiceId voice, bool loop) = 0;
    // The whole output: paused while the application is in the background.
    virtual void SetPaused(bool paused) = 0;
    // Drops the device's copy of a clip that is going away; voices playing it stop first.
    virtual void Forget(const AudioClip& clip) = 0;
};

// The default output device, through OpenAL. Null when there is none: the game logs that once
// and runs silent.
std::unique_ptr<AudioDevice> OpenAudioDevice();

}  // namespace platform
