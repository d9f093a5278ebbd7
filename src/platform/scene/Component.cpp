/*
 * Implements what components share: enabling and disabling, and ownership of routines and delayed
 * calls. The scheduler belongs to the engine, which is reached through the GameObject and its
 * scene, so those calls need an attached component. A component keeps handles to the routines it
 * starts in order to end them with itself, while delayed calls are found by the owner pointer.
 */
#include "platform/scene/Component.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Engine.h"

namespace platform {

Component::Component() : life_(std::make_shared<LifeCell>()) {
    life_->target = this;
}

Component::~Component() {
    // The cell is shared with every Ref made from this component and can outlive it; clearing the
    // target is how they learn that it is gone.
    life_->target = nullptr;
    if (gameObject_ != nullptr) {
        // Delayed calls capture this component's address, so they must be cancelled before it
        // goes. The object, its scene and the engine must still be alive here.
        StopAllRoutines();
        CancelInvoke();
    }
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

Engine& Component::engine() const {
    return gameObject_->scene().engine();
}

void Component::Configure(FieldReader& /*fields*/) {}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    enabled_ = value;
    // On an inactive object only the flag changes, and no hook runs here.
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || destroyed_) {
        return;
    }
    if (value && awakened_ && !onEnableCalled_) {
        onEnableCalled_ = true;
        OnEnable();
        engine().RegisterActive(*this);
    } else if (!value && onEnableCalled_) {
        onEnableCalled_ = false;
        engine().UnregisterActive(*this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || destroyed_) {
        log::Error("Routine couldn't be started because the object '{}' is inactive",
                   gameObject_ != nullptr ? gameObject_->name() : std::string("?"));
        return {};
    }
    RoutineScheduler& scheduler = engine().routines();
    // Drops handles of ended routines so that the list does not grow with each start. With 16
    // handles of which 10 have ended, 6 stay and the new one makes 7.
    if (routines_.size() >= 16) {
        std::erase_if(routines_, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    }
    // The handle is known before the first step, so a first step that deactivates its own
    // owner also ends this routine.
    const RoutineHandle handle = scheduler.Create(std::move(routine), this);
    routines_.push_back(handle);
    scheduler.RunFirstStep(handle);
    return handle;
}

void Component::StopRoutine(RoutineHandle handle) {
    handle.Stop();
}

bool Component::HasRunningRoutines() const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [](const RoutineHandle& handle) { return handle.IsRunning(); });
}

void Component::StopAllRoutines() {
    // Moved to a local list because stopping can destroy coroutine frames, whose destructors may
    // call back and change routines_ during the loop.
    std::vector<RoutineHandle> owned = std::move(routines_);
    routines_.clear();
    for (const RoutineHandle& handle : owned) {
        handle.Stop();
    }
}

void Component::InvokeImpl(std::string key, float seconds, std::function<void()> call) {
    engine().routines().Invoke(this, std::move(key), seconds, std::move(call));
}

bool Component::IsInvokingImpl(const std::string& key) const {
    return engine().routines().IsInvoking(this, &key);
}

bool Component::IsInvoking() const {
    return engine().routines().IsInvoking(this, nullptr);
}

void Component::CancelInvokeImpl(const std::string& key) {
    engine().routines().CancelInvoke(this, &key);
}

void Component::CancelInvoke() {
    // A null key matches every delayed call of this owner.
    engine().routines().CancelInvoke(this, nullptr);
}

}  // namespace platform
