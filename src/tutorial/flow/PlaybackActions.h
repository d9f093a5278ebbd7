#pragma once
// Actions that play what the scene has authored: an animator state, a legacy clip, particles,
// a timeline.

#include <string>

#include "tutorial/flow/BaseFlowAction.h"

namespace platform {
class Animation;
class Animator;
class ParticleSystem;
class PlayableDirector;
}  // namespace platform

namespace TesselModules::FlowActions {

// Cross-fades to `stateName` over the global animator cross-fade time.
class DoPlayAnimatorState final : public BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

private:
    platform::Animator* animator_ = nullptr;
    std::string stateName_;
};

// Plays a clip by name; with `waitForComplete`, until it has played and stopped.
class DoPlayLegacyAnimation final : public BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

private:
    platform::Animation* animationComponent_ = nullptr;
    std::string clip_;
    bool waitForComplete_ = false;
};

// After `timeDelay`, plays the particles (with their children when asked).
class DoPlayParticles final : public BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

private:
    platform::ParticleSystem* particles_ = nullptr;
    bool withChildren_ = true;
    float timeDelay_ = 0.0f;
};

// Plays a timeline to its end, then stops it.
class DoPlayTimeline final : public BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

private:
    platform::PlayableDirector* timelinePlayer_ = nullptr;
};

}  // namespace TesselModules::FlowActions
