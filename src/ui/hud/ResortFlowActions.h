#pragma once
// The flow actions of the resort change, played by the resort panel's buy button:
//
//   {"type": "DoCloseResortView"}                    the camera's burst, then the panel closes
//   {"type": "DoChangeLevelAction", "welcomeText": "<LocalizedText id>"}
//   {"type": "DoWelcomeToNewResortVibration"}        one frame, nothing else
//
// The change of resort does nothing in the last resort.

#include "tutorial/flow/BaseFlowAction.h"

namespace platform::ui {
class LocalizedText;
}

namespace Brimvale::UI {

class DoChangeLevelAction final : public TesselModules::FlowActions::BaseFlowAction {
public:
    void Configure(platform::FieldReader& fields) override;
    platform::Routine GetActionEnumerator() override;

private:
    platform::ui::LocalizedText* welcomeText_ = nullptr;
};

class DoCloseResortView final : public TesselModules::FlowActions::BaseFlowAction {
public:
    platform::Routine GetActionEnumerator() override;
};

class DoWelcomeToNewResortVibration final : public TesselModules::FlowActions::BaseFlowAction {
public:
    platform::Routine GetActionEnumerator() override;
};

}  // namespace Brimvale::UI
