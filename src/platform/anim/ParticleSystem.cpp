/*
 * Tracks the timing of an effect with a few clocks and stores no particles. PlaySelf starts a run,
 * Advance counts it through delay and emission, and when emission ends, by itself or through
 * StopSelf, the remaining particle life is counted down in lingering_. Emission turns those clocks
 * into the age a renderer needs. Enabling registers the system with the RenderWorld; disabling
 * removes it and resets the run.
 */
#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderWorld.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"

namespace platform {
namespace {

// NaN and infinity become 0, as negative values do, so a setter called at run time corrects a bad
// number where Configure reports it.
float NonNegative(float value) {
    return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
}

}  // namespace

ParticleSystem::ParticleSystem() : AnimatedComponent(Group::Particles) {}

float ParticleSystem::emissionScale() const {
    return engine().reducedMotion() ? reducedMotionEmission : 1.0f;
}

void ParticleSystem::Configure(FieldReader& fields) {
    fields.Field("duration", duration_);
    fields.Field("loop", loop_);
    fields.Field("startDelay", startDelay_);
    fields.Field("startLifetime", startLifetime_);
    fields.Field("playOnAwake", playOnAwake_);
    fields.Field("rate", look_.rate);
    fields.Field("burst", look_.burst);
    fields.Field("speed", look_.speed);
    fields.Field("spread", look_.spread);
    fields.Field("gravity", look_.gravity);
    fields.Field("radius", look_.radius);
    fields.Field("size", look_.size);
    fields.Field("endSize", look_.endSize);
    fields.Color("color", look_.color);
    fields.Color("endColor", look_.endColor);
    fields.Field("additive", look_.additive);
    for (const auto& [name, value] : {std::pair<const char*, float>{"duration", duration_},
                                      {"startDelay", startDelay_},
                                      {"startLifetime", startLifetime_},
                                      {"rate", look_.rate},
                                      {"speed", look_.speed},
                                      {"radius", look_.radius},
                                      {"size", look_.size},
                                      {"endSize", look_.endSize}}) {
        if (!std::isfinite(value) || value < 0.0f) {
            fields.Fail(name, "must be a number of 0 or more");
        }
    }
    if (look_.burst < 0 || look_.burst > 1000) {
        fields.Fail("burst", "must be between 0 and 1000");
    }
    if (!std::isfinite(look_.spread) || look_.spread < 0.0f || look_.spread > 1.0f) {
        fields.Fail("spread", "must be between 0 and 1");
    }
    if (!std::isfinite(look_.gravity)) {
        fields.Fail("gravity", "must be a finite number");
    }
}

void ParticleSystem::SetDuration(float seconds) {
    duration_ = NonNegative(seconds);
}

void ParticleSystem::SetStartDelay(float seconds) {
    startDelay_ = NonNegative(seconds);
}

void ParticleSystem::SetStartLifetime(float seconds) {
    startLifetime_ = NonNegative(seconds);
}

template <class Action>
void ParticleSystem::ForSystems(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>()) {
        action(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    ForSystems(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    if (!withChildren) {
        StopSelf(behavior);
        return;
    }
    ForSystems(true, [behavior](ParticleSystem& system) { system.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    if (!withChildren) {
        lingering_ = 0.0;
        return;
    }
    ForSystems(true, [](ParticleSystem& system) { system.lingering_ = 0.0; });
}

void ParticleSystem::PlaySelf() {
    if (emitting_ || !isActiveAndEnabled()) {
        return;
    }
    emitting_ = true;
    elapsed_ = 0.0;
    emittedFor_ = 0.0;
    // Copied so that SetStartDelay during a run changes the next run only; the current one keeps
    // the delay it began with.
    activeDelay_ = startDelay_;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        emitting_ = false;
        lingering_ = 0.0;
        elapsed_ = 0.0;
        emittedFor_ = 0.0;
        return;
    }
    // A system that has already stopped emitting is left alone, so a second Stop does not give its
    // last particles a fresh lifetime.
    if (emitting_) {
        // Stopped during its start delay it has no particles yet.
        lingering_ = elapsed_ >= activeDelay_ ? startLifetime_ : 0.0;
        // With a delay of 1 s and a stop at 3 s elapsed, it emitted for 2 s.
        emittedFor_ = std::max(0.0, elapsed_ - activeDelay_);
        emitting_ = false;
    }
}

float ParticleSystem::time() const {
    if (!emitting_ || elapsed_ < activeDelay_) {
        return 0.0f;
    }
    // The delay does not count: looping with a delay of 1 s and a duration of 5 s, 13 s elapsed is
    // 12 s of emission, so 2 s into the cycle. Without looping the value stops at the duration; a
    // zero duration gives 0 and never reaches fmod.
    const double emitted = elapsed_ - activeDelay_;
    return static_cast<float>(loop_ && duration_ > 0.0f ? std::fmod(emitted, duration_)
                                                        : std::min<double>(emitted, duration_));
}

void ParticleSystem::Advance(float deltaTime) {
    if (emitting_) {
        elapsed_ += deltaTime;
        const double end = activeDelay_ + duration_;
        if (!loop_ && elapsed_ >= end) {
            emitting_ = false;
            // The step's overshoot is taken off the lingering life, so the result does not depend
            // on frame length: with no delay, a duration of 5 s and a lifetime of 2 s, a step that
            // lands on 5.5 s leaves 1.5 s.
            lingering_ = std::max(0.0, startLifetime_ - (elapsed_ - end));
            emittedFor_ = duration_;
        }
        return;
    }
    if (lingering_ > 0.0) {
        lingering_ = std::max(0.0, lingering_ - deltaTime);
    }
}

bool ParticleSystem::HasVisibleParticles() const {
    return (emitting_ && elapsed_ >= activeDelay_) || lingering_ > 0.0;
}

ParticleEmission ParticleSystem::Emission() const {
    ParticleEmission emission;
    emission.lifetime = startLifetime_;
    if (emitting_) {
        emission.age = std::max(0.0, elapsed_ - activeDelay_);
        emission.emittedFor = emission.age;
    } else {
        emission.emittedFor = emittedFor_;
        // Age carries on from the end of emission by the part of the lifetime already used: 5 s
        // emitted, a lifetime of 2 s and 1.5 s lingering give 5.5 s. emittedFor stays at 5 s,
        // which tells the renderer that no particles were born after that.
        emission.age = emittedFor_ + std::max(0.0, startLifetime_ - lingering_);
    }
    return emission;
}

void ParticleSystem::OnEnable() {
    AnimatedComponent::OnEnable();
    // A look that emits nothing is not registered for drawing, but its clocks still run, so
    // IsPlaying and time() work for it too.
    if (look_.Emits()) {
        engine().Facility<RenderWorld>().AddParticleSystem(*this);
    }
    if (playOnAwake_) {
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    AnimatedComponent::OnDisable();
    if (RenderWorld* world = engine().FindFacility<RenderWorld>()) {
        world->RemoveParticleSystem(*this);
    }
    // The reset is needed for the next enabling: with emitting_ still true, PlaySelf would return
    // early and playOnAwake would not start a new run from 0.
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
}

}  // namespace platform
