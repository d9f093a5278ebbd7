/*
 * Holds the movement settings of one agent and hands the actual walking to the NavigationSystem.
 * Awake looks the system up; before that, and after Detach, system_ is null and the calls give
 * neutral answers or do nothing but store values. OnEnable and OnDisable add the agent to the
 * system and take it out.
 */
#include "platform/nav/NavMeshAgent.h"

#include <cmath>

#include "platform/nav/NavigationSystem.h"
#include "platform/scene/FieldReader.h"

namespace platform {
namespace {

bool NotNegative(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

}  // namespace

NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent() {
    Detach();
}

// Stored first, then pushed: ApplyParameters receives only the agent, so the member must already
// hold the new value.
void NavMeshAgent::SetSpeed(float value) {
    speed_ = value;
    ParametersChanged();
}

// Only stored, as are the stopping distance and auto braking; no ApplyParameters call follows.
void NavMeshAgent::SetAngularSpeed(float value) {
    angularSpeed_ = value;
}

void NavMeshAgent::SetAcceleration(float value) {
    acceleration_ = value;
    ParametersChanged();
}

void NavMeshAgent::SetStoppingDistance(float value) {
    stoppingDistance_ = value;
}

void NavMeshAgent::SetRadius(float value) {
    radius_ = value;
    ParametersChanged();
}

void NavMeshAgent::SetHeight(float value) {
    height_ = value;
    ParametersChanged();
}

void NavMeshAgent::SetBaseOffset(float value) {
    baseOffset_ = value;
    ParametersChanged();
}

void NavMeshAgent::SetAutoBraking(bool value) {
    autoBraking_ = value;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    return system_ != nullptr && system_->SetDestination(*this, target);
}

bool NavMeshAgent::pathPending() const {
    return system_ != nullptr && system_->PathPending(*this);
}

bool NavMeshAgent::hasPath() const {
    return system_ != nullptr && system_->HasPath(*this);
}

float NavMeshAgent::remainingDistance() const {
    return system_ != nullptr ? system_->RemainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::remainingDistanceExceeds(float distance) const {
    // Without a system the remaining distance counts as 0, matching remainingDistance(): a
    // distance of -1 gives true, 0 gives false.
    return system_ != nullptr ? system_->RemainingDistanceExceeds(*this, distance)
                              : 0.0f > distance;
}

bool NavMeshAgent::Warp(const glm::vec3& target) {
    return system_ != nullptr && system_->Warp(*this, target);
}

void NavMeshAgent::ResetPath() {
    if (system_ != nullptr) {
        system_->ResetPath(*this);
    }
}

// Writes straight into the members, bypassing the setters, so ParametersChanged does not run here.
void NavMeshAgent::Configure(FieldReader& fields) {
    struct Number {
        const char* name;
        float* value;
        bool positive;
    };
    const Number numbers[] = {
        {"speed", &speed_, false},
        {"angularSpeed", &angularSpeed_, false},
        {"acceleration", &acceleration_, false},
        {"stoppingDistance", &stoppingDistance_, false},
        {"radius", &radius_, true},
        {"height", &height_, true},
    };
    for (const Number& number : numbers) {
        fields.Field(number.name, *number.value);
        // Radius and height must be above 0, while the others may be 0: a speed of 0 passes, a
        // radius of 0 fails. NaN and infinity fail for all six.
        if (!NotNegative(*number.value) || (number.positive && *number.value <= 0.0f)) {
            fields.Fail(number.name, number.positive ? "must be a finite number above 0"
                                                     : "must be a finite number not below 0");
        }
    }
    fields.Field("baseOffset", baseOffset_);
    if (!std::isfinite(baseOffset_)) {
        fields.Fail("baseOffset", "must be a finite number");
    }
    fields.Field("autoBraking", autoBraking_);
}

void NavMeshAgent::Awake() {
    system_ = &NavigationSystem::Of(engine());
}

void NavMeshAgent::OnEnable() {
    if (system_ != nullptr) {
        system_->Enable(*this);
    }
}

void NavMeshAgent::OnDisable() {
    if (system_ != nullptr) {
        system_->Disable(*this);
    }
}

void NavMeshAgent::OnDestroy() {
    Detach();
}

void NavMeshAgent::ParametersChanged() {
    if (system_ != nullptr) {
        system_->ApplyParameters(*this);
    }
}

// Runs from both OnDestroy and the destructor; clearing system_ makes the second call a no-op.
// Disable can reach an agent that OnDisable has already disabled, so it has to accept that.
void NavMeshAgent::Detach() {
    if (system_ == nullptr) {
        return;
    }
    system_->Disable(*this);
    system_ = nullptr;
}

}  // namespace platform
