// Cost of the level functions the economy calls every frame, at a high level where the
// per-level loops are longest.

#include <benchmark/benchmark.h>

#include "data/UpgradeProcessingData.h"
#include "data/UpgradeProfitData.h"

namespace {

constexpr int kLevel = 1000;

void BM_GetProcessingTime(benchmark::State& state) {
    Brimvale::Data::UpgradeProcessingData processing;
    processing.baseProcessingTime = 10;
    // A plain variable, not the constant itself, because DoNotOptimize must be able to treat it as
    // changed. Without that, the compiler could work out the result once and the loop would time
    // nothing.
    int level = kLevel;
    for (auto _ : state) {
        benchmark::DoNotOptimize(level);
        // Consuming the result keeps the call from being removed as unused.
        benchmark::DoNotOptimize(processing.GetProcessingTime(level));
    }
}
BENCHMARK(BM_GetProcessingTime);

void BM_ProfitGetUpgradeCost(benchmark::State& state) {
    Brimvale::Data::UpgradeProfitData profit;
    profit.baseProfitUpgradeCost = 4;
    // The cost multiplier is set as well as the base, since a growing cost per level is what this
    // case measures.
    profit.profitUpgradeCostMultiplier = 1.07;
    int level = kLevel;
    for (auto _ : state) {
        benchmark::DoNotOptimize(level);
        benchmark::DoNotOptimize(profit.GetUpgradeCost(level));
    }
}
BENCHMARK(BM_ProfitGetUpgradeCost);

void BM_ProcessingGetUpgradeCost(benchmark::State& state) {
    Brimvale::Data::UpgradeProcessingData processing;
    processing.baseProcessingTime = 10;
    // Both the base time and the base cost are set here; the other fields keep their defaults.
    processing.baseProcessingUpgradeCost = 10;
    int level = kLevel;
    for (auto _ : state) {
        benchmark::DoNotOptimize(level);
        benchmark::DoNotOptimize(processing.GetUpgradeCost(level));
    }
}
BENCHMARK(BM_ProcessingGetUpgradeCost);

}  // namespace
