#pragma once
// A pool of reusable objects, for things that appear and disappear often.
//
// Ownership: the pool is responsible for every object its create function returned, active
// or inactive. It ends each one's life exactly once - when a release finds the pool full, in
// Clear (inactive objects) and in its destructor (all of them) - through actionOnDestroy when
// one is given, otherwise with delete. Objects owned elsewhere (a scene's objects) therefore
// need an actionOnDestroy that destroys them there. Get hands out a non-owning pointer.
// Main thread only.

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace platform {

template <class T>
class ObjectPool {
public:
    using CreateFunction = std::function<T*()>;
    using Action = std::function<void(T*)>;

    explicit ObjectPool(CreateFunction createFunc, Action actionOnGet = {},
                        Action actionOnRelease = {}, Action actionOnDestroy = {},
                        std::size_t defaultCapacity = 10, std::size_t maxSize = 10000)
        : createFunc_(std::move(createFunc)),
          actionOnGet_(std::move(actionOnGet)),
          actionOnRelease_(std::move(actionOnRelease)),
          actionOnDestroy_(std::move(actionOnDestroy)),
          maxSize_(maxSize) {
        inactive_.reserve(defaultCapacity);
    }

    ~ObjectPool() {
        inactive_.clear();
        auto all = std::move(objects_);
        objects_.clear();
        for (auto& [object, active] : all) {
            Destroy(object);
        }
    }

    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A pooled object, or a new one when none is free; nullptr (logged) when creation fails.
    T* Get() {
        T* object = nullptr;
        if (inactive_.empty()) {
            object = createFunc_ ? createFunc_() : nullptr;
            if (object == nullptr) {
                log::Error("ObjectPool: the create function returned no object");
                return nullptr;
            }
            objects_.emplace(object, true);
        } else {
            object = inactive_.back();
            inactive_.pop_back();
            objects_[object] = true;
        }
        if (actionOnGet_) {
            actionOnGet_(object);
        }
        return object;
    }

    // Returns an object to the pool, or destroys it when maxSize objects are already waiting.
    // An object that is already in the pool, or that the pool never made, is refused.
    void Release(T* object) {
        auto found = objects_.find(object);
        if (found == objects_.end()) {
            log::Error("ObjectPool: the caller released an object that the pool did not create");
            return;
        }
        if (!found->second) {
            log::Error("ObjectPool: the caller released an object that is already in the pool");
            return;
        }
        found->second = false;
        if (actionOnRelease_) {
            actionOnRelease_(object);
        }
        if (inactive_.size() < maxSize_) {
            inactive_.push_back(object);
        } else {
            objects_.erase(object);
            Destroy(object);
        }
    }

    // Destroys the objects waiting in the pool; active ones stay out and remain the pool's.
    void Clear() {
        auto waiting = std::move(inactive_);
        inactive_.clear();
        for (T* object : waiting) {
            objects_.erase(object);
            Destroy(object);
        }
    }

    [[nodiscard]] std::size_t CountAll() const { return objects_.size(); }
    [[nodiscard]] std::size_t CountActive() const { return objects_.size() - inactive_.size(); }
    [[nodiscard]] std::size_t CountInactive() const { return inactive_.size(); }

private:
    void Destroy(T* object) {
        if (actionOnDestroy_) {
            actionOnDestroy_(object);
        } else {
            delete object;
        }
    }

    CreateFunction createFunc_;
    Action actionOnGet_;
    Action actionOnRelease_;
    Action actionOnDestroy_;
    std::size_t maxSize_;
    std::vector<T*> inactive_;
    // Every object the pool is responsible for; true while it is handed out.
    std::unordered_map<T*, bool> objects_;
};

}  // namespace platform
