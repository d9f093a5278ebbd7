#pragma once
// On views that cover the whole screen: the 3D scene is not drawn while they are shown.

#include "platform/scene/Component.h"

namespace Brimvale::UI {

class DisableCameraRendering final : public platform::Component {
public:
    void DisableCamera();
    void EnableCamera();
};

}  // namespace Brimvale::UI
