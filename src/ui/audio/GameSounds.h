#pragma once
// Every sound of the game, synthesised at start from code: short, soft-edged effects, the lava's
// ambience and the music loop. The names are the ones the game plays them by.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {
class AudioClip;
class SoundCanvas;
}  // namespace platform

namespace Brimvale::Audio {

// How one sound is made: the canvas it is written on and the code that writes it.
struct SoundRecipe {
    std::string_view name;
    int sampleRate;
    double seconds;
    bool loops;
    float peak;
    uint64_t noiseSeed;
    void (*compose)(platform::SoundCanvas& canvas);
};

struct GameSounds {
    static constexpr std::string_view click = "click_1";
    static constexpr std::string_view coinsLand = "coins_land";
    static constexpr std::string_view upgrade = "upgrade";
    static constexpr std::string_view purchase = "purchase";
    static constexpr std::string_view milestone = "milestone";
    static constexpr std::string_view sectionOpen = "section_open";
    static constexpr std::string_view prestigeFanfare = "prestige_fanfare";
    static constexpr std::string_view boatHorn = "boat_horn";
    static constexpr std::string_view lavaAmbience = "lava_ambience";
    static constexpr std::string_view music = "music_underworld";

    // Effects are written at the full rate; the loops are low and warm and need half of it.
    static constexpr int effectRate = 44100;
    static constexpr int loopRate = 22050;

    // Every sound above.
    static const std::array<SoundRecipe, 10>& Recipes();
    // The sound's samples: the same on every run.
    static std::unique_ptr<platform::AudioClip> Synthesise(const SoundRecipe& recipe);
    // The sound's timing without its samples, for a game that has no output device: sources
    // play it for as long, and no time goes into making what nobody hears.
    static std::unique_ptr<platform::AudioClip> Silent(const SoundRecipe& recipe);
};

}  // namespace Brimvale::Audio
