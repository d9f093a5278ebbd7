#pragma once
// Gives the button it sits on the click sound and the click vibration. The button calls
// OnClick when it is clicked (a press released inside it).

#include "platform/scene/Component.h"

namespace Brimvale::UI {

class ClickButtonAudio : public platform::Component {
public:
    void OnClick();
    // What a click of any button gives: for presses that reach a view without a button.
    static void PlayClickFeedback();
};

}  // namespace Brimvale::UI
