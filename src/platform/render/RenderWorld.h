#pragma once
// Everything that is drawn, as the engine knows it: the renderers, cameras and particle systems
// enabled on active objects, the level's light settings, the passes drawn over the scene and,
// in the window, the backend that draws. Components join while enabled and leave when disabled,
// so a frame never searches the scene for what to draw.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/time/Engine.h"

namespace platform {

class Camera;
class OverlayPass;
class ParticleSystem;
class PrimitiveRenderer;
class RenderSettings;
struct RenderFrame;

// What the window provides: draws a built frame and its overlays and shows it.
class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    virtual void Render(const RenderFrame& frame) = 0;
    // Writes the frame last shown, as it was drawn, to a PNG file; false with the reason.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
};

class RenderWorld final : public EngineFacility {
public:
    explicit RenderWorld(Engine&) {}

    void AddPrimitive(PrimitiveRenderer& renderer);
    void RemovePrimitive(PrimitiveRenderer& renderer);
    const std::vector<PrimitiveRenderer*>& primitives() const { return primitives_; }

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    Camera* MainCamera() const;

    void AddParticleSystem(ParticleSystem& system);
    void RemoveParticleSystem(ParticleSystem& system);
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }

    // The most recently enabled settings win; nullptr means the defaults.
    void AddSettings(RenderSettings& settings);
    void RemoveSettings(RenderSettings& settings);
    const RenderSettings* settings() const;

    // Passes drawn after the 3D scene, lowest order first (the interface, world-space texts).
    void AddOverlayPass(OverlayPass& pass, int order = 0);
    void RemoveOverlayPass(OverlayPass& pass);
    const std::vector<OverlayPass*>& overlayPasses() const { return overlayOrder_; }

    IRenderBackend* backend() const { return backend_; }
    void SetBackend(IRenderBackend* backend) { backend_ = backend; }

private:
    template <class T>
    static void AddUnique(std::vector<T*>& list, T& item);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T& item);

    std::vector<PrimitiveRenderer*> primitives_;
    std::vector<Camera*> cameras_;
    std::vector<ParticleSystem*> particles_;
    std::vector<RenderSettings*> settings_;
    std::vector<std::pair<int, OverlayPass*>> overlays_;
    std::vector<OverlayPass*> overlayOrder_;
    IRenderBackend* backend_ = nullptr;
};

}  // namespace platform
