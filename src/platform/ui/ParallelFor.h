#pragma once
// Runs `work(i)` for every i in [0, count) on the machine's cores (the calling thread among
// them), and returns when all are done. For start-up work made of independent pieces (glyphs,
// pictures) that each write only their own part of the result.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace platform::ui {

template <class Work>
void ParallelFor(size_t count, const Work& work) {
    constexpr size_t kMostThreads = 8;
    const size_t threads =
        std::min({count, kMostThreads, std::max<size_t>(1, std::thread::hardware_concurrency())});
    std::atomic<size_t> next{0};
    auto run = [&] {
        for (size_t i = next++; i < count; i = next++) {
            work(i);
        }
    };
    std::vector<std::jthread> helpers;
    for (size_t t = 1; t < threads; ++t) {
        helpers.emplace_back(run);
    }
    run();
}

}  // namespace platform::ui
