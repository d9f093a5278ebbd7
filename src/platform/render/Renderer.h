#pragma once
// Base of every component that draws something. Headless runs keep its state and draw nothing;
// switching it off (enabled = false) hides what it draws.

#include "platform/scene/Component.h"

namespace platform {

class Renderer : public Component {};

}  // namespace platform
