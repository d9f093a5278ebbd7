/*
 * Builds scenes from their JSON descriptions, keeps them in scenes_ and takes them down again. A
 * load runs at once or is queued as a request, which changes nothing until FinishPendingOperations
 * meets it in a later frame. Both ways go through BuildScene, which hands the objects to a
 * SceneBuilder, and through RemoveScene when that fails. scenes_ owns the scenes; activeScene_
 * merely points at one of them, so it has to be cleared or moved before that scene is destroyed.
 */
#include "platform/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/time/Engine.h"

namespace platform {

SceneManager::~SceneManager() {
    // Runs here, while scenes_ and activeScene_ still exist, because RemoveScene works on both.
    UnloadAll();
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    auto found = std::find(buildList_.begin(), buildList_.end(), name);
    // Gives the position of the first match. In a list of Menu and Game, Game gives 1 and an
    // unknown name gives -1.
    return found == buildList_.end() ? -1 : static_cast<int>(found - buildList_.begin());
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene->name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.isLoaded()) {
        return false;
    }
    activeScene_ = &scene;
    return true;
}

// Fills a scene that the caller has already put into scenes_. A ContentError thrown inside the
// block ends as a log entry and false, and the caller then has to remove the scene.
bool SceneManager::BuildScene(Scene& scene) {
    const std::string file = "scenes/" + scene.name() + ".json";
    try {
        const nlohmann::json& description = engine_->content().Json(file);
        const auto objects = description.find("objects");
        if (!description.is_object() || objects == description.end() || !objects->is_array()) {
            throw ContentError(file + ": a scene needs an \"objects\" array");
        }
        SceneBuilder builder(*engine_, scene, file);
        for (const auto& object : *objects) {
            builder.Build(object, nullptr);
        }
        // Set before Finish wakes the objects, so code that runs on waking finds the scene loaded
        // and SetActiveScene accepts it. The catch block takes it back.
        scene.isLoaded_ = true;
        builder.Finish();
        return true;
    } catch (const ContentError& error) {
        scene.isLoaded_ = false;
        log::Error("Scene '{}' could not be loaded: {}", scene.name(), error.what());
        return false;
    }
}

Scene* SceneManager::CreateEmptyScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name, BuildIndexOf(name), *engine_));
    Scene& scene = *scenes_.back();
    scene.isLoaded_ = true;
    if (activeScene_ == nullptr) {
        activeScene_ = &scene;
    }
    return &scene;
}

Scene* SceneManager::LoadScene(const std::string& name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        log::Error("Scene '{}' is not in the build list", name);
        return nullptr;
    }
    scenes_.push_back(std::make_unique<Scene>(name, index, *engine_));
    Scene& scene = *scenes_.back();
    // The scene is in scenes_ before it is built, so GetSceneByName can find it while its objects
    // wake. A failure therefore has to take it out again.
    if (!BuildScene(scene)) {
        RemoveScene(scene);
        return nullptr;
    }
    if (activeScene_ == nullptr) {
        activeScene_ = &scene;
    }
    for (size_t i = 0; i < loadedListeners_.size(); ++i) {
        loadedListeners_[i].second(scene);
    }
    return &scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (BuildIndexOf(name) < 0) {
        log::Error("Scene '{}' couldn't be loaded because it is not in the build list", name);
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    // The frame number holds the request back: one made in frame 10 is passed over by
    // FinishPendingOperations(10) and carried out by a call with 11.
    pending_.push_back({name, true, engine_->time().frameCount, operation});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    if (GetSceneByName(name) == nullptr) {
        log::Error("Scene '{}' couldn't be unloaded because it is not loaded", name);
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    pending_.push_back({name, false, engine_->time().frameCount, operation});
    return operation;
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    loadedListeners_.emplace_back(nextToken_, std::move(listener));
    return nextToken_++;
}

void SceneManager::RemoveSceneLoadedListener(int token) {
    std::erase_if(loadedListeners_, [token](const auto& entry) { return entry.first == token; });
}

void SceneManager::Complete(AsyncOperation& operation) {
    operation.isDone = true;
    // Moving the list out first keeps the loop valid if a callback adds to completed.
    auto callbacks = std::move(operation.completed);
    for (auto& callback : callbacks) {
        callback();
    }
}

void SceneManager::FinishPendingOperations(int64_t frame) {
    std::vector<Pending> due;
    // Requests of this frame stay in front, older ones move to due, and both groups keep their
    // order. They leave pending_ before the first is carried out, so callbacks can queue new
    // requests without disturbing the loop below.
    auto notDue =
        std::stable_partition(pending_.begin(), pending_.end(),
                              [frame](const Pending& p) { return p.requestedFrame >= frame; });
    std::move(notDue, pending_.end(), std::back_inserter(due));
    pending_.erase(notDue, pending_.end());

    for (Pending& request : due) {
        if (request.load) {
            scenes_.push_back(
                std::make_unique<Scene>(request.name, BuildIndexOf(request.name), *engine_));
            Scene& scene = *scenes_.back();
            if (!BuildScene(scene)) {
                RemoveScene(scene);
                request.operation->failed =
                    true;  // stays not done: nothing waits for a broken scene
                continue;
            }
            Complete(*request.operation);
            // Listeners may remove themselves while being called.
            auto listeners = loadedListeners_;
            for (auto& [token, listener] : listeners) {
                listener(scene);
            }
        } else {
            // Looked up again, since the scene may have gone after the request was made. If one
            // scene is asked to unload twice, the second request ends as failed.
            Scene* scene = GetSceneByName(request.name);
            if (scene == nullptr) {
                log::Error("Scene '{}' was already unloaded", request.name);
                request.operation->failed = true;
                continue;
            }
            RemoveScene(*scene);
            Complete(*request.operation);
        }
    }
}

void SceneManager::RemoveScene(Scene& scene) {
    // Objects leave in reverse order of creation, each with its hooks.
    while (!scene.roots_.empty()) {
        // Read afresh from the back in each round, as the hooks may change the list. For the same
        // reason the root is erased by address and not as the last element.
        GameObject* root = scene.roots_.back().get();
        root->DestroyNow();
        std::erase_if(scene.roots_, [root](const auto& object) { return object.get() == root; });
    }
    scene.isLoaded_ = false;
    // Searched for after the hooks have run, because they may have changed scenes_. The scene must
    // be in the list, as the result is dereferenced below.
    auto at = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const auto& s) { return s.get() == &scene; });
    if (activeScene_ == &scene) {
        activeScene_ = nullptr;
    }
    // Holds the scene until the function ends, so its destructor runs when scenes_ and
    // activeScene_ no longer refer to it.
    std::unique_ptr<Scene> removed = std::move(*at);
    scenes_.erase(at);
    if (activeScene_ == nullptr && !scenes_.empty()) {
        activeScene_ = scenes_.front().get();
    }
}

void SceneManager::UnloadAll() {
    while (!scenes_.empty()) {
        RemoveScene(*scenes_.back());
    }
}

}  // namespace platform
