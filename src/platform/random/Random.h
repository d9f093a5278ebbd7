#pragma once
// A seeded random source that gives the same numbers for a seed on every platform and
// compiler: xoshiro256** seeded through splitmix64, with its own mapping to ranges (the
// standard distributions differ between library implementations).

#include <cstdint>

#include <glm/vec3.hpp>

namespace platform {

class Random {
public:
    explicit Random(uint64_t seed = 0);

    void Seed(uint64_t seed);

    // Uniform in [min, max], both ends included; min > max gives a value between them too.
    float Range(float min, float max);
    // Uniform in [min, maxExclusive); min itself when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in the ball of radius 1.
    glm::vec3 InsideUnitSphere();

    uint64_t NextUInt64();

    // The game's process-wide source; seeded from the system at first use, reseeded by the
    // headless --seed option.
    static Random& Shared();

private:
    uint64_t state_[4];
};

}  // namespace platform
