#pragma once
// Whether a view of the interface is open, for the camera and picking, which ignore gestures
// while one is. The view manager answers by implementing IOpenViews; without one no view is
// open.

namespace Brimvale::UI {

class IOpenViews {
public:
    virtual ~IOpenViews() = default;
    virtual bool IsAnyViewActive() const = 0;
};

struct ViewQueries {
    static bool IsAnyViewActive();
};

}  // namespace Brimvale::UI
