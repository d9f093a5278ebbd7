#pragma once
// What the catalogue's actions share: the engine's tweens, the client's walk and animator
// waits, and a weak transform for locators a routine holds across waits (section models come
// and go while clients still use their spots).
//
// Every routine here takes the client as a Ref: routines started on a spot outlive a client
// that is destroyed on the way, and then end without touching it.

#include <functional>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/tween/LifeLink.h"

class ClientAgent;

namespace platform {
class Animator;
class Component;
class Transform;
class TweenSystem;
}  // namespace platform

namespace ActionSupport {

// A transform that reads as null once its object has been destroyed.
class WeakTransform {
public:
    WeakTransform() = default;
    explicit WeakTransform(platform::Transform* transform);
    platform::Transform* Get() const { return life_ ? transform_ : nullptr; }

private:
    platform::Transform* transform_ = nullptr;
    platform::Ref<platform::LifeLink> life_;
};

// Runs its work once: when asked, or at the latest when the routine holding it ends (also when
// the routine is stopped with its owner), so a claimed place or a borrowed parent is given back.
class OnRoutineExit {
public:
    explicit OnRoutineExit(std::function<void()> work) : work_(std::move(work)) {}
    ~OnRoutineExit() { Run(); }
    OnRoutineExit(const OnRoutineExit&) = delete;
    OnRoutineExit& operator=(const OnRoutineExit&) = delete;
    void Run() {
        if (auto work = std::exchange(work_, nullptr)) {
            work();
        }
    }

private:
    std::function<void()> work_;
};

platform::TweenSystem& Tweens(const platform::Component& any);

// One frame, then the end: the common last step of an action.
platform::Routine OneFrame();

// Until the client is at rest at `target` (NavigationUtil::WaitForCompletePath); ends at once
// for a client without a navigation agent.
platform::Routine WalkAtRest(platform::Ref<ClientAgent> client, glm::vec3 target);
// Until the path to `target` is complete, not waiting for the arrival.
platform::Routine WalkResolved(platform::Ref<ClientAgent> client, glm::vec3 target);

// Cross-fades the client's layer-0 animation to `state` over the global cross-fade duration.
void CrossFade(ClientAgent& client, const std::string& state);
// Weight of the client's "CarryLayer"; nothing without one.
void SetCarryLayerWeight(ClientAgent& client, float weight);
void ClearPath(ClientAgent& client);
void SetNavigationEnabled(ClientAgent& client, bool enabled);

// Until `state` plays on layer 0. Ends at once (the animator has logged why) when the
// animator lacks the state, so a content slip never holds a client for ever.
platform::Routine WaitForStateToStart(platform::Ref<platform::Animator> animator,
                                      std::string state);
// While `state` plays on layer 0.
platform::Routine WaitForStateToStop(platform::Ref<platform::Animator> animator, std::string state);
// Until layer 0 is not in `state`, or is past the end of one cycle of it.
platform::Routine WaitForStateFinished(platform::Ref<platform::Animator> animator,
                                       std::string state);
bool IsStateFinished(const platform::Animator& animator, const std::string& state);

}  // namespace ActionSupport
