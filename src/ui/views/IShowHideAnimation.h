#pragma once

#include <functional>

namespace Brimvale::UI {

// The animation a view plays when it is shown and hidden.
class IShowHideAnimation {
public:
    // Plays the hide and calls `onComplete` when it is over.
    virtual void StartHideTween(std::function<void()> onComplete) = 0;
    virtual void StartShowTween() = 0;

protected:
    ~IShowHideAnimation() = default;
};

}  // namespace Brimvale::UI
