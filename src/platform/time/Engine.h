#pragma once
// The engine: owns the scenes, the routines and the clocks, and runs one frame per Step.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clocks.h"
#include "platform/time/FrameTime.h"

namespace platform {

class AudioDevice;
class ComponentRegistry;
class ContentLibrary;
class GameService;
class Haptics;
class NotificationService;
class UrlOpener;
class SettingsStore;
struct BuildSettings;

// Facilities of the device that the app hands to the engine at start.
struct PlatformServices {
    SettingsStore* settings = nullptr;
    const BuildSettings* build = nullptr;
    std::string persistentDataPath;
    // The sound output; null runs the game silent.
    AudioDevice* audio = nullptr;
    // The outside services; the game host installs them, the desktop app replaces the haptics
    // and the URL opener with its own.
    Haptics* haptics = nullptr;
    UrlOpener* urlOpener = nullptr;
    GameService* gameService = nullptr;
    NotificationService* notifications = nullptr;
};

// A facility the engine owns for its whole life (navigation, physics, tweens, animation):
// created on first use, destroyed after every scene has been unloaded.
class EngineFacility {
public:
    virtual ~EngineFacility() = default;
};

// A per-frame facility driven by the engine at a fixed point of the frame.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Tick(const FrameTime& time) = 0;
};

// WhilePaused systems run in the frames of a paused application, when nothing else does (the
// desktop keeps stepping a minimised game): reminders are delivered there.
enum class FramePhase { Input, AfterRoutines, Render, WhilePaused };

// A small number per facility type asked for, to index the engine's lookup cache.
std::size_t NextFacilityTypeId();
template <class T>
std::size_t FacilityTypeId() {
    static const std::size_t id = NextFacilityTypeId();
    return id;
}

class Engine {
public:
    Engine(ComponentRegistry& registry, ContentLibrary& content, std::unique_ptr<Clocks> clocks);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process, for lookups that have no object to start from.
    static Engine* Current();

    // Runs one frame of `unscaledSeconds`. While the application is paused only the clocks move.
    void Step(double unscaledSeconds);

    const FrameTime& time() const { return time_; }
    float timeScale() const { return time_.timeScale; }
    void SetTimeScale(float scale);
    Clocks& clocks() { return *clocks_; }
    double realtimeSinceStartup() const { return clocks_->RealtimeSinceStartup(); }

    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    ComponentRegistry& registry() { return *registry_; }
    ContentLibrary& content() { return *content_; }
    PlatformServices& services() { return services_; }

    // A copy of a template from content/templates under parent (or at the root of the active
    // scene). nullptr, with the error in the log, when the template is broken.
    GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
    // Destruction happens at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    template <class T>
    std::vector<T*> FindObjectsByType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& scene : scenes_.loadedScenes()) {
            if (scene->isLoaded()) {
                scene->CollectComponents<T>(includeInactive, found);
            }
        }
        return found;
    }
    template <class T>
    T* FindFirstObjectByType(bool includeInactive = false) const {
        for (const auto& scene : scenes_.loadedScenes()) {
            if (!scene->isLoaded()) {
                continue;
            }
            for (const auto& root : scene->rootObjects()) {
                if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // The engine's one instance of T (constructed as T(Engine&) on first use).
    template <class T>
    T& Facility() {
        if (T* found = FindFacility<T>()) {
            return *found;
        }
        auto created = std::make_unique<T>(*this);
        T& result = *created;
        facilities_.push_back(std::move(created));
        return result;
    }
    // The instance of T when it exists. Facilities are looked up every frame by many agents:
    // a found one is remembered per requested type.
    template <class T>
    T* FindFacility() const {
        const std::size_t id = FacilityTypeId<T>();
        if (id < facilityCache_.size() && facilityCache_[id] != nullptr) {
            return static_cast<T*>(facilityCache_[id]);
        }
        for (const auto& facility : facilities_) {
            if (auto* typed = dynamic_cast<T*>(facility.get())) {
                if (!tearingDown_) {
                    if (facilityCache_.size() <= id) {
                        facilityCache_.resize(id + 1, nullptr);
                    }
                    facilityCache_[id] = typed;
                }
                return typed;
            }
        }
        return nullptr;
    }

    void AddSystem(FramePhase phase, FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    // Application lifecycle: window minimise/restore/close on the desktop, console commands
    // headless.
    void SetApplicationPaused(bool paused);
    bool isPaused() const { return paused_; }
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Process settings applied at start; the desktop loop and display honour them.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int sleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int value) { sleepTimeout_ = value; }
    // The player's reduced-motion preference: punches, shakes and tweens looping for ever keep
    // still, particle effects emit fewer particles, the camera does not shake.
    bool reducedMotion() const { return reducedMotion_; }
    void SetReducedMotion(bool value) { reducedMotion_ = value; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    void RegisterActive(Component& component);
    void UnregisterActive(Component& component);
    void RunStarts();
    template <class Hook>
    void ForEachActive(unsigned char hookBit, Hook hook);
    void CompactUpdateList();
    void RunSystems(FramePhase phase);
    void DestroyQueued();
    void ForgetQueued(GameObject& object);
    void DestroyImmediate(GameObject& object);

    ComponentRegistry* registry_;
    ContentLibrary* content_;
    std::unique_ptr<Clocks> clocks_;
    PlatformServices services_;
    FrameTime time_;
    double fixedAccumulator_ = 0;
    SceneManager scenes_;
    RoutineScheduler routines_;
    std::vector<Component*> active_;                // started, enabled components on active objects
    std::vector<unsigned char> activeUnusedHooks_;  // per entry of active_: hooks it lacks
    std::vector<Component*> pendingStarts_;
    bool activeHasHoles_ = false;
    int walkDepth_ = 0;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<std::pair<FramePhase, FrameSystem*>> systems_;
    std::vector<std::unique_ptr<EngineFacility>> facilities_;
    mutable std::vector<void*> facilityCache_;  // by FacilityTypeId of the requested type
    bool tearingDown_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    int targetFrameRate_ = -1;
    int sleepTimeout_ = 0;
    bool reducedMotion_ = false;
};

}  // namespace platform
