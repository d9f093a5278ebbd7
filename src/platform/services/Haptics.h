#pragma once
// Vibration of the device the player holds: patterns where the hardware has them, a plain
// vibration otherwise. The headless game and a desktop without a game controller have nothing
// to rumble (HeadlessHaptics); the desktop's controller rumble lives in platform/desktop.

#include <optional>
#include <string_view>

namespace platform {

enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

// "LightImpact" and so on.
std::string_view HapticPatternName(HapticPattern pattern);
std::optional<HapticPattern> HapticPatternFromName(std::string_view name);

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual bool SupportsHapticPatterns() const = 0;
    virtual void PlayPattern(HapticPattern pattern) = 0;
    virtual void Vibrate() = 0;
};

// Nothing to rumble: every request is accepted and does nothing.
class HeadlessHaptics final : public Haptics {
public:
    bool SupportsHapticPatterns() const override { return false; }
    void PlayPattern(HapticPattern) override {}
    void Vibrate() override {}
};

}  // namespace platform
