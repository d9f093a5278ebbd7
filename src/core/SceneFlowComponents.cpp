/*
 * Applies the process settings and moves the game from one start-up scene to the next. The loader
 * and the unloader listen on the event bus while enabled and pass their configured scene name to
 * `SceneController`: a request event loads the set-up scene, and a loaded level scene removes the
 * loading scene. `EverythingLoadedEventTrigger` then announces readiness in two ordered stages and
 * keeps a static flag that other code can query.
 */
#include "core/SceneFlowComponents.h"

#include "core/EventsController.h"
#include "core/LevelControllerEvent.h"
#include "core/SceneController.h"
#include "core/SceneEvent.h"
#include "core/UILoadingSceneViewEvent.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace Brimvale::Controllers::Project {

void ApplicationSetupController::Awake() {
    engine().SetTargetFrameRate(targetFrameRate);
    engine().SetSleepTimeout(neverSleep);
    engine().Facility<platform::TweenSystem>().SetCapacity(tweenCapacity, sequenceCapacity);
}

}  // namespace Brimvale::Controllers::Project

namespace Brimvale::Components {

using Controllers::Gameplay::LevelControllerEvent;
using Controllers::Project::SceneController;
using UI::UILoadingSceneViewEvent;

void SetupSceneLoader::Configure(platform::FieldReader& fields) {
    fields.Field("sceneToLoad", sceneToLoad_);
}

void SetupSceneLoader::OnEnable() {
    EventsController::RegisterListener(UILoadingSceneViewEvent::RequestLoadSetupScene, this,
                                       &SetupSceneLoader::OnRequestLoadSetupScene);
}

// Has to name the same event, receiver and method as `OnEnable`, because that combination
// identifies the registration.
void SetupSceneLoader::OnDisable() {
    EventsController::UnregisterListener(UILoadingSceneViewEvent::RequestLoadSetupScene, this,
                                         &SetupSceneLoader::OnRequestLoadSetupScene);
}

void SetupSceneLoader::OnRequestLoadSetupScene() {
    // With no active `SceneController` in the loaded scenes the request is dropped; it is neither
    // queued nor repeated.
    if (SceneController* scenes = SceneController::Instance()) {
        scenes->LoadAsyncSceneAdditive(sceneToLoad_);
    }
}

void LoadingSceneUnloader::Configure(platform::FieldReader& fields) {
    fields.Field("sceneToUnload", sceneToUnload_);
}

void LoadingSceneUnloader::OnEnable() {
    EventsController::RegisterListener(LevelControllerEvent::LevelSceneLoaded, this,
                                       &LoadingSceneUnloader::OnLevelSceneLoaded);
}

void LoadingSceneUnloader::OnDisable() {
    EventsController::UnregisterListener(LevelControllerEvent::LevelSceneLoaded, this,
                                         &LoadingSceneUnloader::OnLevelSceneLoaded);
}

void LoadingSceneUnloader::OnLevelSceneLoaded() {
    SceneController* scenes = SceneController::Instance();
    // After a resort change the loading scene is long gone; only unload what is there.
    if (scenes != nullptr && engine().scenes().GetSceneByName(sceneToUnload_) != nullptr) {
        scenes->UnloadSceneAsync(sceneToUnload_);
    }
}

void EverythingLoadedEventTrigger::Awake() {
    // The flag is static and outlives the component, so a newly loaded scene has to clear it
    // before `Start` announces anything.
    isEverythingLoaded_ = false;
}

void EverythingLoadedEventTrigger::Start() {
    EventsController::TriggerEvent(SceneEvent::EverythingLoaded);
    EventsController::TriggerEvent(SceneEvent::PostEverythingLoaded);
    // Set after both trigger calls have returned, so the flag does not yet read true while they
    // are being made.
    isEverythingLoaded_ = true;
}

void EverythingLoadedEventTrigger::OnDestroy() {
    isEverythingLoaded_ = false;
}

void DisableOnLoad::Awake() {
    // Switches off the whole game object, not just this component.
    gameObject().SetActive(false);
}

}  // namespace Brimvale::Components
