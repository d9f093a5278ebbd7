#include "platform/random/Random.h"

#include <algorithm>
#include <random>

namespace platform {
namespace {

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t RotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random(uint64_t seed) {
    Seed(seed);
}

void Random::Seed(uint64_t seed) {
    // splitmix64 never yields four zero words, so the xoshiro state is always valid.
    for (uint64_t& word : state_) {
        word = SplitMix64(seed);
    }
}

uint64_t Random::NextUInt64() {
    const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
    constexpr float kLargest = 16777215.0f;
    return static_cast<float>(NextUInt64() >> 40) / kLargest;
}

float Random::Range(float min, float max) {
    const float value = min + (max - min) * Value();
    // Rounding could step just past an end.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejecting the short top slice keeps every value equally likely.
    const uint64_t threshold = (0 - span) % span;
    uint64_t draw = NextUInt64();
    while (draw < threshold) {
        draw = NextUInt64();
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const glm::vec3 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (point.x * point.x + point.y * point.y + point.z * point.z <= 1.0f) {
            return point;
        }
    }
}

Random& Random::Shared() {
    static Random shared{(uint64_t{std::random_device{}()} << 32) | std::random_device{}()};
    return shared;
}

}  // namespace platform
