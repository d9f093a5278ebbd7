#pragma once
// A view's show and hide as flow actions: the show slides the panel's parts in, the hide
// slides it out and then finishes the view's hide.
//
//   {"type": "ShowHideViewTween", "doShowUI": "showSlide", "doHideUI": "hideSlide"}

#include "platform/scene/Component.h"
#include "ui/views/IShowHideAnimation.h"

namespace TesselModules::FlowActions {
class DoHideUI;
class DoShowUI;
}  // namespace TesselModules::FlowActions

namespace Brimvale::UI {

class ShowHideViewTween final : public platform::Component, public IShowHideAnimation {
public:
    void Configure(platform::FieldReader& fields) override;
    void StartHideTween(std::function<void()> onComplete) override;
    void StartShowTween() override;

private:
    TesselModules::FlowActions::DoShowUI* doShowUI_ = nullptr;
    TesselModules::FlowActions::DoHideUI* doHideUI_ = nullptr;
};

}  // namespace Brimvale::UI
