/*
 * Writes the game's sounds as code that places tones, noise and plucks on a SoundCanvas. Small
 * helpers turn note numbers into frequencies and layer bell or brass notes, and one Compose
 * function per sound sets them out in time. Recipes ties each name to its Compose function, rate,
 * length, peak and seed. Synthesise builds a canvas from a recipe, lets compose write on it and
 * turns it into a clip, while Silent takes just the name, rate and length.
 */
#include "ui/audio/GameSounds.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundCanvas.h"
#include "platform/random/Random.h"

namespace Brimvale::Audio {
namespace {

using platform::Envelope;
using platform::Noise;
using platform::SoundCanvas;
using platform::Tone;
using platform::Waveform;

// The frequency of a MIDI note number (A4 = 69 = 440 Hz).
float Hz(int note) {
    // Twelve semitones double the frequency: note 81 gives 880 Hz and note 57 gives 220 Hz. The
    // division is done in float, because an integer division would drop the steps between octaves.
    return 440.0f * std::exp2(static_cast<float>(note - 69) / 12.0f);
}

// A struck bell-like note: the tone and a quieter inharmonic partial that dies first.
void AddBell(SoundCanvas& canvas, float frequency, double start, float gain, double ring) {
    // Both partials start together. For a 1000 Hz bell with gain 0.5 and ring 0.1, the second sits
    // at 2760 Hz with gain 0.15 and a decay of 0.04 s, so the ear is left with the plain tone.
    canvas.AddTone({.frequency = frequency,
                    .duration = 0.01,
                    .gain = gain,
                    .envelope = {.attack = 0.002, .decay = ring, .release = ring}},
                   start);
    canvas.AddTone({.frequency = frequency * 2.76f,
                    .duration = 0.01,
                    .gain = gain * 0.3f,
                    .envelope = {.attack = 0.002, .decay = ring * 0.4, .release = ring * 0.4}},
                   start);
}

// A soft brass note: a band-limited saw under a low-pass, with a rounded attack.
void AddBrass(SoundCanvas& canvas, float frequency, double start, double duration, float gain,
              float vibratoDepth = 0.0f) {
    // The cutoff follows the pitch at four times the note, about 2093 Hz for C5 (523 Hz), so high
    // and low notes keep a similar colour. Vibrato is off unless the caller gives a depth.
    canvas.AddTone({.wave = Waveform::Saw,
                    .frequency = frequency,
                    .duration = duration,
                    .gain = gain,
                    .envelope = {.attack = 0.03, .decay = 0.4, .sustain = 0.7f, .release = 0.12},
                    .vibratoHz = 5.0f,
                    .vibratoDepth = vibratoDepth,
                    .lowPassHz = frequency * 4.0f},
                   start);
}

// Two layers start at the same instant: a tone falling from 1400 to 900 Hz for the snap, and a
// quieter, steady 620 Hz triangle for body.
void ComposeClick(SoundCanvas& canvas) {
    canvas.AddTone({.frequency = 1400.0f,
                    .endFrequency = 900.0f,
                    .duration = 0.02,
                    .gain = 0.8f,
                    .envelope = {.attack = 0.001, .decay = 0.012, .release = 0.01}},
                   0.0);
    canvas.AddTone({.wave = Waveform::Triangle,
                    .frequency = 620.0f,
                    .duration = 0.02,
                    .gain = 0.35f,
                    .envelope = {.attack = 0.001, .decay = 0.02, .release = 0.01}},
                   0.0);
    canvas.LowPass(5000.0f);
}

void ComposeCoinsLand(SoundCanvas& canvas) {
    const int notes[] = {88, 91, 93};  // E6, G6, A6
    for (int i = 0; i < 3; ++i) {
        // The coins land at 0, 0.05 and 0.10 s with bell gains 0.5, 0.42 and 0.34. Each bell
        // shares its start with a very short noise burst, the tick of metal.
        const double at = 0.05 * i;
        AddBell(canvas, Hz(notes[i]), at, 0.5f - 0.08f * i, 0.09);
        canvas.AddNoise({.fromHz = 3500.0f,
                         .toHz = 3500.0f,
                         .resonance = 3.0f,
                         .duration = 0.004,
                         .gain = 0.25f,
                         .envelope = {.attack = 0.001, .decay = 0.01, .release = 0.01}},
                        at);
    }
    canvas.LowPass(7000.0f);
}

void ComposeUpgrade(SoundCanvas& canvas) {
    const int notes[] = {76, 83};  // E5, B5: a rising fifth
    for (int i = 0; i < 2; ++i) {
        const double at = 0.08 * i;
        canvas.AddTone({.wave = Waveform::Triangle,
                        .frequency = Hz(notes[i]),
                        .duration = 0.05,
                        .gain = 0.5f,
                        .envelope = {.attack = 0.004, .decay = 0.18, .release = 0.1}},
                       at);
        // The bell doubles the triangle an octave up (88 and 95), at less than half its gain.
        AddBell(canvas, Hz(notes[i] + 12), at, 0.2f, 0.12);
    }
}

void ComposePurchase(SoundCanvas& canvas) {
    const int run[] = {72, 76, 79};  // C5 E5 G5, then the C major chord on C6
    for (int i = 0; i < 3; ++i) {
        // Run notes start 0.07 s apart and last 0.06 s, at 0, 0.07 and 0.14 s. The chord's 0.21 s
        // below is the next step of the same spacing, so a change to one needs the other.
        AddBrass(canvas, Hz(run[i]), 0.07 * i, 0.06, 0.3f);
    }
    // Four notes sound at once here, so each is quieter than a note of the run. The closing bell,
    // note 96, is an octave above the top of the chord.
    for (int note : {72, 76, 79, 84}) {
        AddBrass(canvas, Hz(note), 0.21, 0.4, 0.22f, 0.08f);
    }
    AddBell(canvas, Hz(96), 0.21, 0.18f, 0.25);
}

void ComposeMilestone(SoundCanvas& canvas) {
    for (int note : {67, 71, 74, 79}) {  // G major, struck together
        AddBell(canvas, Hz(note), 0.0, 0.3f, 0.45);
        // A slower triangle layer swells in under each struck note over 0.15 s and holds the chord
        // while the bells die away.
        canvas.AddTone({.wave = Waveform::Triangle,
                        .frequency = Hz(note),
                        .duration = 0.6,
                        .gain = 0.12f,
                        .envelope = {.attack = 0.15, .decay = 0.5, .sustain = 0.6f, .release = 0.3},
                        .vibratoHz = 5.5f,
                        .vibratoDepth = 0.1f},
                       0.0);
    }
    const int sparkle[] = {79, 83, 86, 91, 95, 98};  // up the G major chord
    for (int i = 0; i < 6; ++i) {
        // The sparkle starts at 0.25 s, once the chord has been heard, and its six notes follow
        // every 0.05 s up to 0.50 s.
        AddBell(canvas, Hz(sparkle[i]), 0.25 + 0.05 * i, 0.12f, 0.12);
    }
}

void ComposeSectionOpen(SoundCanvas& canvas) {
    canvas.AddNoise({.fromHz = 300.0f,
                     .toHz = 2400.0f,
                     .resonance = 1.6f,
                     .duration = 0.28,
                     .gain = 0.6f,
                     .envelope = {.attack = 0.12, .decay = 1.0, .sustain = 0.7f, .release = 0.06}},
                    0.0);
    // The rising tone starts at 0.26 s, just before the 0.28 s noise sweep ends, so the whoosh
    // runs into it without a gap.
    canvas.AddTone({.frequency = 520.0f,
                    .endFrequency = 880.0f,
                    .duration = 0.05,
                    .gain = 0.5f,
                    .envelope = {.attack = 0.003, .decay = 0.05, .release = 0.04}},
                   0.26);
    canvas.LowPass(6000.0f);
}

void ComposePrestigeFanfare(SoundCanvas& canvas) {
    // D minor, B flat, C, then the D major chord: the underworld's dark turned bright.
    const int chords[4][4] = {{62, 65, 69, 0}, {58, 62, 65, 0}, {60, 64, 67, 0}, {62, 66, 69, 74}};
    // Chords start at 0, 0.4, 0.8 and 1.2 s. The first three last 0.3 s; the final one lasts 0.9 s
    // and has vibrato, reaching 2.1 s of the recipe's 2.6 s.
    for (int c = 0; c < 4; ++c) {
        const double at = 0.4 * c;
        const bool last = c == 3;
        for (int note : chords[c]) {
            // Zero pads the three-note chords to the width of the table. Without this test it
            // would be played as note 0, a tone of about 8 Hz.
            if (note != 0) {
                AddBrass(canvas, Hz(note), at, last ? 0.9 : 0.3, 0.2f, last ? 0.12f : 0.0f);
            }
        }
        canvas.AddTone({.frequency = 90.0f,
                        .endFrequency = 55.0f,
                        .duration = 0.25,
                        .gain = 0.6f,
                        .envelope = {.attack = 0.002, .decay = 0.22, .release = 0.1}},
                       at);
    }
    // This noise belongs to the last chord: its 1.2 s start is 3 * 0.4, so it has to move with the
    // chord spacing.
    canvas.AddNoise({.fromHz = 6000.0f,
                     .toHz = 5000.0f,
                     .resonance = 0.7f,
                     .duration = 0.2,
                     .gain = 0.12f,
                     .envelope = {.attack = 0.05, .decay = 0.6, .release = 0.4}},
                    1.2);
}

void ComposeBoatHorn(SoundCanvas& canvas) {
    // The two low tones differ by 0.6 Hz, so they beat slowly, about once in 1.7 s, and sound like
    // one large horn. The 100 Hz test below gives both of them gain 0.4 and leaves the D3 at 0.25.
    // Each tone sags by 3 per cent, for example from 98 to about 95 Hz.
    for (const float frequency : {98.0f, 98.6f, 146.8f}) {  // G2 (two, a little apart) and D3
        canvas.AddTone({.wave = Waveform::Saw,
                        .frequency = frequency,
                        .endFrequency = frequency * 0.97f,
                        .duration = 1.4,
                        .gain = frequency > 100.0f ? 0.25f : 0.4f,
                        .envelope = {.attack = 0.25, .decay = 2.0, .sustain = 0.8f, .release = 0.4},
                        .vibratoHz = 4.5f,
                        .vibratoDepth = 0.05f,
                        .lowPassHz = 520.0f},
                       0.0);
    }
    // Far across the lava: the highs are gone.
    canvas.LowPass(420.0f);
}

// These lengths are used both by the Compose functions and by the recipes, which keeps each loop's
// canvas as long as what is written on it.
constexpr double kLavaSeconds = 10.0;
// A beat is 0.75 s, so a bar of four beats is 3 s and the 32 beats of the music are 24 s.
constexpr double kBeat = 60.0 / 80.0;
constexpr double kMusicSeconds = 32 * kBeat;

void ComposeLavaAmbience(SoundCanvas& canvas) {
    // With sustain at 1.0 the rumble has no lower level to decay to, so the 100 s decay keeps it
    // flat between its attack and release.
    constexpr double length = kLavaSeconds;
    // A deep rumble that never stops, and bubbles rising and bursting at random.
    canvas.AddNoise({.fromHz = 70.0f,
                     .toHz = 70.0f,
                     .resonance = 0.8f,
                     .duration = length,
                     .gain = 0.5f,
                     .envelope = {.attack = 1.0, .decay = 100.0, .sustain = 1.0f, .release = 1.0}},
                    0.0);
    // The bubbles have their own fixed seed, so they fall in the same places on every run. Each
    // draw advances the generator, so adding, removing or reordering one changes all the bubbles
    // after it. The braces below are evaluated left to right, which puts the duration draw before
    // the gain draw.
    platform::Random random(47);
    for (int i = 0; i < 48; ++i) {
        const double at = random.Range(0.0f, static_cast<float>(length));
        // About one bubble in five is deep: it starts at 60 to 90 Hz and rises 2.4 times, for
        // example from 80 to 192 Hz. The others start higher and double.
        const bool deep = random.Value() < 0.2f;
        const float from = deep ? random.Range(60.0f, 90.0f) : random.Range(150.0f, 380.0f);
        canvas.AddTone(
            {.frequency = from,
             .endFrequency = from * (deep ? 2.4f : 2.0f),
             .duration = deep ? 0.14 : random.Range(0.03f, 0.08f),
             .gain = deep ? 0.6f : random.Range(0.15f, 0.4f),
             .envelope = {.attack = 0.004, .decay = deep ? 0.12 : 0.05, .release = 0.04}},
            at);
    }
    canvas.LowPass(1500.0f);
}

// Eight bars at 80 beats a minute in D minor (Dm, Bb, Gm, A): a low drone and bass, a heartbeat
// thump, and a plucked melody over them.
void ComposeMusic(SoundCanvas& canvas) {
    constexpr double beat = kBeat;
    constexpr double length = kMusicSeconds;

    // The drone lasts 22 s of the 24 and takes 2 s to swell, so it thins out around the point
    // where the loop comes round.
    canvas.AddTone({.wave = Waveform::Triangle,
                    .frequency = Hz(38),  // D2, under everything
                    .duration = length - 2.0,
                    .gain = 0.18f,
                    .envelope = {.attack = 2.0, .decay = 100.0, .sustain = 1.0f, .release = 0.5},
                    .vibratoHz = 0.2f,
                    .vibratoDepth = 0.03f},
                   0.0);
    const int bass[] = {38, 34, 31, 33};  // D2, Bb1, G1, A1: two bars each
    // Each bass note fills two bars, 8 beats or 6 s, so they start at 0, 6, 12 and 18 s. They are
    // held for 5.7 s; the 0.3 s left over equals the release, which lets one fade before the next
    // root enters.
    for (int i = 0; i < 4; ++i) {
        const Envelope swell{.attack = 0.35, .decay = 3.0, .sustain = 0.75f, .release = 0.3};
        canvas.AddTone({.wave = Waveform::Saw,
                        .frequency = Hz(bass[i]),
                        .duration = 8 * beat - 0.3,
                        .gain = 0.32f,
                        .envelope = swell,
                        .lowPassHz = 320.0f},
                       8 * beat * i);
        // Seven semitones up is a fifth above the root, at half its gain.
        canvas.AddTone({.wave = Waveform::Triangle,
                        .frequency = Hz(bass[i] + 7),
                        .duration = 8 * beat - 0.3,
                        .gain = 0.16f,
                        .envelope = swell},
                       8 * beat * i);
    }
    for (int bar = 0; bar < 8; ++bar) {
        // A double thump opens each bar, the second one softer and 0.5625 s after the first: bar 1
        // has them at 3.0 and 3.5625 s. The exact comparison with 0.0 below works because the
        // first offset is that very literal.
        for (double offset : {0.0, 0.75 * beat}) {
            canvas.AddTone({.frequency = 72.0f,
                            .endFrequency = 44.0f,
                            .duration = 0.1,
                            .gain = offset == 0.0 ? 0.5f : 0.32f,
                            .envelope = {.attack = 0.003, .decay = 0.12, .release = 0.08}},
                           4 * beat * bar + offset);
        }
    }
    // Pairs of start beat and note number, four to a bar. Beats count from the start of the loop
    // and must stay below 32.
    const std::pair<double, int> melody[] = {
        {0, 62},  {1, 69},  {1.5, 65},  {3, 64},  {4, 62},  {5, 65},  {6, 69},  {7.5, 67},
        {8, 65},  {9, 74},  {9.5, 70},  {11, 69}, {12, 65}, {13, 70}, {14, 74}, {15.5, 72},
        {16, 67}, {17, 70}, {17.5, 74}, {19, 72}, {20, 70}, {21, 69}, {22, 67}, {23.5, 65},
        {24, 64}, {25, 69}, {25.5, 73}, {27, 76}, {28, 74}, {29, 73}, {30, 69}, {31, 64},
    };
    for (const auto& [at, note] : melody) {
        // Beats become seconds here: beat 25.5 is 19.125 s, and the last note, on beat 31, starts
        // at 23.25 s.
        canvas.AddPluck(Hz(note), at * beat, 1.6, 0.42f, 0.45f);
    }
    canvas.LowPass(4000.0f);
}

}  // namespace

const std::array<SoundRecipe, 10>& GameSounds::Recipes() {
    using G = GameSounds;
    // Built once, on the first call, and the language makes that initialisation thread-safe, which
    // matters because SoundBank may call from a worker. The array size must match the number of
    // rows: a spare element would have a null compose, which Synthesise would call. The rows with
    // seed 1 belong to sounds that add no noise.
    static const std::array<SoundRecipe, 10> recipes{{
        {G::click, G::effectRate, 0.07, false, 0.6f, 1, ComposeClick},
        {G::coinsLand, G::effectRate, 0.45, false, 0.6f, 11, ComposeCoinsLand},
        {G::upgrade, G::effectRate, 0.55, false, 0.65f, 1, ComposeUpgrade},
        {G::purchase, G::effectRate, 0.95, false, 0.7f, 1, ComposePurchase},
        {G::milestone, G::effectRate, 1.4, false, 0.7f, 1, ComposeMilestone},
        {G::sectionOpen, G::effectRate, 0.55, false, 0.55f, 23, ComposeSectionOpen},
        {G::prestigeFanfare, G::effectRate, 2.6, false, 0.75f, 31, ComposePrestigeFanfare},
        {G::boatHorn, G::effectRate, 2.4, false, 0.6f, 1, ComposeBoatHorn},
        {G::lavaAmbience, G::loopRate, kLavaSeconds, true, 0.7f, 47, ComposeLavaAmbience},
        {G::music, G::loopRate, kMusicSeconds, true, 0.8f, 59, ComposeMusic},
    }};
    return recipes;
}

// Each call has its own canvas, so recipes do not affect one another and their order is free.
std::unique_ptr<platform::AudioClip> GameSounds::Synthesise(const SoundRecipe& recipe) {
    SoundCanvas canvas(recipe.sampleRate, recipe.seconds, recipe.loops, recipe.noiseSeed);
    recipe.compose(canvas);
    return canvas.ToClip(std::string(recipe.name), recipe.peak);
}

// The sample count comes from the same rate and length that Synthesise gives its canvas; compose
// is not run.
std::unique_ptr<platform::AudioClip> GameSounds::Silent(const SoundRecipe& recipe) {
    return std::make_unique<platform::AudioClip>(
        std::string(recipe.name), recipe.sampleRate,
        SoundCanvas::SampleCount(recipe.sampleRate, recipe.seconds));
}

}  // namespace Brimvale::Audio
