/*
 * Joins a component to its engine's AnimationSystem on enabling and takes it out on disabling or
 * destruction; a non-null system_ means that it is joined.
 */
#include "platform/anim/AnimatedComponent.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace platform {

// The system holds plain pointers, so a component that is still joined must leave before its
// memory goes.
AnimatedComponent::~AnimatedComponent() {
    if (system_ != nullptr) {
        system_->Remove(*this);
    }
}

void AnimatedComponent::OnEnable() {
    // A second Add would list the component twice and advance it twice a frame.
    if (system_ != nullptr) {
        return;
    }
    if (AnimationSystem* system = AnimationSystem::Of(engine())) {
        system->Add(*this);
        return;
    }
    static bool warned = false;  // once: every animated object would repeat it
    if (!warned) {
        warned = true;
        log::Warning("'{}' is not animated: the engine has no animation system",
                     gameObject().name());
    }
}

void AnimatedComponent::OnDisable() {
    if (system_ != nullptr) {
        system_->Remove(*this);
    }
}

}  // namespace platform
