#pragma once
// The camera rig the resort is seen through: drag to pan with a glide after release, pinch (or
// the wheel) to zoom within limits that spring back, the rig kept inside `cameraRange`. The
// tutorial and flow actions follow an agent with it, fly it to a point once, shake it and lock
// its gestures. The rig moves on the plane y = 10; its camera is the main camera below it.
//
// Content ("CameraController"): "panSpeed" (-0.04), "panDampening" (0.92), "zoomSpeed" (0.1),
// "ortoZoomMin" (8), "ortoZoomMax" (16), "zoomOffset" (2), "groundLayers" (layer numbers; kept
// for the scene, the controller's logic does not use them), "cameraRange" (id of an object with
// a BoxCollider: the allowed volume), "camera" (id of an object with a Camera; default: the
// first camera below the rig, else the main camera).
//
// Its per-frame work runs in LateUpdate, after everything else has moved: follow, then glide
// (which clamps), then the zoom's spring-back.

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

#include "agents/guards/GuardPresentation.h"
#include "core/ServiceSingleton.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/Ref.h"
#include "sections/IScreenVisibility.h"
#include "tutorial/flow/ICameraDirector.h"
#include "ui/camera/TriggeredLimit.h"

namespace platform {
class BoxCollider;
class Camera;
class Gesture;
class PanGesture;
class ScaleGesture;
class Transform;
}  // namespace platform

namespace Brimvale::Controllers {

// It is also what the layers below ask of the camera: flow actions' moves and shakes, the guard
// house's framing and gesture lock, and whether something is on screen.
class CameraController : public ServiceSingleton<CameraController>,
                         public TesselModules::FlowActions::ICameraDirector,
                         public IGuardPresentation,
                         public IScreenVisibility {
public:
    static constexpr float panVelocityMultiplier = 1.8f;
    static constexpr float followSmoothTime = 0.3f;

    CameraController();
    ~CameraController() override;

    platform::Camera* CameraMain() const { return cameraMain_; }
    float MinOrtoSize() const { return ortoZoomMin; }
    float MaxOrtoSize() const { return ortoZoomMax; }
    platform::PanGesture* PanGesture() const { return panGesture_.get(); }
    platform::ScaleGesture* ScaleGesture() const { return scaleGesture_.get(); }
    bool LockGestures() const { return lockGestures_; }
    void SetLockGestures(bool value) { lockGestures_ = value; }

    void SetTargetToFollow(platform::Transform* target);
    platform::Transform* Target() const;
    // Flies the rig once to the rig point for the target's position; nothing for none.
    void DoMoveCameraOneTime(platform::Transform* target, float duration) override;
    // Shakes the rig's parent for 2 s; under reduced motion it stays put.
    void ShakeCamera() override;
    // Switches the main camera's drawing of the scene; its maths still answers.
    void SetMainCameraRendering(bool enabled) override;

    bool IsAnyViewActive() const override;
    // Locks the camera's gestures and the tap picking together.
    void SetGesturesLocked(bool locked) override;
    void SetCameraTarget(platform::Transform* target) override { SetTargetToFollow(target); }

    bool IsObjectVisible(const platform::Renderer& renderer) const override;

    // The position clamped into the allowed volume, and the first axis (x, then y, then z) on
    // which it lay on or outside the bounds. Without a volume nothing is clamped.
    glm::vec3 Clamp(const glm::vec3& position, TriggeredLimit& limit) const;

    const glm::vec3& PanVelocity() const { return panVelocity_; }
    bool IsPanning() const { return isPanning_; }
    bool IsZooming() const { return isZooming_; }

    void Configure(platform::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool GesturesIgnored() const;
    void OnPan(const platform::Gesture& gesture);
    void OnScale(const platform::Gesture& gesture);
    void RegisterGestures();
    void UnregisterGestures();
    void Follow(float deltaTime);
    void Glide();
    void SpringBack(float unscaledDeltaTime);

    float panSpeed = -0.04f;
    float panDampening = 0.92f;
    float zoomSpeed = 0.1f;
    float ortoZoomMin = 8.0f;
    float ortoZoomMax = 16.0f;
    float zoomOffset = 2.0f;
    platform::LayerMask groundLayerMask;
    platform::BoxCollider* cameraRange = nullptr;

    platform::Camera* cameraMain_ = nullptr;
    std::unique_ptr<platform::PanGesture> panGesture_;
    std::unique_ptr<platform::ScaleGesture> scaleGesture_;
    bool lockGestures_ = false;
    glm::vec3 panVelocity_{0.0f};
    glm::vec3 panBeganPoint_{0.0f};
    bool isPanning_ = false;
    bool isZooming_ = false;
    platform::Transform* target_ = nullptr;
    // Notices the target's object going away (through one of its components).
    platform::Ref<platform::Component> targetLife_;
    bool targetHasLife_ = false;
    glm::vec3 followVelocity_{0.0f};
};

}  // namespace Brimvale::Controllers
