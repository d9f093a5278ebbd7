// The cost of synthesising every sound of the game, as the audio controller's worker does at
// start when there is an output device; and of each sound alone.

#include <benchmark/benchmark.h>

#include "platform/audio/AudioClip.h"
#include "ui/audio/GameSounds.h"

namespace {

using Brimvale::Audio::GameSounds;

void BM_SynthesiseEverySound(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        seconds = 0;
        for (const auto& recipe : GameSounds::Recipes()) {
            auto clip = GameSounds::Synthesise(recipe);
            seconds += clip->length();
            benchmark::DoNotOptimize(clip);
        }
    }
    state.counters["sounds"] = static_cast<double>(GameSounds::Recipes().size());
    state.counters["audio_seconds"] = seconds;
}
BENCHMARK(BM_SynthesiseEverySound)->Unit(benchmark::kMillisecond);

void BM_SynthesiseOneSound(benchmark::State& state) {
    const auto& recipe = GameSounds::Recipes()[static_cast<size_t>(state.range(0))];
    state.SetLabel(std::string(recipe.name));
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameSounds::Synthesise(recipe));
    }
}
BENCHMARK(BM_SynthesiseOneSound)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

}  // namespace
