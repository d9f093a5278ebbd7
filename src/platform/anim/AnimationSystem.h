#pragma once
// Advances the animators, clip players, timelines and particle systems of one engine on scaled
// time, as a frame system of the engine's AfterRoutines step. Nothing is drawn here: the
// components keep their state (states, times, playing) for the rules that read them and for
// the window to draw.
//
// Ownership: the owner of the Engine creates one AnimationSystem beside it and destroys it
// before the engine; the system adds itself to the engine's frame systems. Components enabled
// while no system exists are not advanced (a warning says so).

#include <array>
#include <vector>

#include "platform/time/Engine.h"

namespace platform {

class AnimatedComponent;

class AnimationSystem final : public FrameSystem, public EngineFacility {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    static AnimationSystem* Of(const Engine& engine);

    void Tick(const FrameTime& time) override;
    int componentCount() const;

private:
    friend class AnimatedComponent;
    void Add(AnimatedComponent& component);
    void Remove(AnimatedComponent& component);
    void Compact();

    Engine* engine_;
    // In joining order; leaving leaves a hole until the end of the next tick.
    std::array<std::vector<AnimatedComponent*>, 5> groups_;
    bool hasHoles_ = false;
};

}  // namespace platform
