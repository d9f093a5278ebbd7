#pragma once
// Small stand-ins the camera and picking tests share.

#include "platform/scene/Component.h"
#include "ui/ViewQueries.h"

namespace uitest {

// A view manager whose only answer is whether a view is open.
class OpenViews : public platform::Component, public Brimvale::UI::IOpenViews {
public:
    bool open = false;
    bool IsAnyViewActive() const override { return open; }
};

}  // namespace uitest
