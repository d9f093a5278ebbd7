#pragma once
// Implemented by components that hear the events authored on the animator states of their
// object ("events": [{"time" (normalised), "name"}]).

#include <string_view>

namespace platform {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace platform
