/*
 * Moves and zooms the camera in answer to gestures, follow targets and one-off calls. Gesture
 * callbacks change the position and size at once and leave behind a pan velocity and two flags.
 * LateUpdate then follows the target, lets the pan glide on and eases the zoom back into its
 * limits, where the flags hold back the glide and the easing while fingers are still at work. Pans
 * and glides pass through Clamp, which keeps them inside the configured range.
 */
#include "ui/camera/CameraController.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "agents/RaycastUtil.h"
#include "platform/input/Gesture.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "ui/ViewQueries.h"
#include "ui/camera/CameraUtil.h"
#include "ui/input/RaycastInputController.h"

namespace Brimvale::Controllers {
namespace {

// Critically damped smoothing towards `target` (no speed limit).
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime) {
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368. The result
    // stays between 0 and 1 for any frame length, so long frames do not make the motion unstable.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    // Never overshoot the target.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : glm::vec3(0.0f);
    }
    return output;
}

}  // namespace

CameraController::CameraController() = default;
CameraController::~CameraController() = default;

void CameraController::Configure(platform::FieldReader& fields) {
    fields.Field("panSpeed", panSpeed);
    fields.Field("panDampening", panDampening);
    fields.Field("zoomSpeed", zoomSpeed);
    fields.Field("ortoZoomMin", ortoZoomMin);
    fields.Field("ortoZoomMax", ortoZoomMax);
    fields.Field("zoomOffset", zoomOffset);
    std::vector<int> layers;
    fields.Field("groundLayers", layers);
    for (const int layer : layers) {
        groundLayerMask = groundLayerMask | platform::LayerMask::Layer(layer);
    }
    fields.Reference("cameraRange", cameraRange);
    fields.Reference("camera", cameraMain_);
    // The finite check is needed beside the sign check, because NaN is not less than 0 and would
    // pass.
    for (const float value : {panDampening, zoomSpeed, ortoZoomMin, ortoZoomMax, zoomOffset}) {
        if (!std::isfinite(value) || value < 0.0f) {
            fields.Fail("ortoZoomMin", "zoom limits, speeds and dampening must be 0 or more");
        }
    }
    // OnScale lets the size go down to ortoZoomMin - zoomOffset, and an orthographic size must
    // stay above 0: a minimum of 5 with offset 1 is accepted, 1 with offset 1 is refused.
    if (ortoZoomMax < ortoZoomMin || ortoZoomMin - zoomOffset <= 0.0f) {
        fields.Fail("ortoZoomMax",
                    "needs ortoZoomMin - zoomOffset > 0 and ortoZoomMax >= ortoZoomMin");
    }
}

// A configured camera wins, then one among the children, even an inactive one, then the main
// camera. All three may be missing, so later methods still check for null.
void CameraController::Awake() {
    if (cameraMain_ == nullptr) {
        cameraMain_ = gameObject().GetComponentInChildren<platform::Camera>(true);
    }
    if (cameraMain_ == nullptr) {
        cameraMain_ = platform::Camera::main();
    }
}

void CameraController::OnEnable() {
    RegisterGestures();
}

void CameraController::OnDestroy() {
    // The callbacks hold a plain pointer to this object, so the recognisers have to leave the
    // service before it is gone.
    UnregisterGestures();
}

void CameraController::RegisterGestures() {
    // Each activation brings new recognisers; the old ones leave first so a pan never counts
    // twice.
    UnregisterGestures();
    panGesture_ = std::make_unique<platform::PanGesture>();
    panGesture_->StateUpdated = [this](const platform::Gesture& g) { OnPan(g); };
    scaleGesture_ = std::make_unique<platform::ScaleGesture>();
    scaleGesture_->threshold = 0.0f;
    scaleGesture_->zoomSpeed = zoomSpeed;
    scaleGesture_->StateUpdated = [this](const platform::Gesture& g) { OnScale(g); };
    platform::GestureService& gestures = engine().Facility<platform::Input>().gestures();
    gestures.AddGesture(*panGesture_);
    gestures.AddGesture(*scaleGesture_);
}

void CameraController::UnregisterGestures() {
    // Looked up in the form that may return null, so nothing is removed when there is no input
    // facility.
    if (platform::Input* input = engine().FindFacility<platform::Input>()) {
        if (panGesture_) {
            input->gestures().RemoveGesture(*panGesture_);
        }
        if (scaleGesture_) {
            input->gestures().RemoveGesture(*scaleGesture_);
        }
    }
}

bool CameraController::GesturesIgnored() const {
    // A missing camera counts as ignored, which is why OnPan and OnScale may use cameraMain_
    // unchecked after this test.
    return lockGestures_ || UI::ViewQueries::IsAnyViewActive() || cameraMain_ == nullptr;
}

void CameraController::OnPan(const platform::Gesture& gesture) {
    if (gesture.State() == platform::GestureState::Ended) {
        // Always let go, so a drag that ended behind an open view cannot hold the glide.
        isPanning_ = false;
        return;
    }
    if (GesturesIgnored()) {
        return;
    }
    if (gesture.State() == platform::GestureState::Began) {
        // Remembers the world point under the finger. Each later update shifts the camera by the
        // distance from the current point back to this one, so the ground seems to stick to the
        // finger.
        panBeganPoint_ = RaycastUtil::GetWorldInputPosition(*cameraMain_, gesture.Focus());
        return;
    }
    if (gesture.State() != platform::GestureState::Executing) {
        return;
    }
    isPanning_ = true;
    glm::vec3 d =
        panBeganPoint_ - RaycastUtil::GetWorldInputPosition(*cameraMain_, gesture.Focus());
    // Panning stays level; the camera's height is not changed by a drag.
    d.y = 0.0f;
    TriggeredLimit limit = TriggeredLimit::None;
    transform().SetPosition(Clamp(transform().position() + d, limit));
    panVelocity_ -= d * panSpeed * panVelocityMultiplier * engine().time().unscaledDeltaTime;
    // The glide speed may reach twice the last drag step, but the cap never falls under 1: a step
    // of 0.2 allows 1, a step of 3 allows 6. As normalising happens only above that cap, the
    // vector is never zero there.
    const float most = std::max(1.0f, 2.0f * glm::length(d));
    if (glm::length(panVelocity_) > most) {
        panVelocity_ = glm::normalize(panVelocity_) * most;
    }
}

void CameraController::OnScale(const platform::Gesture& gesture) {
    // Handled before the ignore check, so a pinch that ends behind an open view still lets
    // SpringBack work.
    if (gesture.State() == platform::GestureState::Ended) {
        isZooming_ = false;
        return;
    }
    if (GesturesIgnored() || gesture.State() != platform::GestureState::Executing) {
        return;
    }
    isZooming_ = true;
    const auto& pinch = static_cast<const platform::ScaleGesture&>(gesture);
    const float movement = glm::length(gesture.DeltaFocus());
    float size = cameraMain_->orthographicSize();
    // The multiplier only picks the direction; how far the zoom goes comes from the movement of
    // the focus. Exactly 1 changes nothing.
    if (pinch.ScaleMultiplier() > 1.0f) {
        size -= movement * zoomSpeed;
    } else if (pinch.ScaleMultiplier() < 1.0f) {
        size += movement * zoomSpeed;
    }
    // A pinch may pass the limits by zoomOffset, and SpringBack later eases the size back. Limits
    // 5 and 10 with offset 1 allow 4 to 11.
    cameraMain_->SetOrthographicSize(
        std::clamp(size, ortoZoomMin - zoomOffset, ortoZoomMax + zoomOffset));
}

glm::vec3 CameraController::Clamp(const glm::vec3& position, TriggeredLimit& limit) const {
    limit = TriggeredLimit::None;
    if (cameraRange == nullptr) {
        return position;
    }
    const platform::Transform& volume = cameraRange->transform();
    const glm::vec3 centre = volume.position() + cameraRange->Center();
    // A negative scale would make the half size negative; taking its absolute value keeps low at
    // or below high, as std::clamp requires.
    const glm::vec3 half = cameraRange->Size() * volume.lossyScale() * 0.5f;
    const glm::vec3 low = centre - glm::abs(half);
    const glm::vec3 high = centre + glm::abs(half);
    constexpr TriggeredLimit axes[] = {TriggeredLimit::X, TriggeredLimit::Y, TriggeredLimit::Z};
    glm::vec3 clamped = position;
    for (int axis = 0; axis < 3; ++axis) {
        // Reports the first axis that touches or passes its bound, in X, Y, Z order; a position
        // exactly on the bound counts. Every axis is clamped regardless.
        if (limit == TriggeredLimit::None &&
            (position[axis] <= low[axis] || position[axis] >= high[axis])) {
            limit = axes[axis];
        }
        clamped[axis] = std::clamp(position[axis], low[axis], high[axis]);
    }
    return clamped;
}

void CameraController::SetTargetToFollow(platform::Transform* target) {
    target_ = target;
    followVelocity_ = glm::vec3(0.0f);
    targetHasLife_ = false;
    targetLife_.Reset();
    // The raw transform pointer cannot tell when its object is gone, so the first component is
    // watched in its place. A target without components is not watched, and whoever set it must
    // clear it in time.
    if (target != nullptr && !target->gameObject().components().empty()) {
        targetLife_ = target->gameObject().components().front().get();
        targetHasLife_ = true;
    }
}

platform::Transform* CameraController::Target() const {
    if (targetHasLife_ && !targetLife_) {
        return nullptr;
    }
    return target_;
}

void CameraController::DoMoveCameraOneTime(platform::Transform* target, float duration) {
    if (target == nullptr || cameraMain_ == nullptr) {
        return;
    }
    // The goal is worked out once, so a target that moves during the tween is not chased.
    const glm::vec3 goal = RaycastUtil::GetTopPlaneRaycastPoint(*cameraMain_, target->position());
    engine().Facility<platform::TweenSystem>().Move(transform(), goal, duration).SetLink(*this);
}

void CameraController::ShakeCamera() {
    // The parent is shaken because LateUpdate keeps writing this transform's own position. A
    // camera without a parent does not shake.
    platform::Transform* parent = transform().parent();
    if (parent == nullptr) {
        return;
    }
    engine()
        .Facility<platform::TweenSystem>()
        .ShakePosition(*parent, 2.0f, glm::vec3(1.0f), 10, 90.0f, false, true)
        .SetLink(*this);
}

void CameraController::SetMainCameraRendering(bool enabled) {
    if (cameraMain_ != nullptr) {
        cameraMain_->SetEnabled(enabled);
    }
}

bool CameraController::IsAnyViewActive() const {
    return UI::ViewQueries::IsAnyViewActive();
}

void CameraController::SetGesturesLocked(bool locked) {
    SetLockGestures(locked);
    // Picking has its own lock, so both are switched together when a picker exists.
    if (RaycastInputController* picking = RaycastInputController::Instance()) {
        picking->SetLockGestures(locked);
    }
}

bool CameraController::IsObjectVisible(const platform::Renderer& renderer) const {
    return Utils::CameraUtil::IsObjectVisible(cameraMain_, renderer);
}

void CameraController::LateUpdate() {
    const platform::FrameTime& time = engine().time();
    // Following runs on scaled time and stands still when that is stopped, while the zoom easing
    // uses unscaled time and carries on.
    Follow(time.deltaTime);
    Glide();
    SpringBack(time.unscaledDeltaTime);
}

void CameraController::Follow(float deltaTime) {
    platform::Transform* target = Target();
    if (target == nullptr) {
        // Target also answers null for a target that has died, so the stale pointer is dropped
        // here.
        target_ = nullptr;
        return;
    }
    if (cameraMain_ == nullptr) {
        return;
    }
    const glm::vec3 goal = RaycastUtil::GetTopPlaneRaycastPoint(*cameraMain_, target->position());
    transform().SetPosition(
        SmoothDamp(transform().position(), goal, followVelocity_, followSmoothTime, deltaTime));
}

void CameraController::Glide() {
    // Damping applies once per frame, also during a drag: at 0.9 a speed of 1 becomes 0.9, then
    // 0.81. While panning the velocity is only stored, since OnPan moves the camera itself.
    panVelocity_ *= panDampening;
    if (isPanning_) {
        return;
    }
    TriggeredLimit limit = TriggeredLimit::None;
    const glm::vec3 position = Clamp(transform().position() + panVelocity_, limit);
    // Drops the speed into the reported edge so that it does not keep pushing there; the other
    // axis glides on.
    if (limit == TriggeredLimit::X) {
        panVelocity_.x = 0.0f;
    } else if (limit == TriggeredLimit::Z) {
        panVelocity_.z = 0.0f;
    }
    transform().SetPosition(position);
}

void CameraController::SpringBack(float unscaledDeltaTime) {
    if (isZooming_ || cameraMain_ == nullptr) {
        return;
    }
    const float size = cameraMain_->orthographicSize();
    // Covers a share of the remaining distance: a 0.016 s frame takes 16 percent, so size 4 under
    // a minimum of 5 becomes 4.16. The cap at 1 stops a long frame from jumping past the limit.
    const float step = std::clamp(unscaledDeltaTime * 10.0f, 0.0f, 1.0f);
    if (size < ortoZoomMin) {
        cameraMain_->SetOrthographicSize(size + (ortoZoomMin - size) * step);
    } else if (size > ortoZoomMax) {
        cameraMain_->SetOrthographicSize(size + (ortoZoomMax - size) * step);
    }
}

}  // namespace Brimvale::Controllers
