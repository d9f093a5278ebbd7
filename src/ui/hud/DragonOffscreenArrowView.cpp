/*
 * Pins an arrow to the target's position on screen, clamped to the edges, and shows it only while
 * the target is out of the camera's view. Set stores the renderer and runs one update at once;
 * LateUpdate then repeats the placement each frame while the view is visible. A tap sends the
 * camera rig to the target. The two flow actions at the end work on the one view they get from the
 * CanvasController, giving it a target or taking it away.
 */
#include "ui/hud/DragonOffscreenArrowView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui/camera/CameraController.h"
#include "ui/camera/CameraUtil.h"
#include "ui/views/CanvasController.h"

namespace Brimvale::UI {
namespace {

using Controllers::CameraController;

constexpr float kMoveSeconds = 0.5f;

platform::Camera* MainCamera() {
    const CameraController* rig = CameraController::Instance();
    // Null while there is no rig, in which case LateUpdate leaves the arrow as it was.
    return rig != nullptr ? rig->CameraMain() : nullptr;
}

DragonOffscreenArrowView* ArrowView() {
    auto* views = Controllers::Project::CanvasController::Instance();
    return views != nullptr ? views->GetView<DragonOffscreenArrowView>() : nullptr;
}

}  // namespace

DragonOffscreenArrowView::DragonOffscreenArrowView() {
    AddCall("OnArrowTapped", &DragonOffscreenArrowView::OnArrowTapped);
}

void DragonOffscreenArrowView::Configure(platform::FieldReader& fields) {
    BaseView::Configure(fields);
    fields.Reference("arrowContainer", arrowContainer_);
    fields.Reference("arrowImage", arrowImage_);
}

void DragonOffscreenArrowView::Start() {
    BaseView::Start();
    ShowArrow(false);
    platform::TweenSystem* tweens = platform::TweenSystem::Of(engine());
    if (tweens != nullptr && arrowImage_ != nullptr) {
        // The bob moves the image and not the container, whose anchored position LateUpdate resets
        // to zero each frame.
        bob_ = tweens->PunchAnchorPos(*arrowImage_, glm::vec2(0.0f, 20.0f), 1.0f, 1, 1.0f)
                   .SetEase(platform::Ease::Linear)
                   .SetLoops(-1)
                   .SetLink(*this);
    }
}

void DragonOffscreenArrowView::Set(platform::Renderer* target) {
    targetRenderer_ = target;
    // Null hides the arrow. Otherwise it is switched on first, and the update below, if the view
    // is visible, places it and hides it again for a target already in view.
    ShowArrow(target != nullptr);
    if (target != nullptr) {
        LateUpdate();
    }
}

bool DragonOffscreenArrowView::ArrowShown() const {
    return arrowContainer_ != nullptr && arrowContainer_->gameObject().activeSelf();
}

void DragonOffscreenArrowView::ShowArrow(bool shown) {
    if (arrowContainer_ != nullptr && arrowContainer_->gameObject().activeSelf() != shown) {
        arrowContainer_->gameObject().SetActive(shown);
    }
}

void DragonOffscreenArrowView::LateUpdate() {
    const platform::Camera* camera = MainCamera();
    if (!IsVisible() || targetRenderer_ == nullptr || arrowContainer_ == nullptr ||
        camera == nullptr) {
        return;
    }
    const glm::vec3 target = targetRenderer_->transform().position();
    const glm::vec2 screen = camera->screenSize();
    const glm::vec3 point = camera->WorldToScreenPoint(target);
    // Turns pixels into fractions of the screen: x = 2400 on a width of 1920 gives 1.25, clamped
    // to 1, the right edge. The lower bound of 1 on the size prevents division by zero.
    const glm::vec2 viewport{std::clamp(point.x / std::max(screen.x, 1.0f), 0.0f, 1.0f),
                             std::clamp(point.y / std::max(screen.y, 1.0f), 0.0f, 1.0f)};
    // Both anchors take the same point, so with a zero offset the container sits at that fraction
    // of its parent.
    arrowContainer_->SetAnchors(viewport, viewport);
    arrowContainer_->SetAnchoredPosition(glm::vec2(0.0f));
    // In view space x runs right and y up from the view's centre, so atan2(x, y) measures the
    // angle from straight up. A target at (5, 5) gives 45, negated to -45 because positive turns
    // about z run anticlockwise.
    const glm::vec3 local = glm::vec3(camera->viewMatrix() * glm::vec4(target, 1.0f));
    const float degrees = -glm::degrees(std::atan2(local.x, local.y));
    arrowContainer_->transform().SetLocalRotation(
        glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
    // This tests the renderer's bounds, not the point used above, so a target whose centre is off
    // screen but whose edge is in view already hides the arrow.
    ShowArrow(!Utils::CameraUtil::IsObjectVisible(camera, *targetRenderer_));
}

void DragonOffscreenArrowView::OnArrowTapped() {
    CameraController* rig = CameraController::Instance();
    if (rig != nullptr && targetRenderer_ != nullptr) {
        rig->DoMoveCameraOneTime(&targetRenderer_->transform(), kMoveSeconds);
    }
}

void DoShowDragonOffscreenArrowView::Configure(platform::FieldReader& fields) {
    fields.Reference("dragonRenderer", dragonRenderer_);
}

platform::Routine DoShowDragonOffscreenArrowView::GetActionEnumerator() {
    if (DragonOffscreenArrowView* arrow = ArrowView()) {
        // The target is set before the view is shown. Without a view the action does nothing but
        // still takes its one frame.
        arrow->Set(dragonRenderer_);
        arrow->Show();
    }
    co_await platform::NextFrame();
}

platform::Routine DoHideDragonOffscreenArrowView::GetActionEnumerator() {
    if (DragonOffscreenArrowView* arrow = ArrowView()) {
        // Clearing the target hides the arrow and makes LateUpdate and taps do nothing, so the
        // renderer is no longer used from here on.
        arrow->Set(nullptr);
        arrow->Hide();
    }
    co_await platform::NextFrame();
}

}  // namespace Brimvale::UI
