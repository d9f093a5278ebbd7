/*
 * Drives the lifecycle of scene objects and their components. The activeInHierarchy_ flag is
 * derived: RefreshActive computes it from the object's own flags and its parent's state, and on a
 * change runs the component hooks and carries on into the children. SetActive and DestroyNow each
 * alter one of those inputs and then go through RefreshActive, while onEnableCalled_ records which
 * components owe an OnDisable. Hooks may call back into these methods, which is why flags are set
 * before the hook runs.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"
#include "platform/time/Engine.h"

namespace platform {
namespace {

// The engine's object counter.
class ObjectIds final : public EngineFacility {
public:
    explicit ObjectIds(Engine& /*engine*/) {}
    uint64_t Next() { return ++last_; }

private:
    uint64_t last_ = 0;
};

}  // namespace

GameObject::GameObject(std::string name, Scene& scene)
    : name_(std::move(name)),
      instanceId_(scene.engine().Facility<ObjectIds>().Next()),
      scene_(&scene),
      transform_(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return scene_->engine();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.gameObject_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        added.awakened_ = true;
        added.Awake();
        // Awake may have deactivated the object, disabled the component or destroyed it, so all
        // three are tested again once it returns.
        if (activeInHierarchy_ && added.enabled_ && !added.destroyed_) {
            added.onEnableCalled_ = true;
            added.OnEnable();
            engine().RegisterActive(added);
        }
    }
    return added;
}

bool GameObject::ParentActive() const {
    const Transform* parent = transform_.parent();
    return parent == nullptr || parent->gameObject().activeInHierarchy_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) {
        return;
    }
    activeSelf_ = value;
    RefreshActive();
}

void GameObject::RefreshActive() {
    const bool shouldBeActive = constructed_ && !destroyed_ && activeSelf_ && ParentActive();
    // An unchanged result ends the walk here: a child with activeSelf_ false stays inactive when
    // its parent wakes, and its subtree is not visited.
    if (shouldBeActive == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = shouldBeActive;
    if (shouldBeActive) {
        ActivateComponents();
    } else {
        DeactivateComponents();
    }
    // Hooks may have reparented or toggled objects: walk the children as they are now.
    for (size_t i = 0; i < transform_.children_.size(); ++i) {
        transform_.children_[i]->RefreshActive();
    }
}

void GameObject::ActivateComponents() {
    // Indexing with a fresh size check takes in components that a hook adds, and the loop stops
    // once a hook deactivates the object.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component& component = *components_[i];
        if (component.destroyed_) {
            continue;
        }
        if (!component.awakened_) {
            component.awakened_ = true;
            component.Awake();
        }
        if (activeInHierarchy_ && component.enabled_ && !component.onEnableCalled_) {
            component.onEnableCalled_ = true;
            component.OnEnable();
            engine().RegisterActive(component);
        }
    }
}

void GameObject::DeactivateComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (component.onEnableCalled_) {
            component.onEnableCalled_ = false;
            engine().UnregisterActive(component);
            component.OnDisable();
        }
        component.StopAllRoutines();
    }
}

void GameObject::SetSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& child : transform_.children_) {
        child->SetSceneRecursive(scene);
    }
}

void GameObject::DestroyNow() {
    if (destroyed_) {
        return;
    }
    // Leave the hierarchy active state first so that OnDisable runs before OnDestroy.
    const bool wasActive = activeInHierarchy_;
    // With destroyed_ set, RefreshActive computes false whatever activeSelf_ says, and a nested
    // DestroyNow from a hook returns at once.
    destroyed_ = true;
    if (wasActive) {
        RefreshActive();
    }
    for (auto& child : transform_.children_) {
        child->DestroyNow();
    }
    Engine& owner = engine();
    if (destroyQueued_) {
        owner.ForgetQueued(*this);
    }
    for (auto& component : components_) {
        // OnDestroy is kept for components that have run Awake; the others only get the cleanup
        // below.
        if (component->awakened_ && !component->destroyed_) {
            component->destroyed_ = true;
            component->OnDestroy();
        }
        component->destroyed_ = true;
        component->StopAllRoutines();
        component->CancelInvoke();
        // References sharing this cell read null from here on, even though the component object
        // still exists.
        component->life_->target = nullptr;
        owner.UnregisterActive(*component);
    }
}

}  // namespace platform
