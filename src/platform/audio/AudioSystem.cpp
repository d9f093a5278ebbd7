/*
 * Keeps the list of enabled sources, advances them once per frame and hands out device voices on
 * demand. Sources add and remove themselves through Add and Remove, with registered_ guarding
 * against a second entry. The list does not own the sources, so each must leave it before it dies.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

namespace platform {

AudioSystem::AudioSystem(Engine& engine) : engine_(&engine), device_(engine.services().audio) {
    engine.AddSystem(FramePhase::Render, *this);
}

AudioSystem::~AudioSystem() {
    // Sources may outlive the system; cleared fields keep their destructors and setters from
    // reaching back into it.
    for (AudioSource* source : sources_) {
        source->registered_ = false;
        source->voice_ = 0;
    }
    engine_->RemoveSystem(*this);
}

AudioSystem* AudioSystem::Of(const Engine& engine) {
    return engine.FindFacility<AudioSystem>();
}

void AudioSystem::SetPaused(bool paused) {
    paused_ = paused;
    if (device_ != nullptr) {
        device_->SetPaused(paused);
    }
}

void AudioSystem::Forget(const AudioClip& clip) {
    for (AudioSource* source : sources_) {
        if (source->playingClip() == &clip) {
            source->Stop();
        }
        // Checked apart from the playing clip, because a source can play a one-shot while holding
        // another clip.
        if (source->clip() == &clip) {
            source->SetClip(nullptr);
        }
    }
    if (device_ != nullptr) {
        device_->Forget(clip);
    }
}

void AudioSystem::Tick(const FrameTime& time) {
    for (AudioSource* source : sources_) {
        source->Advance(time.unscaledDeltaTime);
    }
}

void AudioSystem::Add(AudioSource& source) {
    if (!source.registered_) {
        source.registered_ = true;
        sources_.push_back(&source);
    }
}

void AudioSystem::Remove(AudioSource& source) {
    if (!source.registered_) {
        return;
    }
    source.registered_ = false;
    std::erase(sources_, &source);
    if (source.voice_ != 0 && device_ != nullptr) {
        device_->DestroyVoice(source.voice_);
    }
    source.voice_ = 0;
}

// A voice is created at the first play and kept until Remove; after a failed creation the next
// play tries again.
uint32_t AudioSystem::VoiceOf(AudioSource& source) {
    if (device_ != nullptr && source.voice_ == 0) {
        source.voice_ = device_->CreateVoice();
    }
    return source.voice_;
}

}  // namespace platform
