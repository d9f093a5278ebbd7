/*
 * Plays the game's music, ambience and sound effects through three audio sources found among its
 * children, and keeps a short record of what was started. Awake finds the sources and builds the
 * clip bank; until then, and for a channel whose child is missing, the calls do nothing. Effects
 * are looked up by name and go to a free source, while loops are handed a clip and stay on their
 * one source. The settings events set the mute state of all three channels together.
 */
#include "ui/audio/AudioController.h"

#include <exception>
#include <vector>

#include "core/EventsController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Engine.h"
#include "ui/SettingsControllerEvents.h"
#include "ui/audio/SoundBank.h"
#include "ui/settings/SettingsController.h"

namespace Brimvale::Controllers {
namespace {

// These names only label entries in the played record; the child objects are found by the names in
// the header.
constexpr const char* kMusic = "music";
constexpr const char* kAmbient = "ambient";
constexpr const char* kEffects = "effects";

// Cuts the list at each separator without copying, so the parts are valid only as long as the text
// behind `names`. "a,b" gives "a" and "b", "a,,b" has an empty part in the middle, and an empty
// text gives one empty part. The result therefore always has at least one element, which the
// random pick in PlaySound relies on.
std::vector<std::string_view> Split(std::string_view names, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const size_t at = names.find(separator);
        parts.push_back(names.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        names.remove_prefix(at + 1);
    }
}

}  // namespace

// Constructor and destructor are defined here because the header only declares SoundBank, and the
// unique_ptr needs the full type to delete it.
AudioController::AudioController() = default;
AudioController::~AudioController() = default;

void AudioController::Awake() {
    // Finds one channel's source. A missing child and a child without an AudioSource end the same
    // way: an error in the log and a null pointer, which the other methods check for.
    const auto channel = [this](std::string_view name) -> platform::AudioSource* {
        platform::Transform* child = transform().Find(name);
        platform::AudioSource* source =
            child != nullptr ? child->gameObject().GetComponent<platform::AudioSource>() : nullptr;
        if (source == nullptr) {
            platform::log::Error(
                "AudioController has no child \"{}\" with an AudioSource: that "
                "channel stays silent",
                name);
        }
        return source;
    };
    music_ = channel(musicSourceName);
    ambient_ = channel(ambientSourceName);
    effects_ = channel(soundEffectSourceName);
    // The bank is told whether there is a sound device at all.
    bank_ =
        std::make_unique<Audio::SoundBank>(engine().Facility<platform::AudioSystem>().HasDevice());
}

void AudioController::OnEnable() {
    EventsController::RegisterListener(SettingsControllerEventType::SettingsLoaded, this,
                                       &AudioController::OnSettingsStateChanged);
    EventsController::RegisterListener(SettingsControllerEventType::SoundsStateChanged, this,
                                       &AudioController::OnSettingsStateChanged);
}

void AudioController::OnDisable() {
    EventsController::UnregisterListener(SettingsControllerEventType::SettingsLoaded, this,
                                         &AudioController::OnSettingsStateChanged);
    EventsController::UnregisterListener(SettingsControllerEventType::SoundsStateChanged, this,
                                         &AudioController::OnSettingsStateChanged);
}

// Has the audio system forget each clip while the bank still owns them, since the clips go away
// with the bank. The bank is null if Awake never ran, and the audio system may already be gone.
void AudioController::OnDestroy() {
    if (bank_ == nullptr) {
        return;
    }
    if (platform::AudioSystem* system = platform::AudioSystem::Of(engine())) {
        for (const auto& clip : bank_->All()) {
            system->Forget(*clip);
        }
    }
}

void AudioController::OnApplicationPause(bool paused) {
    if (platform::AudioSystem* system = platform::AudioSystem::Of(engine())) {
        system->SetPaused(paused);
    }
}

// Serves both events by reading the switch from the settings controller instead of taking a
// payload. Without a settings controller the channels are unmuted.
void AudioController::OnSettingsStateChanged() {
    const SettingsController* settings = SettingsController::Instance();
    const bool mute = settings != nullptr && !settings->SoundsEnabled();
    SetMusicMuted(mute);
    SetAmbientMuted(mute);
    SetSoundsMuted(mute);
}

const platform::AudioClip* AudioController::FindClip(std::string_view name) {
    return bank_ != nullptr ? bank_->Find(name) : nullptr;
}

// Leaves early when the effect channel is missing or muted, so a muted effect takes up no source,
// logs no unknown name and isn't recorded.
void AudioController::PlaySound(std::string_view audioClipName, float volume, float pitch) {
    if (effects_ == nullptr || effects_->mute()) {
        return;
    }
    const platform::AudioClip* clip = FindClip(audioClipName);
    if (clip == nullptr) {
        platform::log::Warning("[AUDIO MANAGER] sound not found: {}", audioClipName);
        return;
    }
    platform::AudioSource* source = FreeEffectSource();
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->PlayOneShot(*clip);
    // Records the volume read back from the source, not the one asked for.
    Remember(clip->name(), kEffects, source->volume());
}

void AudioController::PlaySound(std::string_view audioClipNames, float minVol, float maxVol,
                                float minPitch, float maxPitch, char separator) {
    try {
        // The parts point into audioClipNames, which outlives this call.
        std::vector<std::string_view> names = Split(audioClipNames, separator);
        if (names.size() > 1) {
            std::vector<std::string_view> others = names;
            // Removes each copy of the last name: with "a,b,a" and "a" played last, only "b" is
            // left to choose from. A list with a single name skips this step, so that name can
            // repeat.
            std::erase(others, std::string_view(lastSound_));
            // A list of one name written twice still has that name to play.
            if (!others.empty()) {
                names = std::move(others);
            }
        }
        // The size is passed as the upper end, so Range has to leave that end out; with three
        // names the valid indices are 0 to 2.
        const std::string_view name =
            names[static_cast<size_t>(random_.Range(0, static_cast<int>(names.size())))];
        // Set before the sound is played, so the name counts as the last one even if the channel
        // is muted or the clip is unknown.
        lastSound_ = std::string(name);
        PlaySound(name, random_.Range(minVol, maxVol), random_.Range(minPitch, maxPitch));
    } catch (const std::exception& failure) {
        platform::log::Error("A sound of \"{}\" could not be played: {}", audioClipNames,
                             failure.what());
    }
}

// Returns the first source under the effect channel that isn't playing, or a new one, so never
// null. The caller must have checked effects_ first, as PlaySound does.
platform::AudioSource* AudioController::FreeEffectSource() {
    for (platform::AudioSource* source :
         effects_->gameObject().GetComponentsInChildren<platform::AudioSource>()) {
        if (!source->isPlaying()) {
            return source;
        }
    }
    // The new source becomes a child of the effect channel, so later searches find it and reuse it
    // once it has finished.
    platform::GameObject& added = effects_->gameObject().scene().CreateGameObject(
        std::string(extraSourceName), &effects_->transform());
    return &added.AddComponent<platform::AudioSource>();
}

int AudioController::SoundEffectSourceCount() const {
    return effects_ == nullptr
               ? 0
               : static_cast<int>(effects_->gameObject()
                                      .GetComponentsInChildren<platform::AudioSource>()
                                      .size());
}

// Puts a clip on a channel and starts it looping. A null clip is still set, which takes the old
// one off the channel, but nothing is started or recorded.
void AudioController::PlayLoop(platform::AudioSource* channel, const platform::AudioClip* clip,
                               const char* channelName) {
    if (channel == nullptr) {
        return;
    }
    channel->SetClip(clip);
    if (clip == nullptr) {
        return;
    }
    channel->SetLoop(true);
    channel->Play();
    // A muted channel still starts its loop, so the loop is already running when the sound comes
    // back on; it just isn't recorded as heard.
    if (!channel->mute()) {
        Remember(clip->name(), channelName, channel->volume());
    }
}

void AudioController::PlayLoopMusic(const platform::AudioClip* clip) {
    PlayLoop(music_, clip, kMusic);
}

void AudioController::PlayLoopAmbient(const platform::AudioClip* clip) {
    PlayLoop(ambient_, clip, kAmbient);
}

void AudioController::SetLoopMusicVolume(float volume) {
    if (music_ != nullptr) {
        music_->SetVolume(volume);
    }
}

void AudioController::SetLoopMusicPitch(float pitch) {
    if (music_ != nullptr) {
        music_->SetPitch(pitch);
    }
}

void AudioController::SetLoopAmbientVolume(float volume) {
    if (ambient_ != nullptr) {
        ambient_->SetVolume(volume);
    }
}

void AudioController::SetLoopAmbientPitch(float pitch) {
    if (ambient_ != nullptr) {
        ambient_->SetPitch(pitch);
    }
}

void AudioController::SetMusicMuted(bool mute) {
    if (music_ != nullptr) {
        music_->SetMute(mute);
    }
}

void AudioController::SetAmbientMuted(bool mute) {
    if (ambient_ != nullptr) {
        ambient_->SetMute(mute);
    }
}

void AudioController::SetSoundsMuted(bool mute) {
    if (effects_ != nullptr) {
        effects_->SetMute(mute);
    }
}

// A channel that wasn't found counts as muted, here and in the two checks below.
bool AudioController::IsMusicMuted() const {
    return music_ == nullptr || music_->mute();
}

bool AudioController::IsAmbientMuted() const {
    return ambient_ == nullptr || ambient_->mute();
}

bool AudioController::IsSoundsMuted() const {
    return effects_ == nullptr || effects_->mute();
}

// Adds the entry with the current real time, then calls Played() only to drop old entries, so the
// record stays short even if nobody reads it.
void AudioController::Remember(std::string_view name, const char* channel, float volume) {
    played_.push_back({std::string(name), channel, volume, engine().realtimeSinceStartup()});
    Played();
}

// Entries are added in time order, so the oldest are at the front and the loop can stop at the
// first one recent enough. At 25.0 seconds the limit is 15.0: an entry from 14.9 goes, one from
// exactly 15.0 stays. The result refers to the live record, which changes with the next sound.
const std::deque<PlayedSound>& AudioController::Played() {
    const double since = engine().realtimeSinceStartup() - playedWindow;
    while (!played_.empty() && played_.front().at < since) {
        played_.pop_front();
    }
    return played_;
}

}  // namespace Brimvale::Controllers
