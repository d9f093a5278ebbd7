#pragma once
// The bot's purchases made as a player makes them, through the screens: the panel is opened by
// tapping its section (or the demon cave, or the office for the build list) where `screen-of`
// finds it on screen, moving the camera there first when it is off screen, and the purchase is
// a `press` of the panel's real button. Game time passes while panels slide in and out.

#include <nlohmann/json.hpp>

#include <string>

#include "ui/bestvalue/PurchaseOption.h"

namespace platform {
class Engine;
}

namespace Brimvale {

class Console;

class ScreenPresses {
public:
    ScreenPresses(Console& console, platform::Engine& engine, double frameSeconds)
        : console_(console), engine_(engine), frameSeconds_(frameSeconds) {}

    // False, and nothing is bought, when the button is not pressable now.
    bool Press(const UI::PurchaseOption& option);

private:
    nlohmann::json Ask(const std::string& command);
    void Wait(double seconds);
    // Opens the view by tapping `target` unless it is open already for it.
    bool Open(const std::string& target, const std::string& view, bool panelOfSection);
    void CloseViews();

    Console& console_;
    platform::Engine& engine_;
    double frameSeconds_;
};

}  // namespace Brimvale
