#pragma once
// The loading screen: a timed progress bar that runs once the save has been read and then asks
// for the set-up scene.
//
// Content ("UILoadingSceneView"): optionally "progressBar" (a filled Image showing the value).

#include "platform/scene/Component.h"

namespace platform::ui {
class Image;
}

namespace Brimvale::UI {

class UILoadingSceneView : public platform::Component {
public:
    void Configure(platform::FieldReader& fields) override;
    // The bar's value on its 0..1 range; the window draws it.
    float progressBar() const { return progressBar_; }
    bool IsRunning() const { return sequence_.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameDataLoaded();
    platform::Routine LoadingSequence();
    void SetProgress(float value);

    float progressBar_ = 0;
    platform::ui::Image* progressImage_ = nullptr;
    platform::RoutineHandle sequence_;
};

}  // namespace Brimvale::UI
