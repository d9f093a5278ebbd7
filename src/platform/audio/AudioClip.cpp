/*
 * Holds the sample data and works out a clip's length from a stored count, so a silent clip
 * without samples still lasts as long as a real one.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <utility>

namespace platform {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(sampleRate, 1)),
      samples_(std::move(samples)),
      sampleCount_(samples_.size()) {}

// samples_ stays empty.
AudioClip::AudioClip(std::string name, int sampleRate, size_t silentSampleCount)
    : name_(std::move(name)),
      sampleRate_(std::max(sampleRate, 1)),
      sampleCount_(silentSampleCount) {}

double AudioClip::length() const {
    return static_cast<double>(sampleCount_) / sampleRate_;
}

}  // namespace platform
