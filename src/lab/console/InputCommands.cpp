// Input as a player's finger gives it: taps, drags, pinches, the wheel and keys in screen pixels
// (origin top left). They go through the app's injector (real SDL events in the window, the
// gesture service headless), answer at once and play out over the frames that follow.

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <string>

#include "core/EventsController.h"
#include "lab/GameHost.h"
#include "lab/console/Console.h"
#include "lab/console/ScreenTargets.h"
#include "platform/display/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputInjector.h"
#include "platform/time/Engine.h"
#include "ui/InputControllerEvents.h"

namespace Brimvale {
namespace {

using Arguments = Console::Arguments;
using nlohmann::ordered_json;

// Used when the optional seconds argument is left out, so `drag 10 10 200 10` lasts 0.3 seconds.
constexpr double kDefaultGestureSeconds = 0.3;
constexpr double kLongestGesture = 10.0;
// Bounds the size of the count and not its sign: -100 and 100 pass, 100.5 is refused.
constexpr double kMostWheelClicks = 100.0;

// A point on the screen from two arguments; one off the screen is refused.
glm::vec2 ScreenPoint(platform::Engine& engine, const Arguments& arguments, size_t index) {
    // The size is read from the screen on each call and not kept, so the bounds are those the
    // screen reports when the command runs. The y argument is taken from the place right after x,
    // so `index` names the first of a pair.
    const platform::Screen& screen = engine.Facility<platform::Screen>();
    const double x = Console::Number(arguments, index, "x");
    const double y = Console::Number(arguments, index + 1, "y");
    // The throw comes before a handler has asked the injector for anything, so a refused point
    // leaves no half-made gesture. For example, (-1, 10) stops here and the message gives the
    // screen's size for a corrected try.
    if (x < 0 || y < 0 || x > screen.width() || y > screen.height()) {
        throw CommandError("the point (" + std::to_string(x) + ", " + std::to_string(y) +
                           ") is off the " + std::to_string(screen.width()) + " x " +
                           std::to_string(screen.height()) + " screen");
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Reads the optional last argument of a gesture. Callers run ExpectCount first, so an index past
// the end can mean just that the argument was left out, not that the command was malformed.
double GestureSeconds(const Arguments& arguments, size_t index) {
    if (index >= arguments.size()) {
        return kDefaultGestureSeconds;
    }
    const double seconds = Console::NonNegativeNumber(arguments, index, "seconds");
    // The limit itself is allowed: 10 passes and 10.5 is refused. Zero also passes and reaches the
    // injector as it is.
    if (seconds > kLongestGesture) {
        throw CommandError("a gesture lasts at most ten seconds");
    }
    return seconds;
}

// Looked up through the engine for each command, so no handler keeps a reference to the injector
// between calls.
platform::InputInjector& Injector(platform::Engine& engine) {
    return engine.Facility<platform::Input>().injector();
}

ordered_json Point(glm::vec2 at) {
    return ordered_json::array({at.x, at.y});
}

// What the input controller raised lately, oldest first, for scripts that check the back key
// and the touch phases.
class InputEventLog {
public:
    using Event = Controllers::InputControllerEventType;
    static constexpr size_t kKept = 32;

    // Registration hands out `this`, so from here on the log must stay at the same address until
    // the destructor has run.
    InputEventLog() { Listen(true); }
    // Takes back each registration while the members still exist; without it the events controller
    // would keep a pointer to a destroyed log.
    ~InputEventLog() { Listen(false); }
    // A copy would not be registered itself, yet its destructor would still unregister, so copying
    // is ruled out. That is also why the console's handler shares the log through a pointer.
    InputEventLog(const InputEventLog&) = delete;
    InputEventLog& operator=(const InputEventLog&) = delete;

    // Returns a copy and clears nothing, so two calls with no event in between give the same list.
    ordered_json Events() const { return std::vector<std::string>(seen_.begin(), seen_.end()); }

private:
    // One list serves both registering and unregistering, so an event added here is also removed
    // at the end. Such an event needs a place in `names_` too.
    void Listen(bool on) {
        Toggle<Event::ScreenTouchBegan>(on, "ScreenTouchBegan");
        Toggle<Event::ScreenTouchEnded>(on, "ScreenTouchEnded");
        Toggle<Event::ScreenTouchCanceled>(on, "ScreenTouchCanceled");
        Toggle<Event::ScreenTouchMoved>(on, "ScreenTouchMoved");
        Toggle<Event::ButtonEscape>(on, "ButtonEscape");
    }
    // The listener is called without arguments, so it can't be told which event fired. Making a
    // separate Note for each event carries that in the template parameter, and the same instance
    // is named again when unregistering.
    template <Event E>
    void Toggle(bool on, const char* name) {
        // The name is stored before the listener is registered, so Note finds it from the very
        // first event.
        names_[static_cast<size_t>(E)] = name;
        if (on) {
            EventsController::RegisterListener(E, this, &InputEventLog::Note<E>);
        } else {
            EventsController::UnregisterListener(E, this, &InputEventLog::Note<E>);
        }
    }
    template <Event E>
    void Note() {
        // Adds first and trims after: the 33rd event makes the size 33, the oldest goes and 32
        // remain. A long drag with many moves can therefore push its own ScreenTouchBegan out.
        seen_.push_back(names_[static_cast<size_t>(E)]);
        if (seen_.size() > kKept) {
            seen_.pop_front();
        }
    }

    // Indexed by the event's enum value, so the listened events must have values from 0 to 4.
    // Listening to one with a higher value needs a larger array.
    std::array<std::string, 5> names_;
    std::deque<std::string> seen_;
};

}  // namespace

void AddInputCommands(Console& console) {
    // The handlers capture this reference, which binds them to the engine itself and not to the
    // local name. They stay usable after this function returns, as long as the engine outlives
    // them.
    platform::Engine& engine = console.host().engine();

    console.Add("tap", "tap <x> <y>", [&engine](const Arguments& arguments) {
        Console::ExpectCount(arguments, 2, 2, "tap <x> <y>");
        const glm::vec2 at = ScreenPoint(engine, arguments, 0);
        Injector(engine).Tap(at);
        return ordered_json{{"tap", Point(at)}};
    });
    console.Add(
        "drag", "drag <x0> <y0> <x1> <y1> [seconds]", [&engine](const Arguments& arguments) {
            Console::ExpectCount(arguments, 4, 5, "drag <x0> <y0> <x1> <y1> [seconds]");
            const glm::vec2 from = ScreenPoint(engine, arguments, 0);
            // Each point takes two arguments, so the second starts at index 2 and the optional
            // seconds sit at index 4.
            const glm::vec2 to = ScreenPoint(engine, arguments, 2);
            const double seconds = GestureSeconds(arguments, 4);
            Injector(engine).Drag(from, to, seconds);
            return ordered_json{{"drag", {from.x, from.y, to.x, to.y}}, {"seconds", seconds}};
        });
    console.Add("pinch", "pinch <x> <y> <scale> [seconds]", [&engine](const Arguments& arguments) {
        Console::ExpectCount(arguments, 3, 4, "pinch <x> <y> <scale> [seconds]");
        const glm::vec2 at = ScreenPoint(engine, arguments, 0);
        const double scale = Console::Number(arguments, 2, "the scale");
        // A scale is a factor, so zero and negative values have no meaning here; 0.5 and 20 pass,
        // 20.5 does not.
        if (scale <= 0 || scale > 20) {
            throw CommandError("the scale must be above 0 and at most 20");
        }
        const double seconds = GestureSeconds(arguments, 3);
        Injector(engine).Pinch(at, static_cast<float>(scale), seconds);
        return ordered_json{{"pinch", Point(at)}, {"scale", scale}, {"seconds", seconds}};
    });
    console.Add("wheel", "wheel <x> <y> <clicks>", [&engine](const Arguments& arguments) {
        Console::ExpectCount(arguments, 3, 3, "wheel <x> <y> <clicks>");
        const glm::vec2 at = ScreenPoint(engine, arguments, 0);
        const double clicks = Console::Number(arguments, 2, "the clicks");
        // Zero would be a turn of the wheel that moves nothing. The sign gives the direction, and
        // fractions such as 0.5 are let through.
        if (clicks == 0 || std::abs(clicks) > kMostWheelClicks) {
            throw CommandError("the clicks must be between -100 and 100 and not 0");
        }
        Injector(engine).Wheel(at, static_cast<float>(clicks));
        return ordered_json{{"wheel", Point(at)}, {"clicks", clicks}};
    });
    console.Add("key", "key <escape|f11>", [&engine](const Arguments& arguments) {
        Console::ExpectCount(arguments, 1, 1, "key <escape|f11>");
        // The name is resolved before anything is pressed, so an unknown one presses no key.
        const auto key = platform::KeyFromName(arguments[0]);
        if (!key) {
            throw CommandError("unknown key \"" + arguments[0] + "\" (escape, f11)");
        }
        Injector(engine).PressKey(*key);
        return ordered_json{{"key", arguments[0]}};
    });
    // Created at registration and not at the first query, so events raised before `input-events`
    // is first called are already in it. The handler's shared pointer keeps the log alive and
    // listening.
    auto log = std::make_shared<InputEventLog>();
    console.Add("input-events", "input-events", [log](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "input-events");
        return ordered_json{{"events", log->Events()}};
    });
    console.Add("tap-object", "tap-object <SectionType|object name>",
                [&engine](const Arguments& arguments) {
                    Console::ExpectCount(arguments, 1, 1, "tap-object <SectionType|object name>");
                    const ScreenTarget target = FindScreenTarget(engine, arguments[0]);
                    // A target can be found and still be out of view. Tapping its position would
                    // then miss it or hit something else, so the command refuses and reports where
                    // the target would be.
                    if (!target.visible) {
                        throw CommandError(arguments[0] + " is not on screen (it would be at " +
                                           std::to_string(target.screen.x) + ", " +
                                           std::to_string(target.screen.y) + ")");
                    }
                    Injector(engine).Tap(target.screen);
                    return ordered_json{{"tap", Point(target.screen)}, {"target", arguments[0]}};
                });
}

}  // namespace Brimvale
