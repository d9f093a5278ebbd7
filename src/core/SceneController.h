/*
 * Gives components one place to ask for scene changes by name, with routines that follow the
 * platform's asynchronous operations. The scene flow components reach it through `Instance()` and
 * must handle null.
 */
#pragma once
// Loads and unloads scenes additively and announces each scene that has loaded.

#include <functional>
#include <memory>
#include <string>

#include "core/ServiceSingleton.h"

namespace platform {
class Scene;
struct AsyncOperation;
}  // namespace platform

namespace Brimvale::Controllers::Project {

class SceneController : public ServiceSingleton<SceneController> {
public:
    void Configure(platform::FieldReader& fields) override;

    void LoadAsyncSceneAdditive(const std::string& sceneName);
    // `completed` is empty by default, and calling an empty `std::function` throws, so it has to
    // be tested before use.
    void UnloadSceneAsync(const std::string& sceneName, std::function<void()> completed = {});
    void UnloadAsyncLastLoadedScene(std::function<void()> completed = {});
    void ReloadGame();

    const std::string& LastLoadedSceneName() const { return lastLoadedSceneName_; }
    const std::string& reloadSceneNameData() const { return reloadSceneNameData_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSceneLoaded(platform::Scene& scene);
    // The by-value parameters give the routine its own share of the operation and its own
    // callback, so neither depends on the caller's variables.
    platform::Routine WaitUntilDone(std::shared_ptr<platform::AsyncOperation> operation,
                                    std::function<void()> completed, bool announceUnload);
    platform::Routine Reload();

    std::string reloadSceneNameData_;
    std::string lastLoadedSceneName_;
    int sceneLoadedToken_ = 0;
};

}  // namespace Brimvale::Controllers::Project
