#pragma once
// Keeps the interface seeing the resort through its main camera: after the routines have moved
// the camera, its view and projection go to the toolkit, so world canvases (counters, world
// buttons, floating money) are laid over the scene, depth-tested and hit-tested where the
// player sees them, in the window and headless alike. With no main camera (none loaded, or the
// scene's drawing switched off) the last one seen stays.

#include "platform/time/Engine.h"

namespace Brimvale::UI {

class InterfaceCamera final : public platform::EngineFacility, public platform::FrameSystem {
public:
    explicit InterfaceCamera(platform::Engine& engine);
    ~InterfaceCamera() override;
    InterfaceCamera(const InterfaceCamera&) = delete;
    InterfaceCamera& operator=(const InterfaceCamera&) = delete;

    void Tick(const platform::FrameTime& time) override;

private:
    platform::Engine& engine_;
};

}  // namespace Brimvale::UI
