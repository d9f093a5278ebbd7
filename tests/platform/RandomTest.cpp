/*
 * Checks a seeded random generator in two ways: that a seed fixes the sequence exactly, and that
 * the mappings to floats, integers and points in a ball keep their bounds and spread evenly. The
 * statistical tests use fixed seeds, so they give the same result on each run and their tolerances
 * cannot fail by chance now and then.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace {

using platform::Random;

// Draws a mixed sequence so that every mapping takes part in the comparison.
std::vector<double> Draws(Random& random) {
    std::vector<double> values;
    for (int i = 0; i < 50; ++i) {
        values.push_back(random.Value());
        // The float literals pick the float overload; the integer literals on the next line pick
        // the one that excludes its maximum.
        values.push_back(random.Range(-3.5f, 7.25f));
        values.push_back(random.Range(-20, 20));
        const glm::vec3 point = random.InsideUnitSphere();
        values.insert(values.end(), {point.x, point.y, point.z});
    }
    return values;
}

TEST(RandomTest, ASeedGivesTheSameSequenceEverywhere) {
    // Fixed outputs: the generator must not change between builds, platforms or compilers.
    Random random(42);
    const std::array<uint64_t, 4> expected = {0x15780b2e0c2ec716ull, 0x6104d9866d113a7eull,
                                              0xae17533239e499a1ull, 0xecb8ad4703b360a1ull};
    for (uint64_t value : expected) {
        EXPECT_EQ(random.NextUInt64(), value);
    }

    Random first(1234), second(1234), other(1235);
    const auto sequence = Draws(first);
    EXPECT_EQ(Draws(second), sequence);
    EXPECT_NE(Draws(other), sequence);

    // Reseeding must discard the state left by the earlier draws and start the sequence again.
    first.Seed(1234);
    EXPECT_EQ(Draws(first), sequence);

    Random::Shared().Seed(1234);
    EXPECT_EQ(Draws(Random::Shared()), sequence);
}

TEST(RandomTest, FloatRangesStayWithinBothEnds) {
    Random random(7);
    struct Case {
        float min;
        float max;
    };
    // The span from -1e-8 to 1 rounds to exactly 1 in a float, which tests the bounds under
    // rounding. The ends may also come reversed (5, -5) or equal (3, 3).
    for (const Case c : {Case{0.0f, 1.0f}, Case{1.5f, 2.5f}, Case{-1e-8f, 1.0f}, Case{0.85f, 0.95f},
                         Case{5.0f, -5.0f}, Case{3.0f, 3.0f}}) {
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        // Each extreme starts at the opposite end, so the first draw replaces it and an uncovered
        // end shows up as a large gap.
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 20000; ++i) {
            const float value = random.Range(c.min, c.max);
            ASSERT_GE(value, lo);
            ASSERT_LE(value, hi);
            seenLo = std::min(seenLo, value);
            seenHi = std::max(seenHi, value);
        }
        // The whole range is covered, not a part of it.
        EXPECT_LE(seenLo - lo, (hi - lo) * 0.01f) << c.min << ".." << c.max;
        EXPECT_LE(hi - seenHi, (hi - lo) * 0.01f) << c.min << ".." << c.max;
    }
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
    }
    // The mean of 20000 uniform draws has a standard deviation of about 0.002, so 0.01 leaves
    // roughly five of them.
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

TEST(RandomTest, IntegerRangesExcludeTheMaximumAndHitEveryValue) {
    Random random(99);
    std::array<int, 5> counts{};
    for (int i = 0; i < 50000; ++i) {
        const int value = random.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        // Adding 2 maps -2..2 to the slots 0..4; the two assertions above keep the index inside
        // the array.
        ++counts[static_cast<size_t>(value + 2)];
    }
    for (int count : counts) {
        EXPECT_NEAR(count, 10000, 500);
    }
    // An empty or reversed integer range returns its first argument, unlike the float version,
    // which accepts swapped ends.
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, -10), 4);
    EXPECT_EQ(random.Range(0, 1), 0);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in an int, so it catches an
        // overflow in the mapping.
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
    }
}

TEST(RandomTest, SpherePointsFillTheUnitBallEvenly) {
    Random random(5);
    constexpr int kPoints = 40000;
    std::array<int, 8> octants{};
    int innerHalfRadius = 0;
    for (int i = 0; i < kPoints; ++i) {
        const glm::vec3 p = random.InsideUnitSphere();
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        ASSERT_LE(length, 1.0f);
        // Each negative coordinate sets one bit of the index: a point with x and z below zero
        // lands in octant 1 + 4 = 5.
        ++octants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0) + (p.z < 0 ? 4 : 0)];
        innerHalfRadius += length <= 0.5f ? 1 : 0;
    }
    for (int count : octants) {
        EXPECT_NEAR(count, kPoints / 8, kPoints / 80);
    }
    // A uniform ball holds 1/8 of its points within half the radius.
    EXPECT_NEAR(innerHalfRadius, kPoints / 8, kPoints / 80);
}

}  // namespace
