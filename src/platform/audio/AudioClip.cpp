#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <utility>

namespace platform {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(std::max(sampleRate, 1)), samples_(std::move(samples)) {}

double AudioClip::length() const {
    return static_cast<double>(samples_.size()) / sampleRate_;
}

}  // namespace platform
