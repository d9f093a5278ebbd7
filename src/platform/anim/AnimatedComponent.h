#pragma once
// Base of the components the engine's AnimationSystem advances once a frame: animators, clip
// players, timelines and particle systems. They join the system while enabled on an active
// object and leave it when disabled or destroyed.

#include "platform/scene/Component.h"

namespace platform {

class AnimationSystem;

class AnimatedComponent : public Component {
public:
    ~AnimatedComponent() override;

    // One frame of `deltaTime` scaled seconds.
    virtual void Advance(float deltaTime) = 0;

protected:
    // Timelines run first, so that what their signals start moves in the same frame.
    // Poses last: they read what the animators decided this frame.
    enum class Group { Timelines, Animators, Clips, Particles, Poses };
    explicit AnimatedComponent(Group group) : group_(group) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    AnimationSystem* system_ = nullptr;
    Group group_;
    int slot_ = -1;
};

}  // namespace platform
