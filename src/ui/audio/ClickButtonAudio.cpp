/*
 * Plays the click sound when an audio controller exists, then raises the button vibration event
 * whether or not there was one; OnClick and direct callers of PlayClickFeedback share this path.
 */
#include "ui/audio/ClickButtonAudio.h"

#include "core/EventsController.h"
#include "services/VibrationsControllerEvents.h"
#include "ui/audio/AudioController.h"
#include "ui/audio/GameSounds.h"

namespace Brimvale::UI {

void ClickButtonAudio::OnClick() {
    PlayClickFeedback();
}

void ClickButtonAudio::PlayClickFeedback() {
    if (Controllers::AudioController* audio = Controllers::AudioController::Instance()) {
        audio->PlaySound(Audio::GameSounds::click, 0.3f, 0.3f, 1.0f, 1.0f, '|');
    }
    EventsController::TriggerEvent(Controllers::VibrationsControllerVibrationsEvent::ButtonClick);
}

}  // namespace Brimvale::UI
