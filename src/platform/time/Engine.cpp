#include "platform/time/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/content/ContentError.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneBuilder.h"

namespace platform {
namespace {

Engine* currentEngine = nullptr;

// Large frame hitches are not caught up in fixed steps beyond this.
constexpr double kMaximumFixedCatchUp = 1.0 / 3.0;

}  // namespace

std::size_t NextFacilityTypeId() {
    static std::size_t next = 0;
    return next++;
}

Engine::Engine(ComponentRegistry& registry, ContentLibrary& content, std::unique_ptr<Clocks> clocks)
    : registry_(&registry), content_(&content), clocks_(std::move(clocks)), scenes_(*this) {
    currentEngine = this;
}

Engine::~Engine() {
    scenes_.UnloadAll();
    // Facilities go after the scenes (components unregister from them) and in reverse order;
    // one that asks for another while they go finds it only while it still exists.
    tearingDown_ = true;
    facilityCache_.clear();
    while (!facilities_.empty()) {
        facilities_.pop_back();
    }
    if (currentEngine == this) {
        currentEngine = nullptr;
    }
}

Engine* Engine::Current() {
    return currentEngine;
}

void Engine::SetTimeScale(float scale) {
    time_.timeScale = std::max(0.0f, scale);
}

void Engine::Step(double unscaledSeconds) {
    clocks_->OnFrame(unscaledSeconds);
    if (paused_) {
        // A paused app runs no frames; only real time goes on, and what waits for it.
        RunSystems(FramePhase::WhilePaused);
        return;
    }
    // Platform events and input first, so that this frame sees them.
    RunSystems(FramePhase::Input);
    // Time: every later step reads this frame's clock.
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(unscaledSeconds);
    time_.unscaledTime += unscaledSeconds;
    time_.deltaTime = static_cast<float>(unscaledSeconds * time_.timeScale);
    time_.time += unscaledSeconds * time_.timeScale;
    routines_.SetClock(time_.time, time_.frameCount);
    // Scene loads requested in earlier frames complete before anything else runs.
    scenes_.FinishPendingOperations(time_.frameCount);
    // Start comes before the first Update of every newly enabled component.
    RunStarts();
    // Fixed-rate steps for whatever needs a stable rate.
    fixedAccumulator_ = std::min(fixedAccumulator_ + time_.deltaTime, kMaximumFixedCatchUp);
    while (fixedAccumulator_ >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        ForEachActive(Component::kFixedUpdateHook, [](Component& c) { c.FixedUpdate(); });
        time_.inFixedStep = false;
    }
    // Per-frame game logic.
    ForEachActive(Component::kUpdateHook, [](Component& c) { c.Update(); });
    // Routines resume after Update, so they see this frame's state; delayed calls alongside.
    routines_.RunDueInvokes();
    routines_.ResumeFrame();
    // Tweens, animators, timelines, particles and the navigation crowd move what routines set up.
    RunSystems(FramePhase::AfterRoutines);
    // Late updates follow everything that moves (cameras, followers).
    ForEachActive(Component::kLateUpdateHook, [](Component& c) { c.LateUpdate(); });
    // Drawing sees the final state of the frame.
    RunSystems(FramePhase::Render);
    // End-of-frame waits resume after drawing.
    routines_.ResumeEndOfFrame();
    // Destruction last, so no step of this frame meets a half-destroyed object.
    DestroyQueued();
    CompactUpdateList();
}

void Engine::RegisterActive(Component& component) {
    if (!component.started_) {
        if (!component.pendingStart_) {
            component.pendingStart_ = true;
            pendingStarts_.push_back(&component);
        }
        return;
    }
    if (component.updateSlot_ < 0) {
        component.updateSlot_ = static_cast<int>(active_.size());
        active_.push_back(&component);
        activeUnusedHooks_.push_back(component.unusedHooks_);
    }
}

void Engine::UnregisterActive(Component& component) {
    if (component.pendingStart_) {
        component.pendingStart_ = false;
        std::erase(pendingStarts_, &component);
    }
    if (component.updateSlot_ >= 0) {
        active_[static_cast<size_t>(component.updateSlot_)] = nullptr;
        component.updateSlot_ = -1;
        activeHasHoles_ = true;
    }
}

void Engine::RunStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (Component* component : batch) {
            if (!component->pendingStart_) {
                continue;
            }
            component->pendingStart_ = false;
            component->started_ = true;
            component->Start();
            if (component->onEnableCalled_ && !component->destroyed_) {
                RegisterActive(*component);
            }
        }
    }
}

template <class Hook>
void Engine::ForEachActive(unsigned char hookBit, Hook hook) {
    ++walkDepth_;
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        if ((activeUnusedHooks_[i] & hookBit) != 0) {
            continue;
        }
        if (Component* component = active_[i]) {
            hook(*component);
            if (active_[i] == component) {
                activeUnusedHooks_[i] = component->unusedHooks_;
            }
        }
    }
    --walkDepth_;
}

void Engine::CompactUpdateList() {
    if (!activeHasHoles_ || walkDepth_ > 0) {
        return;
    }
    std::erase(active_, nullptr);
    activeUnusedHooks_.resize(active_.size());
    for (size_t i = 0; i < active_.size(); ++i) {
        active_[i]->updateSlot_ = static_cast<int>(i);
        activeUnusedHooks_[i] = active_[i]->unusedHooks_;
    }
    activeHasHoles_ = false;
}

void Engine::AddSystem(FramePhase phase, FrameSystem& system) {
    systems_.emplace_back(phase, &system);
}

void Engine::RemoveSystem(FrameSystem& system) {
    std::erase_if(systems_, [&](const auto& entry) { return entry.second == &system; });
}

void Engine::RunSystems(FramePhase phase) {
    for (size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].first == phase) {
            systems_[i].second->Tick(time_);
        }
    }
}

GameObject* Engine::Instantiate(const std::string& templateName, Transform* parent) {
    Scene* scene = parent != nullptr ? &parent->gameObject().scene() : scenes_.GetActiveScene();
    if (scene == nullptr) {
        log::Error("Cannot instantiate '{}': no scene is loaded", templateName);
        return nullptr;
    }
    try {
        SceneBuilder builder(*this, *scene, "templates/" + templateName + ".json");
        GameObject& root = builder.Build(nlohmann::json{{"template", templateName}}, parent);
        builder.Finish();
        return &root;
    } catch (const ContentError& error) {
        log::Error("Template '{}' could not be instantiated: {}", templateName, error.what());
        return nullptr;
    }
}

void Engine::Destroy(GameObject& object) {
    if (!object.destroyQueued_ && !object.destroyed_) {
        object.destroyQueued_ = true;
        destroyObjects_.push_back(&object);
    }
}

void Engine::Destroy(Component& component) {
    if (!component.destroyed_ && std::find(destroyComponents_.begin(), destroyComponents_.end(),
                                           &component) == destroyComponents_.end()) {
        destroyComponents_.push_back(&component);
    }
}

void Engine::ForgetQueued(GameObject& object) {
    std::replace(destroyObjects_.begin(), destroyObjects_.end(), &object,
                 static_cast<GameObject*>(nullptr));
    for (auto& component : object.components_) {
        std::replace(destroyComponents_.begin(), destroyComponents_.end(), component.get(),
                     static_cast<Component*>(nullptr));
    }
}

void Engine::DestroyImmediate(GameObject& object) {
    object.DestroyNow();
    Transform* parent = object.transform().parent();
    auto& siblings = parent != nullptr ? parent->children_ : object.scene().roots_;
    const auto at = std::find_if(siblings.begin(), siblings.end(),
                                 [&](const auto& sibling) { return sibling.get() == &object; });
    if (at == siblings.end()) {
        return;
    }
    // Taken out of the tree before it is deleted: the destructors of its components may still
    // look objects up, and must find the tree whole.
    std::unique_ptr<GameObject> owned = std::move(*at);
    siblings.erase(at);
}

void Engine::DestroyQueued() {
    // OnDestroy hooks may queue more; they are handled in the same pass.
    for (size_t i = 0; i < destroyComponents_.size(); ++i) {
        Component* component = destroyComponents_[i];
        if (component == nullptr || component->destroyed_) {
            continue;
        }
        GameObject& owner = component->gameObject();
        if (component->onEnableCalled_) {
            component->onEnableCalled_ = false;
            UnregisterActive(*component);
            component->OnDisable();
        }
        if (component->awakened_) {
            component->destroyed_ = true;
            component->OnDestroy();
        }
        component->destroyed_ = true;
        destroyComponents_[i] = nullptr;
        std::erase_if(owner.components_, [&](const auto& c) { return c.get() == component; });
    }
    destroyComponents_.clear();
    for (size_t i = 0; i < destroyObjects_.size(); ++i) {
        if (GameObject* object = destroyObjects_[i]) {
            destroyObjects_[i] = nullptr;
            object->destroyQueued_ = false;
            DestroyImmediate(*object);
        }
    }
    destroyObjects_.clear();
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused_ == paused) {
        return;
    }
    paused_ = paused;
    ForEachActive(0, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::Quit() {
    if (quitRequested_) {
        return;
    }
    ForEachActive(0, [](Component& c) { c.OnApplicationQuit(); });
    quitRequested_ = true;
}

}  // namespace platform
