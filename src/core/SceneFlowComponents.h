#pragma once
// The small components that chain the start-up stages together over the event bus.

#include <string>

#include "core/ServiceSingleton.h"
#include "platform/scene/Component.h"

namespace Brimvale::Controllers::Project {

// Process settings applied once at start.
class ApplicationSetupController : public ServiceSingleton<ApplicationSetupController> {
public:
    static constexpr int targetFrameRate = 60;
    static constexpr int neverSleep = -1;
    static constexpr int tweenCapacity = 500;
    static constexpr int sequenceCapacity = 50;

protected:
    void Awake() override;
};

}  // namespace Brimvale::Controllers::Project

namespace Brimvale::Components {

// Loads the set-up scene when the loading view has finished its sequence.
class SetupSceneLoader : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRequestLoadSetupScene();
    std::string sceneToLoad_;
};

// Unloads the loading scene once the level scene is there.
class LoadingSceneUnloader : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelSceneLoaded();
    std::string sceneToUnload_;
};

// Announces that the level scene has started: first EverythingLoaded (restores), then
// PostEverythingLoaded (views and flows that need the restored state).
class EverythingLoadedEventTrigger : public platform::Component {
public:
    static bool IsEverythingLoaded() { return isEverythingLoaded_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline bool isEverythingLoaded_ = false;
};

// Objects that exist only while editing a scene switch themselves off.
class DisableOnLoad : public platform::Component {
protected:
    void Awake() override;
};

}  // namespace Brimvale::Components
