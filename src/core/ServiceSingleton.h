#pragma once
// Every controller is a scene component found on demand: the first active component of its
// type in the loaded scenes, cached until it is destroyed. Nothing is ever created here.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Engine.h"

namespace Brimvale {

template <class T>
class ServiceSingleton : public platform::Component {
public:
    static T* Instance() {
        if (T* cached = instance_.Get()) {
            return cached;
        }
        platform::Engine* engine = platform::Engine::Current();
        T* found = engine != nullptr ? engine->FindFirstObjectByType<T>(false) : nullptr;
        instance_ = found;
        return found;
    }

private:
    static inline platform::Ref<T> instance_;
};

}  // namespace Brimvale
