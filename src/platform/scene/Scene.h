/*
 * Owns the roots of an object tree, and through them every descendant, so destroying a scene
 * destroys all of its objects.
 */
#pragma once
// A loaded scene: an ordered list of root objects.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform {

class Engine;

class Scene {
public:
    Scene(std::string name, int buildIndex, Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return isLoaded_; }
    Engine& engine() const { return *engine_; }

    // A new object at the root of this scene (or under parent), active and ready at once.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }

    // Appends to into without clearing it, root by root in order and depth first within each; with
    // includeInactive false, an inactive object hides its whole subtree.
    template <class T>
    void CollectComponents(bool includeInactive, std::vector<T*>& into) const {
        for (const auto& root : roots_) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            into.insert(into.end(), found.begin(), found.end());
        }
    }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class SceneBuilder;
    friend class Engine;

    // The caller must set constructed_ and call RefreshActive later, or the object never becomes
    // active.
    GameObject& CreateUnconstructed(std::string name, Transform* parent);
    void Adopt(std::unique_ptr<GameObject> object);
    // Returns null unless object is a root here; otherwise the caller owns it, and dropping the
    // result destroys it.
    std::unique_ptr<GameObject> Detach(GameObject& object);

    std::string name_;
    int buildIndex_;
    Engine* engine_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool isLoaded_ = false;
};

}  // namespace platform
