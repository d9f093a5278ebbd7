/*
 * Looks up each configured loop name on the shared audio controller at start, and sets that
 * channel's volume before asking it to play.
 */
#include "ui/audio/AudioLoopsOnStart.h"

#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"
#include "ui/audio/AudioController.h"

namespace Brimvale::UI {

void AudioLoopsOnStart::Configure(platform::FieldReader& fields) {
    fields.Field("music", music_);
    fields.Field("ambient", ambient_);
    fields.Field("musicVolume", musicVolume_);
    fields.Field("ambientVolume", ambientVolume_);
}

void AudioLoopsOnStart::Start() {
    Controllers::AudioController* audio = Controllers::AudioController::Instance();
    if (audio == nullptr) {
        platform::log::Warning("AudioLoopsOnStart on \"{}\" finds no audio controller",
                               gameObject().name());
        return;
    }
    // A missing clip is logged and returned as null, and the null still goes on to the play call.
    const auto loop = [audio](const std::string& name) {
        const platform::AudioClip* clip = audio->FindClip(name);
        if (clip == nullptr) {
            platform::log::Warning("[AUDIO MANAGER] sound not found: {}", name);
        }
        return clip;
    };
    // An empty name skips the volume call too, so the channel keeps its current volume as well as
    // its loop.
    if (!music_.empty()) {
        audio->SetLoopMusicVolume(musicVolume_);
        audio->PlayLoopMusic(loop(music_));
    }
    if (!ambient_.empty()) {
        audio->SetLoopAmbientVolume(ambientVolume_);
        audio->PlayLoopAmbient(loop(ambient_));
    }
}

}  // namespace Brimvale::UI
