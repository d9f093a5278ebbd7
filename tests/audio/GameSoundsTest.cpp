/*
 * Synthesises a clip from each sound recipe and measures its raw samples. Each clip must reach its
 * recipe's peak; loops must join end to start without a jump, and other effects must be short and
 * begin and end at zero. The clips are kept so that, at the end, they can be compared pair by
 * pair.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "ui/audio/GameSounds.h"

namespace {

using Brimvale::Audio::GameSounds;

struct Traits {
    double seconds;
    double crossings;  // zero crossings a second: where the sound's energy sits, roughly
};

double Peak(const platform::AudioClip& clip) {
    int peak = 0;
    for (int16_t sample : clip.samples()) {
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak / 32767.0;
}

Traits TraitsOf(const platform::AudioClip& clip) {
    const auto& samples = clip.samples();
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        // Zero counts as positive, so the step from -1 to 0 is a crossing and the one from 0 to 1
        // is not.
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    }
    return {clip.length(), crossings / clip.length()};
}

// Short and soft-edged effects, seamless loops, and no two sounds alike.
TEST(GameSounds, EverySoundIsShortSoftEdgedAndDistinct) {
    std::vector<std::unique_ptr<platform::AudioClip>> clips;
    for (const auto& recipe : GameSounds::Recipes()) {
        clips.push_back(GameSounds::Synthesise(recipe));
        const platform::AudioClip& clip = *clips.back();
        ASSERT_EQ(clip.name(), recipe.name);
        EXPECT_NEAR(Peak(clip), recipe.peak, 0.01) << recipe.name;
        const auto& samples = clip.samples();
        if (recipe.loops) {
            // The loop's end runs into its start as smoothly as any two neighbours inside it.
            double largestStep = 0;
            for (size_t i = 1; i < samples.size(); ++i) {
                largestStep = std::max(largestStep, std::fabs(double(samples[i]) - samples[i - 1]));
            }
            EXPECT_LE(std::fabs(double(samples.front()) - samples.back()), largestStep)
                << recipe.name;
        } else {
            EXPECT_LE(recipe.seconds, 3.0) << recipe.name;
            EXPECT_EQ(samples.front(), 0) << recipe.name;
            EXPECT_EQ(samples.back(), 0) << recipe.name;
        }
    }
    for (size_t a = 0; a < clips.size(); ++a) {
        // Starting after a compares each pair once and never a clip with itself.
        for (size_t b = a + 1; b < clips.size(); ++b) {
            const Traits x = TraitsOf(*clips[a]);
            const Traits y = TraitsOf(*clips[b]);
            const bool sameLength = std::fabs(x.seconds - y.seconds) < 0.05;
            const bool sameColour =
                std::fabs(x.crossings - y.crossings) < 0.1 * std::max(x.crossings, y.crossings);
            // Two clips may share a length or a crossing rate, but not both. Rates of 1000 and
            // 1080 differ by 80, under the limit of 108, so such clips need lengths at least 0.05
            // seconds apart.
            EXPECT_FALSE(sameLength && sameColour)
                << clips[a]->name() << " and " << clips[b]->name() << " sound alike";
        }
    }
}

}  // namespace
