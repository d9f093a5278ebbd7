#pragma once
// Composes a sound from notes, plucked strings and noise, in memory, and turns it into a clip.
// The game's sounds and music are written with it at start: nothing to ship but code.
//
//   SoundCanvas canvas(44100, 0.4);
//   canvas.AddTone({.frequency = 880, .duration = 0.1, .gain = 0.5f}, 0.0);
//   auto clip = canvas.ToClip("ping", 0.8f);
//
// A looping canvas wraps what runs past its end to its start, so the loop has no seam. Noise is
// drawn from a seeded source: the same code makes the same sound on every run.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/random/Random.h"

namespace platform {

class AudioClip;

enum class Waveform { Sine, Triangle, Saw, Square };

// Loudness over a note: a rise over `attack`, an exponential fall towards `sustain` (time
// constant `decay`), held until the note's duration ends, then an exponential fade (time
// constant `release`).
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    float sustain = 0.0f;
    double release = 0.05;
};

struct Tone {
    Waveform wave = Waveform::Sine;
    float frequency = 440.0f;
    float endFrequency = 0.0f;  // reached at the end of `duration`, exponentially; 0: no glide
    double duration = 0.2;      // before the release
    float gain = 0.5f;
    Envelope envelope{};
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // in semitones
    float lowPassHz = 0.0f;     // a soft two-pole low-pass on the note; 0: none
};

// A noise burst through a band-pass whose centre glides from one frequency to another.
struct Noise {
    float fromHz = 500.0f;
    float toHz = 500.0f;
    float resonance = 1.0f;  // the band's Q: higher is narrower and more tonal
    double duration = 0.2;
    float gain = 0.5f;
    Envelope envelope{};
};

class SoundCanvas {
public:
    SoundCanvas(int sampleRate, double seconds, bool loops = false, uint64_t noiseSeed = 1);
    // The samples a canvas of that length holds.
    static size_t SampleCount(int sampleRate, double seconds);

    int sampleRate() const { return sampleRate_; }
    double seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }

    void AddTone(const Tone& tone, double start);
    // A plucked string (Karplus-Strong): `brightness` 0..1 from muffled to bright; it rings for
    // about `seconds`.
    void AddPluck(float frequency, double start, double seconds, float gain, float brightness);
    void AddNoise(const Noise& noise, double start);
    // Low-pass over everything written so far.
    void LowPass(float cutoffHz);

    // Scaled so its loudest sample reaches `peak` (0..1); a sound that is not a loop gets a few
    // milliseconds of fade at both ends, so it never clicks.
    std::unique_ptr<AudioClip> ToClip(std::string name, float peak) const;

private:
    // Writes a note sample after sample from its first one, wrapping round a loop and dropping
    // what falls outside a sound that is not one.
    class Cursor {
    public:
        Cursor(SoundCanvas& canvas, int64_t first);
        // How many samples a note may still write: up to the end of a sound, once round a loop.
        int64_t Room() const;
        void Add(float value);

    private:
        std::vector<float>* samples_;
        bool loops_;
        int64_t at_;
    };

    int64_t SampleAt(double seconds) const;

    int sampleRate_;
    bool loops_;
    std::vector<float> samples_;
    Random noise_;
};

}  // namespace platform
