#pragma once
// A pool of components whose objects are instantiated from templates into a scene (clients,
// demons). The scene may destroy a pooled object before the pool does (the scene unloads while
// the controller lives on): such objects are skipped by Get and not destroyed a second time.
// Include only in .cpp files; headers forward-declare it.

#include <functional>
#include <unordered_map>
#include <utility>

#include "platform/pool/ObjectPool.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Engine.h"

namespace Brimvale {

template <class T>
class SceneObjectPool {
public:
    static constexpr std::size_t defaultCapacity = 10;
    static constexpr std::size_t maxSize = 10000;

    SceneObjectPool(std::function<T*()> create, std::function<void(T*)> onRelease)
        : pool_([this, create = std::move(create)] { return Remember(create()); }, {},
                std::move(onRelease), [this](T* object) { DestroyObject(object); }, defaultCapacity,
                maxSize) {}

    SceneObjectPool(const SceneObjectPool&) = delete;
    SceneObjectPool& operator=(const SceneObjectPool&) = delete;

    platform::ObjectPool<T>& Pool() { return pool_; }

    // A pooled object that still exists, or a new one; null when none can be made.
    T* Get() {
        for (;;) {
            T* object = pool_.Get();
            if (object == nullptr || IsAlive(object)) {
                return object;
            }
            lives_.erase(object);  // the pool keeps it counted as handed out: never seen again
        }
    }

    bool IsAlive(const T* object) const {
        const auto found = lives_.find(object);
        return found != lives_.end() && found->second.Get() != nullptr;
    }

private:
    T* Remember(T* made) {
        if (made != nullptr) {
            lives_[made] = platform::Ref<T>(made);
        }
        return made;
    }

    void DestroyObject(T* object) {
        const auto found = lives_.find(object);
        if (found == lives_.end()) {
            return;
        }
        if (T* alive = found->second.Get()) {
            alive->engine().Destroy(alive->gameObject());
        }
        lives_.erase(found);
    }

    // Declared before the pool: the pool's destructor destroys objects through it.
    std::unordered_map<const T*, platform::Ref<T>> lives_;
    platform::ObjectPool<T> pool_;
};

}  // namespace Brimvale
