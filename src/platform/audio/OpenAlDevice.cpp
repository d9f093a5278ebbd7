// The OpenAL output: the only file of the game that includes the AL headers.

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Maps voices to OpenAL sources and clips to OpenAL buffers. A clip's samples are uploaded the
// first time it starts and shared by every voice that plays it. pausedVoices_ lists the voices to
// play when the output resumes, so whatever stops or destroys a voice must also take it off that
// list.
class OpenAlDevice final : public AudioDevice {
public:
    OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

    // Order matters: sources go before the buffers attached to them, and the context is released
    // and destroyed before its device is closed.
    ~OpenAlDevice() override {
        for (ALuint voice : voices_) {
            alSourceStop(voice);
            alDeleteSources(1, &voice);
        }
        for (const auto& [clip, buffer] : buffers_) {
            alDeleteBuffers(1, &buffer);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    VoiceId CreateVoice() override {
        // Clears any earlier error, so the check below sees only the result of alGenSources.
        alGetError();
        ALuint voice = 0;
        alGenSources(1, &voice);
        if (alGetError() != AL_NO_ERROR || voice == 0) {
            if (!voicesExhaustedLogged_) {
                log::Warning(
                    "The audio device has no voice left after {}: further sounds are "
                    "silent",
                    voices_.size());
                voicesExhaustedLogged_ = true;
            }
            return 0;
        }
        // Every game sound is heard as it is: no position, no distance fading.
        alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(voice, AL_ROLLOFF_FACTOR, 0.0f);
        voices_.push_back(voice);
        return voice;
    }

    void DestroyVoice(VoiceId voice) override {
        // Only voices still in the list are deleted, so 0 or an already destroyed id does nothing.
        if (std::erase(voices_, voice) > 0) {
            alSourceStop(voice);
            alDeleteSources(1, &voice);
            std::erase(pausedVoices_, voice);
        }
    }

    void Start(VoiceId voice, const AudioClip& clip, bool loop, float gain, float pitch) override {
        const ALuint buffer = BufferOf(clip);
        // OpenAL refuses a new buffer on a source that is playing or paused, so the voice is
        // stopped first.
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(voice, AL_GAIN, gain);
        alSourcef(voice, AL_PITCH, pitch);
        if (paused_) {
            pausedVoices_.push_back(voice);  // starts with the output
        } else {
            alSourcePlay(voice);
        }
    }

    void Stop(VoiceId voice) override {
        alSourceStop(voice);
        // Without this, resuming the output would play the stopped voice again from its start.
        std::erase(pausedVoices_, voice);
    }

    void SetGain(VoiceId voice, float gain) override { alSourcef(voice, AL_GAIN, gain); }
    void SetPitch(VoiceId voice, float pitch) override { alSourcef(voice, AL_PITCH, pitch); }
    void SetLooping(VoiceId voice, bool loop) override {
        alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }

    void SetPaused(bool paused) override {
        if (paused == paused_) {
            return;
        }
        paused_ = paused;
        if (paused) {
            for (ALuint voice : voices_) {
                ALint state = AL_STOPPED;
                alGetSourcei(voice, AL_SOURCE_STATE, &state);
                // Only voices that are sounding are noted, so those that have finished or were
                // stopped stay silent on resume.
                if (state == AL_PLAYING) {
                    alSourcePause(voice);
                    pausedVoices_.push_back(voice);
                }
            }
        } else {
            for (ALuint voice : pausedVoices_) {
                // Continues a paused voice where it left off, and plays one that was started
                // during the pause from its beginning.
                alSourcePlay(voice);
            }
            pausedVoices_.clear();
        }
    }

    void Forget(const AudioClip& clip) override {
        const auto found = buffers_.find(&clip);
        if (found == buffers_.end()) {
            return;
        }
        // OpenAL does not delete a buffer that is still attached to a source, so every voice
        // holding it is stopped and detached first, including voices that have already finished.
        for (ALuint voice : voices_) {
            ALint attached = 0;
            alGetSourcei(voice, AL_BUFFER, &attached);
            if (static_cast<ALuint>(attached) == found->second) {
                alSourceStop(voice);
                alSourcei(voice, AL_BUFFER, 0);
                std::erase(pausedVoices_, voice);
            }
        }
        alDeleteBuffers(1, &found->second);
        // Buffers are keyed by the clip's address; a leftover entry would give a later clip at the
        // same address the old sound.
        buffers_.erase(found);
    }

private:
    ALuint BufferOf(const AudioClip& clip) {
        if (const auto found = buffers_.find(&clip); found != buffers_.end()) {
            return found->second;
        }
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const std::vector<int16_t>& samples = clip.samples();
        // The size is in bytes: 1000 samples make 2000. OpenAL copies the data, so the buffer does
        // not depend on the clip's vector afterwards.
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip.sampleRate());
        buffers_.emplace(&clip, buffer);
        return buffer;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::vector<ALuint> voices_;
    std::vector<ALuint> pausedVoices_;
    std::unordered_map<const AudioClip*, ALuint> buffers_;
    bool paused_ = false;
    bool voicesExhaustedLogged_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenAudioDevice() {
    // A null name asks for the system's default output.
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        log::Info("No audio output device: the game runs silent");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // The context must be current before any al call, including those in CreateVoice. If either
    // step fails, whatever was opened is released here, since no OpenAlDevice exists yet to do it.
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        log::Warning("The audio device \"{}\" cannot play: the game runs silent",
                     alcGetString(device, ALC_DEVICE_SPECIFIER));
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    log::Info("Audio plays on \"{}\"", alcGetString(device, ALC_DEVICE_SPECIFIER));
    // From here the returned object owns both handles and releases them in its destructor.
    return std::make_unique<OpenAlDevice>(device, context);
}

}  // namespace platform
