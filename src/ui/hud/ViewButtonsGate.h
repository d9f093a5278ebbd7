#pragma once
// Shows a button only while the running game has the view it opens: the HUD is authored with
// every button, and the build decides which views exist. Checked at start and every 30th frame
// (views announce themselves as they start). It sits above the buttons so it keeps checking
// while they are hidden.
//
// Content ("ViewButtonsGate"): "views" (type names) and "buttons" (Buttons), pairwise.

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace platform::ui {
class Button;
}

namespace Brimvale::UI {

class ViewButtonsGate final : public platform::Component {
public:
    static constexpr int checkFrames = 30;

    void Configure(platform::FieldReader& fields) override;
    void Refresh();

protected:
    void Start() override { Refresh(); }
    void Update() override;

private:
    std::vector<std::string> views_;
    std::vector<platform::ui::Button*> buttons_;
};

}  // namespace Brimvale::UI
