#pragma once
// The game's clips by name. With an output device they are synthesised on a worker thread from
// the moment the bank is made, so start-up never waits for them; the first look-up waits for
// what is left. Without a device they are silent clips of the same lengths, made at once.

#include <future>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {
class AudioClip;
}

namespace Brimvale::Audio {

class SoundBank {
public:
    using Clips = std::vector<std::unique_ptr<platform::AudioClip>>;

    explicit SoundBank(bool audible);
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Null for a name the game has no sound of.
    const platform::AudioClip* Find(std::string_view name);
    const Clips& All();

private:
    Clips clips_;
    std::future<Clips> pending_;
};

}  // namespace Brimvale::Audio
