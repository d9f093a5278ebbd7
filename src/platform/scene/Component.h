#pragma once
// Base of every behaviour placed on a GameObject. The engine calls the lifecycle hooks in the
// usual order: Awake and OnEnable when the object becomes active, Start before the first
// Update, OnDisable and OnDestroy on the way out.

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

namespace platform {

class Engine;
class FieldReader;
class GameObject;
class Transform;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    // False while a loader configures the component, before it is added to its object.
    bool isAttached() const { return gameObject_ != nullptr; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // Reads the configured fields of this component from content.
    virtual void Configure(FieldReader& fields);

    // Routines owned by this component; they end when it is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Whether any routine this component started is still running.
    bool HasRunningRoutines() const;

    // Delayed calls, identified by the member function they call.
    template <class Self>
    void Invoke(void (Self::*method)(), float seconds) {
        InvokeImpl(MethodKey(method), seconds,
                   [this, method] { (static_cast<Self*>(this)->*method)(); });
    }
    template <class Self>
    bool IsInvoking(void (Self::*method)()) const {
        return IsInvokingImpl(MethodKey(method));
    }
    bool IsInvoking() const;
    template <class Self>
    void CancelInvoke(void (Self::*method)()) {
        CancelInvokeImpl(MethodKey(method));
    }
    void CancelInvoke();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base hooks note that a component does not use them, so the engine stops calling
    // them: most components of a level (renderers, colliders, locators) never update.
    virtual void Update() { unusedHooks_ |= kUpdateHook; }
    virtual void FixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
    virtual void LateUpdate() { unusedHooks_ |= kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneBuilder;
    template <class T>
    friend class Ref;

    template <class M>
    static std::string MethodKey(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    void InvokeImpl(std::string key, float seconds, std::function<void()> call);
    bool IsInvokingImpl(const std::string& key) const;
    void CancelInvokeImpl(const std::string& key);

    std::shared_ptr<LifeCell> life_;
    std::vector<RoutineHandle> routines_;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    int updateSlot_ = -1;  // position in the engine's update list, -1 when absent
    static constexpr unsigned char kUpdateHook = 1;
    static constexpr unsigned char kFixedUpdateHook = 2;
    static constexpr unsigned char kLateUpdateHook = 4;
    unsigned char unusedHooks_ = 0;
    bool pendingStart_ = false;
};

template <class T>
Ref<T>::Ref(T* object) : object_(object) {
    if (object != nullptr) {
        cell_ = static_cast<const Component*>(object)->life_;
    }
}

}  // namespace platform
