#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"

namespace platform {
namespace {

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
    for (const auto& [name, value] : {std::pair<const char*, float>{"duration", duration_},
                                      {"startDelay", startDelay_},
                                      {"startLifetime", startLifetime_}}) {
        if (!std::isfinite(value) || value < 0.0f) {
            fields.Fail(name, "must be a number of 0 or more");
        }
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
    activeDelay_ = startDelay_;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        emitting_ = false;
        lingering_ = 0.0;
        elapsed_ = 0.0;
        return;
    }
    if (emitting_) {
        // Stopped during its start delay it has no particles yet.
        lingering_ = elapsed_ >= activeDelay_ ? startLifetime_ : 0.0;
        emitting_ = false;
    }
}

float ParticleSystem::time() const {
    if (!emitting_ || elapsed_ < activeDelay_) {
        return 0.0f;
    }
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
            lingering_ = std::max(0.0, startLifetime_ - (elapsed_ - end));
        }
        return;
    }
    if (lingering_ > 0.0) {
        lingering_ = std::max(0.0, lingering_ - deltaTime);
    }
}

void ParticleSystem::OnEnable() {
    AnimatedComponent::OnEnable();
    if (playOnAwake_) {
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    AnimatedComponent::OnDisable();
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
}

}  // namespace platform
