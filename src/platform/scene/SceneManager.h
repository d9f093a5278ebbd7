#pragma once
// Additive, asynchronous scene loading: a request completes on a later frame, when the engine
// finishes pending loads and unloads at the start of the frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace platform {

class Engine;

// Progress of one load or unload request.
struct AsyncOperation {
    bool isDone = false;
    bool failed = false;
    std::vector<std::function<void()>> completed;  // called once, when done
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(&engine) {}
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The ordered scene names of the build (content/build.json).
    void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    int BuildIndexOf(std::string_view name) const;

    // A new, empty, loaded scene that exists in no file (tools and tests build into it).
    Scene* CreateEmptyScene(const std::string& name);
    // Loads synchronously and replaces nothing; used for the first scene of the game.
    Scene* LoadScene(const std::string& name);
    // Requests; nullptr (and an error in the log) when the scene is not in the build.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetActiveScene() const { return activeScene_; }
    bool SetActiveScene(Scene& scene);
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }

    // Called with every scene that finished loading, after its objects woke and before
    // their Start.
    int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    void RemoveSceneLoadedListener(int token);

    // Engine frame step: completes requests made in earlier frames.
    void FinishPendingOperations(int64_t frame);
    // Destroys every scene (engine shutdown).
    void UnloadAll();

private:
    struct Pending {
        std::string name;
        bool load;
        int64_t requestedFrame;
        std::shared_ptr<AsyncOperation> operation;
    };

    bool BuildScene(Scene& scene);
    void Complete(AsyncOperation& operation);
    void RemoveScene(Scene& scene);

    Engine* engine_;
    std::vector<std::string> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<Pending> pending_;
    Scene* activeScene_ = nullptr;
    std::vector<std::pair<int, std::function<void(Scene&)>>> loadedListeners_;
    int nextToken_ = 1;
};

}  // namespace platform
