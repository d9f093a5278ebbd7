/*
 * Keeps each source's playback state by its own clock and passes changes on to a device voice when
 * it has one. Play and PlayOneShot both go through Begin, which resets the position and asks the
 * audio system for a voice; Advance then moves the position each frame and ends or wraps the clip.
 * A nonzero voice_ implies that the system and its device exist, which is why the setters test
 * only that.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/FieldReader.h"

namespace platform {
namespace {

float Volume(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

// The lower bound stays above zero, so a playing clip keeps moving towards its end; NaN and
// infinity become 1.
float Pitch(float value) {
    return std::isfinite(value)
               ? std::clamp(value, AudioSource::minimumPitch, AudioSource::maximumPitch)
               : 1.0f;
}

}  // namespace

AudioSource::~AudioSource() {
    if (registered_) {
        if (AudioSystem* system = System()) {
            system->Remove(*this);
        }
    }
}

void AudioSource::Configure(FieldReader& fields) {
    fields.Field("volume", volume_);
    fields.Field("pitch", pitch_);
    fields.Field("loop", loop_);
    fields.Field("mute", mute_);
    volume_ = Volume(volume_);
    pitch_ = Pitch(pitch_);
}

// Only reached for an enabled source or one holding a voice: its system exists.
AudioSystem* AudioSource::System() {
    return engine().FindFacility<AudioSystem>();
}

void AudioSource::OnEnable() {
    engine().Facility<AudioSystem>().Add(*this);
}

// Stops first, while the voice still exists, because Remove destroys it and clears voice_.
void AudioSource::OnDisable() {
    if (AudioSystem* system = System()) {
        Stop();
        system->Remove(*this);
    }
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip != clip_) {
        Stop();
        clip_ = clip;
    }
}

void AudioSource::SetMute(bool value) {
    mute_ = value;
    if (voice_ != 0) {
        System()->device()->SetGain(voice_, EffectiveGain());
    }
}

void AudioSource::SetLoop(bool value) {
    loop_ = value;
    // A one-shot of another clip keeps its own looping; the new value then applies from the next
    // Play.
    if (playing_ != nullptr && playing_ == clip_) {
        playingLoops_ = value;
        if (voice_ != 0) {
            System()->device()->SetLooping(voice_, value);
        }
    }
}

void AudioSource::SetVolume(float value) {
    volume_ = Volume(value);
    if (voice_ != 0) {
        System()->device()->SetGain(voice_, EffectiveGain());
    }
}

void AudioSource::SetPitch(float value) {
    pitch_ = Pitch(value);
    if (voice_ != 0) {
        System()->device()->SetPitch(voice_, pitch_);
    }
}

float AudioSource::EffectiveGain() const {
    return mute_ ? 0.0f : volume_ * volumeScale_;
}

void AudioSource::Play() {
    if (clip_ != nullptr && isActiveAndEnabled()) {
        Begin(*clip_, loop_, 1.0f);
    }
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (isActiveAndEnabled()) {
        Begin(clip, false, Volume(volumeScale));
    }
}

void AudioSource::Begin(const AudioClip& clip, bool loop, float volumeScale) {
    playing_ = &clip;
    playingLoops_ = loop;
    // Set before EffectiveGain is read below: volume 0.5 with scale 0.5 starts the voice at gain
    // 0.25.
    volumeScale_ = volumeScale;
    position_ = 0.0;
    AudioSystem* system = System();
    if (const uint32_t voice = system->VoiceOf(*this); voice != 0) {
        system->device()->Start(voice, clip, loop, EffectiveGain(), pitch_);
    }
}

void AudioSource::Stop() {
    if (playing_ == nullptr) {
        return;
    }
    playing_ = nullptr;
    position_ = 0.0;
    if (voice_ != 0) {
        System()->device()->Stop(voice_);
    }
}

void AudioSource::Advance(double seconds) {
    if (playing_ == nullptr) {
        return;
    }
    // Pitch scales the clock: 0.5 s at pitch 2 uses up 1 s of the clip.
    position_ += seconds * pitch_;
    const double length = playing_->length();
    if (position_ < length) {
        return;
    }
    // Keeps the overshoot: position 10.5 in a 10 s loop becomes 0.5. A clip of zero length ends
    // even when looping, since fmod by zero gives NaN.
    if (playingLoops_ && length > 0.0) {
        position_ = std::fmod(position_, length);
    } else {
        playing_ = nullptr;  // the device's voice has run out on its own
        position_ = 0.0;
    }
}

}  // namespace platform
