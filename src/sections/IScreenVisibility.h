#pragma once
// Whether something is on screen: answered by the camera, which sits above the sections (a
// component implementing this, found with ServiceLocator). With none present - no window, or
// the camera switched off - nothing counts as on screen.

namespace platform {
class Renderer;
}

namespace Brimvale {

class IScreenVisibility {
public:
    virtual ~IScreenVisibility() = default;
    // The renderer's bounds intersect the main camera's view.
    virtual bool IsObjectVisible(const platform::Renderer& renderer) const = 0;
};

}  // namespace Brimvale
