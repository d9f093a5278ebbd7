/*
 * Owns root objects and creates new ones, either ready at once or held back with constructed_
 * false until a builder releases them.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

namespace platform {

Scene::Scene(std::string name, int buildIndex, Engine& engine)
    : name_(std::move(name)), buildIndex_(buildIndex), engine_(&engine) {}

Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    GameObject& object = CreateUnconstructed(std::move(name), parent);
    object.constructed_ = true;
    // Under an inactive parent the object stays inactive and no hook runs.
    object.RefreshActive();
    return object;
}

GameObject& Scene::CreateUnconstructed(std::string name, Transform* parent) {
    // A child joins its parent's scene, which may differ from the scene this was called on.
    auto object = std::make_unique<GameObject>(std::move(name),
                                               parent ? parent->gameObject().scene() : *this);
    object->constructed_ = false;
    GameObject& created = *object;
    if (parent != nullptr) {
        created.transform_.parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return created;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->SetSceneRecursive(*this);
    roots_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
    auto at = std::find_if(roots_.begin(), roots_.end(),
                           [&](const auto& root) { return root.get() == &object; });
    if (at == roots_.end()) {
        return nullptr;
    }
    // Ownership moves out before the erase, which would otherwise destroy the object; its scene
    // pointer stays unchanged until Adopt rewrites it.
    std::unique_ptr<GameObject> detached = std::move(*at);
    roots_.erase(at);
    return detached;
}

}  // namespace platform
