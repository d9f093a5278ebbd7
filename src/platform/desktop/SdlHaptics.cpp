/*
 * Turns haptic requests into rumble on a game controller. Each request goes through Controller(),
 * which returns the pad already held open or searches for another, so no connect or disconnect
 * events need handling. The open pad is shared state that even the const query may replace.
 * Without a pad, or when SDL's controller subsystem did not start, requests do nothing.
 */
#include "platform/desktop/SdlHaptics.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace platform {

SdlHaptics::Rumble SdlHaptics::RumbleOf(HapticPattern pattern) {
    // Short and light for taps, longer and stronger for rewards; the low motor gives weight,
    // the high one a crisp edge.
    switch (pattern) {
        case HapticPattern::Selection:
            return {0x1800, 0x1800, 15};
        case HapticPattern::LightImpact:
            return {0x2000, 0x4000, 25};
        case HapticPattern::MediumImpact:
            return {0x5000, 0x7000, 40};
        case HapticPattern::HeavyImpact:
            return {0xA000, 0xC000, 60};
        case HapticPattern::RigidImpact:
            return {0x3000, 0xFFFF, 20};
        case HapticPattern::SoftImpact:
            return {0x6000, 0x1000, 50};
        case HapticPattern::Success:
            return {0x4000, 0x6000, 80};
        case HapticPattern::Warning:
            return {0x7000, 0x5000, 120};
        case HapticPattern::Failure:
            return {0xB000, 0x8000, 180};
    }
    // Reached only by a value that matches no case; it then feels the same as Vibrate().
    return plainVibration;
}

SdlHaptics::SdlHaptics() {
    initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!initialised_) {
        log::Warning("Game controllers are not available ({}): nothing will rumble",
                     SDL_GetError());
    }
}

SdlHaptics::~SdlHaptics() {
    // The pad is closed while the subsystem that owns it is still running.
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
    }
    if (initialised_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// Returns a pad owned by this object, valid until a later call finds it detached; callers must not
// close or keep it.
SDL_GameController* SdlHaptics::Controller() const {
    if (!initialised_) {
        return nullptr;
    }
    if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) == SDL_TRUE) {
        return controller_;
    }
    // The held pad was unplugged: its handle is released before the search, so it cannot leak or
    // be used again.
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) != SDL_TRUE) {
            continue;
        }
        SDL_GameController* candidate = SDL_GameControllerOpen(i);
        // Rumble support can only be asked of an opened controller, so each candidate is opened
        // first and closed again if it lacks it.
        if (candidate != nullptr && SDL_GameControllerHasRumble(candidate) == SDL_TRUE) {
            controller_ = candidate;
            return controller_;
        }
        if (candidate != nullptr) {
            SDL_GameControllerClose(candidate);
        }
    }
    return nullptr;
}

bool SdlHaptics::SupportsHapticPatterns() const {
    return Controller() != nullptr;
}

void SdlHaptics::PlayPattern(HapticPattern pattern) {
    Play(RumbleOf(pattern));
}

void SdlHaptics::Vibrate() {
    Play(plainVibration);
}

void SdlHaptics::Play(const Rumble& rumble) {
    if (SDL_GameController* controller = Controller()) {
        // A new rumble replaces the one still running, and SDL stops it after the given time.
        SDL_GameControllerRumble(controller, rumble.low, rumble.high, rumble.milliseconds);
    }
}

}  // namespace platform
