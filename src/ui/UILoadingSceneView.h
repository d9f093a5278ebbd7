#pragma once
// The loading screen: a timed progress bar that runs once the save has been read and then asks
// for the set-up scene.

#include "platform/scene/Component.h"

namespace Brimvale::UI {

class UILoadingSceneView : public platform::Component {
public:
    // The bar's value on its 0..1 range; the window draws it.
    float progressBar() const { return progressBar_; }
    bool IsRunning() const { return sequence_.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameDataLoaded();
    platform::Routine LoadingSequence();

    float progressBar_ = 0;
    platform::RoutineHandle sequence_;
};

}  // namespace Brimvale::UI
