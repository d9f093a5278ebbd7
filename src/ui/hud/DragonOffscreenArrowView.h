#pragma once
// The arrow at the screen's edge that points at the dragon while it flies out of view; a tap
// on it brings the camera to the dragon. The dragon's flight gives it its target and takes it
// away again (DoShowDragonOffscreenArrowView, DoHideDragonOffscreenArrowView). It never enters
// the back stack and never counts as an open view.
//
// Content ("DragonOffscreenArrowView", a BaseView): "arrowContainer" (RectTransform, anchored
// where the dragon is, clamped to the screen), "arrowImage" (its RectTransform, bobbing). The
// arrow's button calls "OnArrowTapped".
//   {"type": "DoShowDragonOffscreenArrowView", "dragonRenderer": "<id>"}
//   {"type": "DoHideDragonOffscreenArrowView"}

#include "platform/tween/Tween.h"
#include "tutorial/flow/BaseFlowAction.h"
#include "ui/views/BaseView.h"

namespace platform {
class Renderer;
}
namespace platform::ui {
class RectTransform;
}

namespace Brimvale::UI {

class DragonOffscreenArrowView final : public BaseView {
public:
    DragonOffscreenArrowView();
    void Configure(platform::FieldReader& fields) override;

    void Set(platform::Renderer* target);
    platform::Renderer* targetRenderer() const { return targetRenderer_; }
    bool ArrowShown() const;
    void OnArrowTapped();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void ShowArrow(bool shown);

    platform::ui::RectTransform* arrowContainer_ = nullptr;
    platform::ui::RectTransform* arrowImage_ = nullptr;
    platform::Renderer* targetRenderer_ = nullptr;
    platform::Tween bob_;
};

class DoShowDragonOffscreenArrowView final : public TesselModules::FlowActions::BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

private:
    platform::Renderer* dragonRenderer_ = nullptr;
};

class DoHideDragonOffscreenArrowView final : public TesselModules::FlowActions::BaseFlowAction {
public:
    platform::Routine GetActionEnumerator() override;
};

}  // namespace Brimvale::UI
