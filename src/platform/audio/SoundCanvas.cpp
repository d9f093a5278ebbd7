#include "platform/audio/SoundCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioClip.h"

namespace platform {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The release runs until it is about 60 dB down.
constexpr double kReleaseTimeConstants = 7.0;

double PerSample(double timeConstant, int rate) {
    return timeConstant > 0.0 ? std::exp(-1.0 / (timeConstant * rate)) : 0.0;
}

// Walks an Envelope sample by sample without an exp per sample.
class EnvelopeRunner {
public:
    EnvelopeRunner(const Envelope& envelope, double duration, int rate)
        : attackSamples_(std::max<int64_t>(1, std::llround(envelope.attack * rate))),
          holdEnd_(std::max<int64_t>(attackSamples_, std::llround(duration * rate))),
          releaseSamples_(
              std::llround(std::max(envelope.release, 0.001) * rate * kReleaseTimeConstants)),
          decay_(static_cast<float>(PerSample(envelope.decay, rate))),
          release_(static_cast<float>(PerSample(envelope.release, rate))),
          sustain_(envelope.sustain) {}

    int64_t length() const { return holdEnd_ + releaseSamples_; }

    float Next(int64_t i) {
        if (i < attackSamples_) {
            // A sine-shaped rise: soft at both ends of the attack.
            const double x = static_cast<double>(i + 1) / attackSamples_;
            level_ = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
        } else if (i < holdEnd_) {
            level_ = sustain_ + (level_ - sustain_) * decay_;
        } else {
            level_ *= release_;
        }
        return level_;
    }

private:
    int64_t attackSamples_;
    int64_t holdEnd_;
    int64_t releaseSamples_;
    float decay_;
    float release_;
    float sustain_;
    float level_ = 0.0f;
};

// The step correction of a band-limited saw or square at a jump of the phase.
double PolyBlep(double phase, double increment) {
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillate(Waveform wave, double phase, double increment) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Triangle:
            return 1.0 - 4.0 * std::fabs(phase - 0.5);
        case Waveform::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, increment);
        case Waveform::Square: {
            const double half = std::fmod(phase + 0.5, 1.0);
            return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, increment) -
                   PolyBlep(half, increment);
        }
    }
    return 0.0;
}

// Two one-pole stages: a gentle 12 dB per octave that never rings.
class SoftLowPass {
public:
    SoftLowPass(float cutoffHz, int rate)
        : a_(cutoffHz > 0.0f ? static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / rate))
                             : 1.0f) {}
    float Next(float x) {
        first_ += a_ * (x - first_);
        second_ += a_ * (first_ - second_);
        return second_;
    }

private:
    float a_;
    float first_ = 0.0f;
    float second_ = 0.0f;
};

}  // namespace

SoundCanvas::SoundCanvas(int sampleRate, double seconds, bool loops, uint64_t noiseSeed)
    : sampleRate_(std::max(sampleRate, 1)),
      loops_(loops),
      samples_(static_cast<size_t>(std::max<int64_t>(1, std::llround(seconds * sampleRate_)))),
      noise_(noiseSeed) {}

int64_t SoundCanvas::SampleAt(double seconds) const {
    return std::llround(seconds * sampleRate_);
}

void SoundCanvas::Write(int64_t first, int64_t index, float value) {
    const auto size = static_cast<int64_t>(samples_.size());
    int64_t at = first + index;
    if (loops_) {
        at %= size;
        if (at < 0) {
            at += size;
        }
    } else if (at < 0 || at >= size) {
        return;
    }
    samples_[static_cast<size_t>(at)] += value;
}

void SoundCanvas::AddTone(const Tone& tone, double start) {
    EnvelopeRunner envelope(tone.envelope, tone.duration, sampleRate_);
    SoftLowPass filter(tone.lowPassHz, sampleRate_);
    const int64_t first = SampleAt(start);
    const int64_t length = envelope.length();
    const double holdSamples = std::max(1.0, tone.duration * sampleRate_);
    const double glide =
        tone.endFrequency > 0.0f
            ? std::pow(static_cast<double>(tone.endFrequency) / tone.frequency, 1.0 / holdSamples)
            : 1.0;
    const double vibratoStep = kTwoPi * tone.vibratoHz / sampleRate_;
    double frequency = tone.frequency;
    double phase = 0.0;
    for (int64_t i = 0; i < length; ++i) {
        double f = frequency;
        if (tone.vibratoDepth != 0.0f) {
            f *= std::exp2(tone.vibratoDepth / 12.0 * std::sin(vibratoStep * i));
        }
        const double increment = std::min(f / sampleRate_, 0.5);
        float value = static_cast<float>(Oscillate(tone.wave, phase, increment));
        if (tone.lowPassHz > 0.0f) {
            value = filter.Next(value);
        }
        Write(first, i, value * envelope.Next(i) * tone.gain);
        phase += increment;
        phase -= std::floor(phase);
        if (i < holdSamples) {
            frequency *= glide;
        }
    }
}

void SoundCanvas::AddPluck(float frequency, double start, double seconds, float gain,
                           float brightness) {
    const auto period = static_cast<size_t>(
        std::max<long>(2, std::lround(sampleRate_ / std::max(frequency, 20.0f))));
    // The string starts as a burst of noise; a duller burst makes a softer, rounder pluck.
    std::vector<float> line(period);
    const float smoothing = std::clamp(brightness, 0.05f, 1.0f);
    float previous = 0.0f;
    for (float& sample : line) {
        previous += smoothing * (noise_.Range(-1.0f, 1.0f) - previous);
        sample = previous;
    }
    const double periodsToSilence = std::max(1.0, seconds * frequency);
    const auto loss = static_cast<float>(std::pow(0.001, 1.0 / periodsToSilence));
    const int64_t first = SampleAt(start);
    const int64_t length = SampleAt(seconds);
    const int64_t fadeFrom = length - length / 10;
    size_t at = 0;
    for (int64_t i = 0; i < length; ++i) {
        const size_t next = at + 1 == period ? 0 : at + 1;
        const float out = line[at];
        line[at] = loss * 0.5f * (line[at] + line[next]);
        at = next;
        const float tail =
            i < fadeFrom ? 1.0f
                         : static_cast<float>(length - i) / static_cast<float>(length - fadeFrom);
        Write(first, i, out * gain * tail);
    }
}

void SoundCanvas::AddNoise(const Noise& noise, double start) {
    EnvelopeRunner envelope(noise.envelope, noise.duration, sampleRate_);
    const int64_t first = SampleAt(start);
    const int64_t length = envelope.length();
    const double holdSamples = std::max(1.0, noise.duration * sampleRate_);
    const double glide =
        std::pow(static_cast<double>(noise.toHz) / noise.fromHz, 1.0 / holdSamples);
    const float damping = 1.0f / std::max(noise.resonance, 0.5f);
    // A state-variable filter: stable while the centre stays below a sixth of the rate.
    const double highest = sampleRate_ / 6.0;
    double centre = noise.fromHz;
    float low = 0.0f;
    float band = 0.0f;
    for (int64_t i = 0; i < length; ++i) {
        const auto f = static_cast<float>(
            2.0 * std::sin(std::numbers::pi * std::min(centre, highest) / sampleRate_));
        const float high = noise_.Range(-1.0f, 1.0f) - low - damping * band;
        band += f * high;
        low += f * band;
        Write(first, i, band * envelope.Next(i) * noise.gain);
        if (i < holdSamples) {
            centre *= glide;
        }
    }
}

void SoundCanvas::LowPass(float cutoffHz) {
    SoftLowPass filter(cutoffHz, sampleRate_);
    if (loops_) {
        // Once round to settle the filter on the loop's end, so the start joins it seamlessly.
        for (float sample : samples_) {
            filter.Next(sample);
        }
    }
    for (float& sample : samples_) {
        sample = filter.Next(sample);
    }
}

std::unique_ptr<AudioClip> SoundCanvas::ToClip(std::string name, float peak) const {
    float loudest = 0.0f;
    for (float sample : samples_) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    const float scale = loudest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) / loudest : 0.0f;
    const auto count = static_cast<int64_t>(samples_.size());
    const int64_t fadeIn = loops_ ? 0 : std::min<int64_t>(count / 4, SampleAt(0.003));
    const int64_t fadeOut = loops_ ? 0 : std::min<int64_t>(count / 4, SampleAt(0.015));
    std::vector<int16_t> pcm(samples_.size());
    for (int64_t i = 0; i < count; ++i) {
        float value = samples_[static_cast<size_t>(i)] * scale;
        if (i < fadeIn) {
            value *= static_cast<float>(i) / static_cast<float>(fadeIn);
        } else if (i >= count - fadeOut) {
            value *= static_cast<float>(count - 1 - i) / static_cast<float>(fadeOut);
        }
        pcm[static_cast<size_t>(i)] =
            static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    }
    return std::make_unique<AudioClip>(std::move(name), sampleRate_, std::move(pcm));
}

}  // namespace platform
