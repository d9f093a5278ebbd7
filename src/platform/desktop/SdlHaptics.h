#pragma once
// Haptics on the desktop: rumble on the first connected game controller that can rumble, and
// nothing when none is connected. Controllers plugged in later are found at the next request.
// The desktop app installs it in PlatformServices::haptics in place of the headless one.

#include "platform/services/Haptics.h"

struct _SDL_GameController;

namespace platform {

class SdlHaptics final : public Haptics {
public:
    // Motor strengths (0..65535) and length of one rumble.
    struct Rumble {
        unsigned short low;
        unsigned short high;
        unsigned int milliseconds;
    };
    static Rumble RumbleOf(HapticPattern pattern);
    static constexpr Rumble plainVibration{0x8000, 0x8000, 200};

    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    // A controller that can rumble is connected.
    bool SupportsHapticPatterns() const override;
    void PlayPattern(HapticPattern pattern) override;
    void Vibrate() override;

private:
    _SDL_GameController* Controller() const;
    void Play(const Rumble& rumble);

    bool initialised_ = false;
    mutable _SDL_GameController* controller_ = nullptr;
};

}  // namespace platform
