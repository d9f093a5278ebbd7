#pragma once
// A named node of a scene with a transform and an ordered list of components.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace platform {

class Scene;

class GameObject {
public:
    GameObject(std::string name, Scene& scene);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    // Unique within the engine and never reused: 1 for its first object, then counting up in
    // creation order, so a seeded run names the same object with the same id.
    uint64_t instanceId() const { return instanceId_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get());
                typed != nullptr && !component->destroyed_) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get());
                typed != nullptr && !component->destroyed_) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // Depth first, this object first, in hierarchy order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        Visit(includeInactive, [&](const GameObject& object) {
            auto more = object.GetComponents<T>();
            found.insert(found.end(), more.begin(), more.end());
            return true;
        });
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* result = nullptr;
        Visit(includeInactive, [&](const GameObject& object) {
            result = object.GetComponent<T>();
            return result == nullptr;
        });
        return result;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* at = &transform_; at != nullptr; at = at->parent()) {
            if (T* found = at->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // Calls visit(object) depth first in hierarchy order until it returns false. Inactive
    // objects (and their subtrees) are skipped unless includeInactive.
    template <class Visitor>
    bool Visit(bool includeInactive, Visitor&& visit) const {
        if (!includeInactive && !activeInHierarchy_) {
            return true;
        }
        if (!visit(*this)) {
            return false;
        }
        for (const auto& child : transform_.children_) {
            if (!child->Visit(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class Engine;
    friend class SceneBuilder;
    friend class SceneManager;

    // Recomputes activeInHierarchy from the parent chain and runs the lifecycle hooks.
    void RefreshActive();
    bool ParentActive() const;
    void ActivateComponents();
    void DeactivateComponents();
    void SetSceneRecursive(Scene& scene);
    void DestroyNow();

    std::string name_;
    uint64_t instanceId_;
    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool constructed_ = true;  // false while a loader is still building the hierarchy
    bool destroyed_ = false;
    bool destroyQueued_ = false;
};

}  // namespace platform
