#pragma once
// A particle effect, kept as state: it emits for its duration after its start delay (or for
// ever when looping), and its particles outlive the emission by their lifetime. The window
// draws the particles; IsPlaying reads the same with or without one.
//
// Content ("ParticleSystem" component): "duration" (5 s), "loop" (true), "startDelay" (0 s),
// "startLifetime" (0 s: particles vanish when emission ends), "playOnAwake" (true).
// The children of a system are the particle systems below it in its object's hierarchy.
//
// How the particles look (only the window draws them): "rate" (per second), "burst" (how many
// at the start of each cycle), "speed" (units per second), "spread" (0: straight up, 1: every
// direction), "gravity" (units per second squared, downwards), "radius" (of the emitting ball),
// "size" and "endSize" (units), "color" and "endColor" ("#RRGGBBAA"), "additive" (true: they
// add light; false: they cover what is behind them).

#include <glm/vec4.hpp>

#include "platform/anim/AnimatedComponent.h"

namespace platform {

struct ParticleLook {
    float rate = 0.0f;
    int burst = 0;
    float speed = 1.0f;
    float spread = 0.3f;
    float gravity = 0.0f;
    float radius = 0.1f;
    float size = 0.25f;
    float endSize = 0.1f;
    glm::vec4 color{1.0f, 0.85f, 0.4f, 1.0f};
    glm::vec4 endColor{1.0f, 0.5f, 0.2f, 0.0f};
    bool additive = true;
    bool Emits() const { return rate > 0.0f || burst > 0; }
};

// Where a system's emission stands, for drawing its particles without keeping them: particles
// are born at fixed times after the emission began and each one's path follows from its number.
struct ParticleEmission {
    double age = 0;         // seconds since emission began (start delay over), lingering included
    double emittedFor = 0;  // seconds it emitted (= age while it still emits)
    float lifetime = 0;
};

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public AnimatedComponent {
public:
    ParticleSystem();

    void Configure(FieldReader& fields) override;

    float duration() const { return duration_; }
    void SetDuration(float seconds);
    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    float startDelay() const { return startDelay_; }
    void SetStartDelay(float seconds);
    float startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    // Starts emitting after the start delay; a system already emitting goes on. Systems on
    // inactive objects do not play.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes the live particles; emission goes on.
    void Clear(bool withChildren = true);

    // Emitting (start delay included) or with particles still alive.
    bool IsPlaying() const { return emitting_ || lingering_ > 0.0; }
    bool IsEmitting() const { return emitting_; }
    // Seconds of emission in the current cycle, 0 during the start delay.
    float time() const;
    // The share of its particles the effect emits: fewer under the engine's reduced motion.
    // The window draws that many.
    float emissionScale() const;
    static constexpr float reducedMotionEmission = 0.3f;

    const ParticleLook& look() const { return look_; }
    void SetLook(const ParticleLook& look) { look_ = look; }
    // Nothing to draw while it is neither emitting nor lingering, or in its start delay.
    bool HasVisibleParticles() const;
    ParticleEmission Emission() const;

    void Advance(float deltaTime) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Action>
    void ForSystems(bool withChildren, Action action);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);

    float duration_ = 5.0f;
    float startDelay_ = 0.0f;
    float startLifetime_ = 0.0f;
    bool loop_ = true;
    bool playOnAwake_ = true;
    bool emitting_ = false;
    double elapsed_ = 0.0;      // since Play, start delay included
    double activeDelay_ = 0.0;  // the start delay when it was played
    double lingering_ = 0.0;    // life left to the particles after emission
    double emittedFor_ = 0.0;   // seconds of emission when it stopped
    ParticleLook look_;
};

}  // namespace platform
