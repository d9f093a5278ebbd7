/*
 * Times the two number formatters over the same six amounts, one per iteration in rotation, so
 * each figure averages over the branches instead of showing the cost of one.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "core/Extensions.h"

namespace {

using Brimvale::Utils::Extensions;

// One amount from each branch of the short form, as the views meet them.
constexpr std::array<double, 6> kAmounts{0, 12.5, 12345, 1234567, 4.56e40, 1e130};

void BM_ToGoodString(benchmark::State& state) {
    const bool showFullName = state.range(0) != 0;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Extensions::ToGoodString(kAmounts[i], showFullName));
        // After index 5 comes 0; the comparison keeps a remainder operation out of the timed loop.
        i = i + 1 == kAmounts.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_ToGoodString)->Arg(0)->Arg(1)->ArgName("showFullName");

void BM_ToMoneyString(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Extensions::ToMoneyString(kAmounts[i], 1.0f, false));
        i = i + 1 == kAmounts.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_ToMoneyString);

}  // namespace
