#pragma once
// Flow actions that open and close views (a fade that ends by hiding its view, a tutorial
// that opens a panel).
//
//   {"type": "DoShowView", "view": "exitView"}
//   {"type": "DoHideView", "view": "fadeView", "useTween": false}

#include "tutorial/flow/BaseFlowAction.h"

namespace Brimvale::UI {

class BaseView;

class DoShowView final : public TesselModules::FlowActions::BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

private:
    BaseView* view_ = nullptr;
};

class DoHideView final : public TesselModules::FlowActions::BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

private:
    BaseView* view_ = nullptr;
    bool useTween_ = true;
};

}  // namespace Brimvale::UI
