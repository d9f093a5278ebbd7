#include "core/SceneController.h"

#include "core/EventsController.h"
#include "core/SaveController.h"
#include "core/SceneControllerEvent.h"
#include "platform/log/Log.h"
#include "platform/scene/FieldReader.h"

namespace Brimvale::Controllers::Project {

void SceneController::Configure(platform::FieldReader& fields) {
    fields.Field("reloadSceneNameData", reloadSceneNameData_);
}

void SceneController::OnEnable() {
    sceneLoadedToken_ = engine().scenes().AddSceneLoadedListener(
        [this](platform::Scene& scene) { OnSceneLoaded(scene); });
}

void SceneController::OnDisable() {
    engine().scenes().RemoveSceneLoadedListener(sceneLoadedToken_);
}

void SceneController::OnSceneLoaded(platform::Scene& scene) {
    engine().scenes().SetActiveScene(scene);
    EventsController::TriggerEvent(SceneControllerEvent::SceneLoadedAsync, scene.name());
}

void SceneController::LoadAsyncSceneAdditive(const std::string& sceneName) {
    lastLoadedSceneName_ = sceneName;
    if (auto operation = engine().scenes().LoadSceneAsync(sceneName)) {
        StartRoutine(WaitUntilDone(std::move(operation), {}, false));
    }
}

void SceneController::UnloadSceneAsync(const std::string& sceneName,
                                       std::function<void()> completed) {
    if (auto operation = engine().scenes().UnloadSceneAsync(sceneName)) {
        StartRoutine(WaitUntilDone(std::move(operation), std::move(completed), true));
    }
}

void SceneController::UnloadAsyncLastLoadedScene(std::function<void()> completed) {
    UnloadSceneAsync(lastLoadedSceneName_, std::move(completed));
}

platform::Routine SceneController::WaitUntilDone(
    std::shared_ptr<platform::AsyncOperation> operation, std::function<void()> completed,
    bool announceUnload) {
    while (!operation->isDone) {
        co_await platform::NextFrame();
    }
    if (completed) {
        completed();
    }
    if (announceUnload) {
        EventsController::TriggerEvent(SceneControllerEvent::SceneUnloadedAsync);
    }
}

void SceneController::ReloadGame() {
    // From the first torn-down scene until the level has loaded again, a save would write a
    // half-built game: the wallet of a set-up scene that has not restored yet.
    if (SaveController* save = SaveController::Instance()) {
        save->SetCanSave(false);
    }
    StartRoutine(Reload());
}

platform::Routine SceneController::Reload() {
    platform::SceneManager& scenes = engine().scenes();
    // Scene requests made so far complete first. A reload before the level has loaded then
    // finds the reload scene still there: a second copy would run the loading sequence twice.
    co_await platform::NextFrame();
    if (scenes.GetSceneByName(reloadSceneNameData_) == nullptr) {
        auto load = scenes.LoadSceneAsync(reloadSceneNameData_);
        if (!load) {
            co_return;
        }
        while (!load->isDone) {
            co_await platform::NextFrame();
        }
    }
    // The first scene of the build holds the controllers that live for the whole run; every
    // other scene is torn down and built again from the reload scene.
    std::vector<std::string> doomed;
    for (const auto& scene : scenes.loadedScenes()) {
        if (scene->name() != reloadSceneNameData_ && scene->buildIndex() != 0) {
            doomed.push_back(scene->name());
            for (const auto& root : scene->rootObjects()) {
                engine().Destroy(*root);
            }
        }
    }
    for (const std::string& name : doomed) {
        scenes.UnloadSceneAsync(name);
    }
    // Templates and meshes are shared, read-only data; nothing is left to release.
    co_await platform::NextFrame();
    co_await platform::WaitForSeconds(1.0);
    if (SaveController* save = SaveController::Instance()) {
        save->ForceLoad();
    } else {
        platform::log::Error("The game cannot be reloaded: there is no save controller");
    }
}

}  // namespace Brimvale::Controllers::Project
