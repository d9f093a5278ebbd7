/*
 * Keeps joined components in one list per group and advances the groups in order once a frame.
 * Each component stores its own position in the list, so leaving needs no search. Because
 * components may join or leave while others are being advanced, leaving just empties the slot, and
 * the lists are closed up after the walk.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <utility>

#include "platform/anim/AnimatedComponent.h"

namespace platform {
namespace {

}  // namespace

AnimationSystem::AnimationSystem(Engine& engine) : engine_(&engine) {
    engine.AddSystem(FramePhase::AfterRoutines, *this);
}

AnimationSystem::~AnimationSystem() {
    // Components may outlive the system. Clearing their link keeps their own OnDisable and
    // destructor from calling into it afterwards.
    for (auto& group : groups_) {
        for (AnimatedComponent* component : group) {
            if (component != nullptr) {
                component->system_ = nullptr;
                component->slot_ = -1;
            }
        }
    }
    engine_->RemoveSystem(*this);
}

AnimationSystem* AnimationSystem::Of(const Engine& engine) { return engine.FindFacility<AnimationSystem>(); }

void AnimationSystem::Add(AnimatedComponent& component) {
    auto& group = groups_[static_cast<size_t>(component.group_)];
    component.system_ = this;
    component.slot_ = static_cast<int>(group.size());
    group.push_back(&component);
}

void AnimationSystem::Remove(AnimatedComponent& component) {
    auto& group = groups_[static_cast<size_t>(component.group_)];
    if (component.slot_ >= 0 && static_cast<size_t>(component.slot_) < group.size() &&
        group[static_cast<size_t>(component.slot_)] == &component) {
        // Erasing here would shift the later components during a walk, and the next one would miss
        // its frame.
        group[static_cast<size_t>(component.slot_)] = nullptr;
        hasHoles_ = true;
    }
    component.system_ = nullptr;
    component.slot_ = -1;
}

// Positions are renumbered after closing up: [A, hole, C] becomes [A, C], and the slot of C goes
// from 2 to 1.
void AnimationSystem::Compact() {
    if (!hasHoles_) {
        return;
    }
    for (auto& group : groups_) {
        std::erase(group, nullptr);
        for (size_t i = 0; i < group.size(); ++i) {
            group[i]->slot_ = static_cast<int>(i);
        }
    }
    hasHoles_ = false;
}

void AnimationSystem::Tick(const FrameTime& time) {
    for (auto& group : groups_) {
        // Components that join during the walk start next frame.
        const size_t count = group.size();
        // Walked by index, since a join can move the vector's storage. The count is taken as each
        // group's turn comes, so joining a later group still gets this frame.
        for (size_t i = 0; i < count; ++i) {
            if (AnimatedComponent* component = group[i]) {
                component->Advance(time.deltaTime);
            }
        }
    }
    Compact();
}

int AnimationSystem::componentCount() const {
    int count = 0;
    for (const auto& group : groups_) {
        count += static_cast<int>(
            std::count_if(group.begin(), group.end(), [](const auto* c) { return c != nullptr; }));
    }
    return count;
}

}  // namespace platform
