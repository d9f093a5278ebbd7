#pragma once
// Gives the button it sits on the click sound and the click vibration. The button calls
// OnClick when it is clicked (a press released inside it), before it acts. Every button of the
// game carries one (the content check says so).

#include "platform/scene/Component.h"
#include "platform/ui/Selectable.h"

namespace Brimvale::UI {

class ClickButtonAudio : public platform::Component, public platform::ui::IClickHandler {
public:
    void OnClick() override;
    // What a click of any button gives: for presses that reach a view without a button.
    static void PlayClickFeedback();
};

}  // namespace Brimvale::UI
