/*
 * Fills the clip list from the recipes, either on a worker or directly in the constructor, and
 * every look-up goes through All, which first collects the worker's result.
 */
#include "ui/audio/SoundBank.h"

#include "platform/audio/AudioClip.h"
#include "ui/audio/GameSounds.h"

namespace Brimvale::Audio {

SoundBank::SoundBank(bool audible) {
    if (audible) {
        pending_ = std::async(std::launch::async, [] {
            Clips clips;
            for (const SoundRecipe& recipe : GameSounds::Recipes()) {
                clips.push_back(GameSounds::Synthesise(recipe));
            }
            return clips;
        });
        return;
    }
    for (const SoundRecipe& recipe : GameSounds::Recipes()) {
        clips_.push_back(GameSounds::Silent(recipe));
    }
}

SoundBank::~SoundBank() {
    if (pending_.valid()) {
        pending_.wait();
    }
}

const SoundBank::Clips& SoundBank::All() {
    if (pending_.valid()) {
        // Taking the result leaves the future invalid, so this runs once; later calls return the
        // stored clips, and the destructor has nothing to wait for.
        clips_ = pending_.get();
    }
    return clips_;
}

const platform::AudioClip* SoundBank::Find(std::string_view name) {
    for (const auto& clip : All()) {
        if (clip->name() == name) {
            return clip.get();
        }
    }
    return nullptr;
}

}  // namespace Brimvale::Audio
