#pragma once
// Finds the active component that implements an interface, for the few queries that go up
// the layers (the economy asks the meta controllers for bonuses). Cached until destroyed.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Engine.h"

namespace Brimvale {

template <class Interface>
class ServiceLocator {
public:
    static Interface* Instance() {
        if (owner_) {
            return cached_;
        }
        platform::Engine* engine = platform::Engine::Current();
        cached_ = engine != nullptr ? engine->FindFirstObjectByType<Interface>(false) : nullptr;
        owner_ = cached_ != nullptr ? dynamic_cast<platform::Component*>(cached_) : nullptr;
        return owner_ ? cached_ : nullptr;
    }

private:
    static inline platform::Ref<platform::Component> owner_;
    static inline Interface* cached_ = nullptr;
};

}  // namespace Brimvale
