#pragma once
// A sound held in memory: mono 16-bit samples at a sample rate, under a name the game plays it
// by. Clips are immutable once made; whoever made one owns it and tells the audio system when
// it goes (AudioSystem::Forget), so the device can drop its copy.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);
    // A clip with a length and no samples, for a game without an output device.
    AudioClip(std::string name, int sampleRate, size_t silentSampleCount);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    // Empty for a silent clip.
    const std::vector<int16_t>& samples() const { return samples_; }
    // Seconds at pitch 1.
    double length() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<int16_t> samples_;
    size_t sampleCount_;
};

}  // namespace platform
