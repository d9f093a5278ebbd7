#pragma once
// The fade from the loading screen into the game: once everything of a level has loaded, it
// plays its sequencer, once per scene instance.

#include "ui/views/BaseView.h"

namespace TesselModules::FlowActions {
class FlowActionsSequencer;
}

namespace Brimvale::UI {

class FadeScreenView final : public BaseView {
public:
    void Configure(platform::FieldReader& fields) override;
    bool backToGame() const { return backToGame_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPostEverythingLoaded();

    TesselModules::FlowActions::FlowActionsSequencer* sequencer_ = nullptr;
    bool backToGame_ = true;
};

}  // namespace Brimvale::UI
