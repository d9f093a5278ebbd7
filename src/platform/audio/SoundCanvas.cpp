/*
 * Mixes notes, plucks and noise into one buffer of float samples, then scales the result to 16-bit
 * PCM. Each Add call renders its whole sound at once: it places a Cursor at the start time, asks
 * it for the room left, and sums samples into samples_ through it. Tones and noise take their
 * loudness from ForEachEnvelopeSample, which drives the synthesis through a callback. Plucks and
 * noise share noise_, so changing the order of those calls changes the random bursts they get.
 * LowPass alters just what is already in the buffer, while ToClip works on a copy and leaves the
 * canvas open to more sounds.
 */
#include "platform/audio/SoundCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioClip.h"

namespace platform {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The release runs until it is about 60 dB down; a note ends early once it is 80 dB down.
constexpr double kReleaseTimeConstants = 7.0;
constexpr float kSilence = 1e-4f;

// sin(2 pi x) for x in [0, 1): a polynomial good to about -100 dB, several times quicker than
// the library's sine, which dominated the cost of synthesis.
double SineOfTurn(double x) {
    // Outside a quarter turn the angle is mirrored back, because the polynomial is accurate only
    // near zero. For x = 0.4 the angle 2.513 folds to 0.628, which has the same sine, 0.588.
    double t = x < 0.5 ? x : x - 1.0;  // [-0.5, 0.5)
    t *= 2.0 * std::numbers::pi;
    if (t > std::numbers::pi / 2) {
        t = std::numbers::pi - t;
    } else if (t < -std::numbers::pi / 2) {
        t = -std::numbers::pi - t;
    }
    const double t2 = t * t;
    return t *
           (1.0 + t2 * (-1.0 / 6 + t2 * (1.0 / 120 + t2 * (-1.0 / 5040 + t2 * (1.0 / 362880)))));
}

// The factor that, applied once a sample, shrinks a value to 1/e over timeConstant seconds: 0.1 s
// at 44100 Hz gives exp(-1/4410), about 0.99977. A time constant of zero gives 0, an immediate
// drop.
double PerSample(double timeConstant, int rate) {
    return timeConstant > 0.0 ? std::exp(-1.0 / (timeConstant * rate)) : 0.0;
}

// Calls body(level) once for each sample of a note shaped by the envelope, a segment at a time
// (rise, hold, release), for at most `room` samples, and stops once the note is inaudible.
template <class Body>
void ForEachEnvelopeSample(const Envelope& envelope, double duration, int rate, int64_t room,
                           Body&& body) {
    // At least one attack sample, since the rise divides by this count. The hold cannot end before
    // the attack does, so a duration shorter than the attack is stretched to it.
    const int64_t attack = std::max<int64_t>(1, std::llround(envelope.attack * rate));
    const int64_t holdEnd = std::max<int64_t>(attack, std::llround(duration * rate));
    // With a duration of 0.2 s and a release of 0.05 s at 44100 Hz, the hold ends at sample 8820
    // and the release may add 15435 more, unless room is smaller.
    const int64_t end = std::min<int64_t>(
        room,
        holdEnd + std::llround(std::max(envelope.release, 0.001) * rate * kReleaseTimeConstants));
    const auto decay = static_cast<float>(PerSample(envelope.decay, rate));
    const auto release = static_cast<float>(PerSample(envelope.release, rate));
    const float sustain = envelope.sustain;
    float level = 0.0f;
    int64_t i = 0;
    // A sine-shaped rise: soft at both ends of the attack.
    for (; i < std::min(attack, end); ++i) {
        // The argument runs from a quarter to three quarters of a turn, where the sine falls from
        // 1 to -1, so the level climbs from near 0 to 1 on the last attack sample.
        level = static_cast<float>(0.5 - 0.5 * SineOfTurn(0.25 + 0.5 * (i + 1) / attack));
        body(level);
    }
    for (; i < std::min(holdEnd, end); ++i) {
        level = sustain + (level - sustain) * decay;
        body(level);
        // Both must be inaudible: a level that is low now could still be climbing towards an
        // audible sustain.
        if (level < kSilence && sustain < kSilence) {
            return;
        }
    }
    // The release starts from whatever level the hold reached, so there is no jump at the note's
    // end.
    for (; i < end && level >= kSilence; ++i) {
        level *= release;
        body(level);
    }
}

// The step correction of a band-limited saw or square at a jump of the phase.
double PolyBlep(double phase, double increment) {
    // Just after the jump the correction goes from -1 to 0, and just before it from 0 to 1.
    // Subtracted from a saw, it brings both sides of the jump to 0 and spreads the step over two
    // samples, which reduces aliasing.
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
            return SineOfTurn(phase);
        case Waveform::Triangle:
            // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has corners but no jumps, so
            // it takes no step correction.
            return 1.0 - 4.0 * std::fabs(phase - 0.5);
        case Waveform::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, increment);
        case Waveform::Square: {
            // A square jumps twice a turn, up at phase 0 and down at 0.5. Shifting the phase by
            // half a turn lets the same correction serve the second jump, with the opposite sign.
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
    // The coefficient is the share of the remaining distance each stage covers per sample. A
    // cutoff of zero or less makes it 1, which lets the input through.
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

// samples_ is sized from sampleRate_, so the rate must be declared, and thereby initialised,
// before it.
SoundCanvas::SoundCanvas(int sampleRate, double seconds, bool loops, uint64_t noiseSeed)
    : sampleRate_(std::max(sampleRate, 1)),
      loops_(loops),
      samples_(SampleCount(sampleRate_, seconds)),
      noise_(noiseSeed) {}

// Never less than one sample, even for zero or negative seconds; the Cursor's modulo by the buffer
// size relies on this.
size_t SoundCanvas::SampleCount(int sampleRate, double seconds) {
    return static_cast<size_t>(
        std::max<int64_t>(1, std::llround(seconds * std::max(sampleRate, 1))));
}

int64_t SoundCanvas::SampleAt(double seconds) const {
    return std::llround(seconds * sampleRate_);
}

SoundCanvas::Cursor::Cursor(SoundCanvas& canvas, int64_t first)
    : samples_(&canvas.samples_), loops_(canvas.loops_) {
    const auto size = static_cast<int64_t>(samples_->size());
    if (loops_) {
        // The remainder keeps the sign of a negative start, hence the correction: in a loop of 100
        // samples, -30 becomes 70 and 250 becomes 50.
        first %= size;
        at_ = first < 0 ? first + size : first;
    } else {
        // A start before zero is kept as it is, so the note's opening is skipped and the rest
        // still lands on time.
        at_ = first;
    }
}

// For a negative at_ the result exceeds the buffer size, which counts the dropped opening as well.
// In a loop the limit stops a note after one round, before it would overlap itself.
int64_t SoundCanvas::Cursor::Room() const {
    const auto size = static_cast<int64_t>(samples_->size());
    return loops_ ? size : std::max<int64_t>(0, size - at_);
}

void SoundCanvas::Cursor::Add(float value) {
    const auto size = static_cast<int64_t>(samples_->size());
    if (at_ >= 0 && at_ < size) {
        (*samples_)[static_cast<size_t>(at_)] += value;
    }
    // The position advances even when the sample was dropped; otherwise a note starting before
    // zero would never reach the buffer.
    if (++at_ == size && loops_) {
        at_ = 0;
    }
}

namespace {

// One note, with the waveform and the optional stages fixed at compile time: this loop is where
// synthesis spends its time.
template <Waveform Wave, bool Vibrato, bool Filtered, class Out>
void RenderTone(const Tone& tone, int rate, int64_t room, Out& out) {
    SoftLowPass filter(tone.lowPassHz, rate);
    const double holdSamples = std::max(1.0, tone.duration * rate);
    // The per-sample ratio that reaches endFrequency after holdSamples steps. From 440 to 880 Hz
    // over 8820 samples it is 2^(1/8820), about 1.0000786.
    const double glide =
        tone.endFrequency > 0.0f
            ? std::pow(static_cast<double>(tone.endFrequency) / tone.frequency, 1.0 / holdSamples)
            : 1.0;
    const double vibratoStep = static_cast<double>(tone.vibratoHz) / rate;
    // Small depths: 2^(d/12) is close enough to 1 + d ln2 / 12.
    const double vibratoDepth = tone.vibratoDepth * std::numbers::ln2 / 12.0;
    const double perSample = 1.0 / rate;
    double frequency = tone.frequency;
    double phase = 0.0;
    double vibratoPhase = 0.0;
    double held = 0.0;
    ForEachEnvelopeSample(tone.envelope, tone.duration, rate, room, [&](float level) {
        double f = frequency;
        if constexpr (Vibrato) {
            f *= 1.0 + vibratoDepth * SineOfTurn(vibratoPhase);
            vibratoPhase += vibratoStep;
            if (vibratoPhase >= 1.0) {
                vibratoPhase -= 1.0;
            }
        }
        // Capped at half a turn per sample, the highest pitch the rate can represent; the single
        // wrap below also depends on it.
        const double increment = std::min(f * perSample, 0.5);
        auto value = static_cast<float>(Oscillate(Wave, phase, increment));
        if constexpr (Filtered) {
            value = filter.Next(value);
        }
        out.Add(value * level * tone.gain);
        phase += increment;  // below 0.5, so one step never passes a whole turn
        if (phase >= 1.0) {
            phase -= 1.0;
        }
        // The glide stops with the hold, so the release rings on at the final pitch.
        if (held < holdSamples) {
            frequency *= glide;
            held += 1.0;
        }
    });
}

template <Waveform Wave, class Out>
void RenderTone(const Tone& tone, int rate, int64_t room, Out& out) {
    // Picks one of four specialised loops once per note, so the sample loop has no tests for
    // stages that are off. A vibrato needs both a depth and a rate.
    const bool vibrato = tone.vibratoDepth != 0.0f && tone.vibratoHz > 0.0f;
    const bool filtered = tone.lowPassHz > 0.0f;
    if (vibrato && filtered) {
        RenderTone<Wave, true, true>(tone, rate, room, out);
    } else if (vibrato) {
        RenderTone<Wave, true, false>(tone, rate, room, out);
    } else if (filtered) {
        RenderTone<Wave, false, true>(tone, rate, room, out);
    } else {
        RenderTone<Wave, false, false>(tone, rate, room, out);
    }
}

}  // namespace

void SoundCanvas::AddTone(const Tone& tone, double start) {
    Cursor out(*this, SampleAt(start));
    const int64_t room = out.Room();
    switch (tone.wave) {
        case Waveform::Sine:
            RenderTone<Waveform::Sine>(tone, sampleRate_, room, out);
            break;
        case Waveform::Triangle:
            RenderTone<Waveform::Triangle>(tone, sampleRate_, room, out);
            break;
        case Waveform::Saw:
            RenderTone<Waveform::Saw>(tone, sampleRate_, room, out);
            break;
        case Waveform::Square:
            RenderTone<Waveform::Square>(tone, sampleRate_, room, out);
            break;
    }
}

void SoundCanvas::AddPluck(float frequency, double start, double seconds, float gain,
                           float brightness) {
    // One period of the string in samples, 100 for 440 Hz at 44100 Hz. Frequencies under 20 Hz use
    // the 20 Hz length, which bounds the line, and two samples are the least that averaging
    // neighbours can work on.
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
    // The loss per trip round the line that leaves a thousandth, -60 dB, after the given time. At
    // 440 Hz for 2 s that is 880 trips and a factor of about 0.9922.
    const auto loss = static_cast<float>(std::pow(0.001, 1.0 / periodsToSilence));
    Cursor out(*this, SampleAt(start));
    const int64_t length = std::min(SampleAt(seconds), out.Room());
    const int64_t fadeFrom = length - length / 10;
    size_t at = 0;
    for (int64_t i = 0; i < length; ++i) {
        const size_t next = at + 1 == period ? 0 : at + 1;
        const float value = line[at];
        // Each sample is replaced by the damped mean of itself and its neighbour for the next
        // trip. Averaging wears down high frequencies faster, so the tone mellows as it fades.
        line[at] = loss * 0.5f * (line[at] + line[next]);
        at = next;
        // The last tenth fades out linearly: with a length of 1000 the gain is 1 at sample 900 and
        // 0.01 at 999. Below ten samples fadeFrom equals length, so the division is not reached.
        const float tail =
            i < fadeFrom ? 1.0f
                         : static_cast<float>(length - i) / static_cast<float>(length - fadeFrom);
        out.Add(value * gain * tail);
    }
}

void SoundCanvas::AddNoise(const Noise& noise, double start) {
    Cursor out(*this, SampleAt(start));
    const double holdSamples = std::max(1.0, noise.duration * sampleRate_);
    const double glide =
        std::pow(static_cast<double>(noise.toHz) / noise.fromHz, 1.0 / holdSamples);
    const float damping = 1.0f / std::max(noise.resonance, 0.5f);
    // A state-variable filter: stable while the centre stays below a sixth of the rate.
    const double highest = sampleRate_ / 6.0;
    // Turns a centre frequency into the filter coefficient 2 sin(pi centre / rate). At the cap,
    // 7350 Hz for a rate of 44100, it is 1.
    const auto tuning = [&](double centre) {
        return static_cast<float>(2.0 *
                                  SineOfTurn(std::min(centre, highest) / (2.0 * sampleRate_)));
    };
    double centre = noise.fromHz;
    float f = tuning(centre);
    float low = 0.0f;
    float band = 0.0f;
    double held = 0.0;
    ForEachEnvelopeSample(noise.envelope, noise.duration, sampleRate_, out.Room(),
                          [&](float level) {
                              // The order matters: high uses the previous step's low and band,
                              // then band uses the new high, and low the new band.
                              const float high = noise_.Range(-1.0f, 1.0f) - low - damping * band;
                              band += f * high;
                              low += f * band;
                              out.Add(band * level * noise.gain);
                              // A fixed centre skips the retuning and its sine. The glide moves
                              // the uncapped centre, so a sweep starting above the cap stays there
                              // until it really falls below.
                              if (held < holdSamples && glide != 1.0) {
                                  centre *= glide;
                                  f = tuning(centre);
                                  held += 1.0;
                              }
                          });
}

// Sounds added after this call are not filtered.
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
    std::vector<float> faded = samples_;
    const auto count = static_cast<int64_t>(faded.size());
    if (!loops_) {
        // Limiting each fade to a quarter of the sound keeps the two from overlapping. Under four
        // samples both are zero and their loops, with the divisions, do not run.
        const int64_t fadeIn = std::min<int64_t>(count / 4, SampleAt(0.003));
        const int64_t fadeOut = std::min<int64_t>(count / 4, SampleAt(0.015));
        for (int64_t i = 0; i < fadeIn; ++i) {
            faded[static_cast<size_t>(i)] *= static_cast<float>(i) / static_cast<float>(fadeIn);
        }
        for (int64_t i = count - fadeOut; i < count; ++i) {
            faded[static_cast<size_t>(i)] *=
                static_cast<float>(count - 1 - i) / static_cast<float>(fadeOut);
        }
    }
    // Measured after the fades, so a peak they have lowered does not leave the clip too quiet.
    float loudest = 0.0f;
    for (float sample : faded) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    // A silent canvas gives a silent clip instead of a division by zero. With a loudest sample of
    // 2.5 and a peak of 0.8 the scale is 0.32, and that sample becomes 26214.
    const float scale = loudest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) / loudest : 0.0f;
    std::vector<int16_t> pcm(faded.size());
    for (size_t i = 0; i < faded.size(); ++i) {
        pcm[i] =
            static_cast<int16_t>(std::lround(std::clamp(faded[i] * scale, -1.0f, 1.0f) * 32767.0f));
    }
    return std::make_unique<AudioClip>(std::move(name), sampleRate_, std::move(pcm));
}

}  // namespace platform
