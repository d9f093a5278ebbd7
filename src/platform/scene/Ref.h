#pragma once
// A non-owning reference that knows when its target has been destroyed.

#include <memory>

namespace platform {

class Component;

// Shared between a component and the references to it; cleared when the component dies.
struct LifeCell {
    Component* target = nullptr;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object);  // NOLINT(google-explicit-constructor): a Ref is used like a pointer

    T* Get() const { return cell_ && cell_->target ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        cell_.reset();
        object_ = nullptr;
    }

private:
    std::shared_ptr<const LifeCell> cell_;
    T* object_ = nullptr;
};

}  // namespace platform
