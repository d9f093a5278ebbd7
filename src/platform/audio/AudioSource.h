#pragma once
// A component that plays clips: one clip of its own (music, a loop) or a clip played once,
// with mute, loop, volume and pitch. It keeps its own playback state (playing, position) on the
// frame's unscaled time, so every rule that asks isPlaying() behaves the same with and without
// an output device; the audio system mirrors it onto a device voice when there is one.
//
// Content ("AudioSource" component): "volume" (1), "pitch" (1), "loop" (false), "mute" (false).

#include "platform/scene/Component.h"

namespace platform {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
    static constexpr float minimumPitch = 0.05f;
    static constexpr float maximumPitch = 4.0f;

    ~AudioSource() override;

    void Configure(FieldReader& fields) override;

    const AudioClip* clip() const { return clip_; }
    // Stops what plays when the clip changes.
    void SetClip(const AudioClip* clip);
    bool mute() const { return mute_; }
    void SetMute(bool value);
    bool loop() const { return loop_; }
    void SetLoop(bool value);
    // 0..1.
    float volume() const { return volume_; }
    void SetVolume(float value);
    // minimumPitch..maximumPitch; 2 plays an octave up in half the time.
    float pitch() const { return pitch_; }
    void SetPitch(float value);

    // Plays the source's clip from its start (nothing without a clip or while disabled).
    void Play();
    // Plays `clip` once at volume x volumeScale, in place of what the source played.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    void Stop();

    bool isPlaying() const { return playing_ != nullptr; }
    // The clip that is heard now (its own or the one-shot), null when silent.
    const AudioClip* playingClip() const { return playing_; }
    // Seconds into the playing clip.
    double time() const { return position_; }
    // The gain the output gets: 0 when muted.
    float EffectiveGain() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    void Begin(const AudioClip& clip, bool loop, float volumeScale);
    // Moves the playback on by `seconds` of real time; ends a clip that has run out.
    void Advance(double seconds);
    AudioSystem* System();

    const AudioClip* clip_ = nullptr;
    const AudioClip* playing_ = nullptr;
    bool mute_ = false;
    bool loop_ = false;
    bool playingLoops_ = false;
    float volume_ = 1.0f;
    float volumeScale_ = 1.0f;
    float pitch_ = 1.0f;
    double position_ = 0.0;
    uint32_t voice_ = 0;  // the device voice, once one was needed
    bool registered_ = false;
};

}  // namespace platform
