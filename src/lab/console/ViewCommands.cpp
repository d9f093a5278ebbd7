// What is on screen and the player's presses: views, ui, press and back. Besides the views,
// `ui` and `press` reach the frames of the HUD (root canvases that are no view, like the
// right-hand column), by the frame's object name.
//
// In the window `press` is a real click on the element's centre and `back` the Escape key, both
// pushed through the window's input injector so the whole input path runs (they take effect
// over the frames that follow). Headless, `press` taps the interface's pointer router at once
// and `back` raises the back button's event, which is what the input layer would do.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

#include "core/EventsController.h"
#include "lab/GameHost.h"
#include "lab/console/Console.h"
#include "lab/console/ViewPress.h"
#include "platform/input/Input.h"
#include "platform/input/InputInjector.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"
#include "ui/InputControllerEvents.h"
#include "ui/views/CanvasController.h"

namespace Brimvale {

void AddViewCommands(Console& console);

namespace {

using Arguments = Console::Arguments;
using Controllers::Project::CanvasController;
using nlohmann::ordered_json;

// Commands call this on each run, since the manager appears only with the set-up scene. The
// reference is meant for that one run and is not kept.
CanvasController& Views() {
    CanvasController* views = CanvasController::Instance();
    if (views == nullptr) {
        throw CommandError("there is no view manager (the set-up scene has not loaded)");
    }
    return *views;
}

platform::ui::UiSystem& Interface(Console& console) {
    return console.host().engine().Facility<platform::ui::UiSystem>();
}

// The root objects of the screen's frames that are no view, shown or not.
std::vector<platform::GameObject*> Frames(Console& console, const CanvasController& views) {
    // Taken once and reused for each canvas below.
    const std::vector<UI::BaseView*> all = views.GetAllBaseViews();
    std::vector<platform::GameObject*> frames;
    for (platform::ui::Canvas* canvas : Interface(console).canvases()) {
        platform::GameObject& root = canvas->gameObject();
        // Compares addresses, not names: a canvas belongs to a view only if both sit on the very
        // same object. Without this test a view's own canvas would be listed a second time as a
        // frame.
        const bool isView = std::ranges::any_of(
            all, [&](const UI::BaseView* view) { return &view->gameObject() == &root; });
        if (!isView) {
            frames.push_back(&root);
        }
    }
    return frames;
}

// Null means there is no window to inject into, either because there is no input facility or
// because it has no injector. Callers take that as the sign to act directly on the interface.
platform::InputInjector* WindowInjector(Console& console) {
    const auto* input = console.host().engine().FindFacility<platform::Input>();
    return input != nullptr ? input->windowInjector() : nullptr;
}

// A frame has no IsVisible of its own, so its canvas decides. An object without a canvas counts as
// not shown.
bool FrameShown(const platform::GameObject& frame) {
    const auto* canvas = frame.GetComponent<platform::ui::Canvas>();
    return canvas != nullptr && canvas->isActiveAndEnabled();
}

// Missing text or font size is written as null, so the keys are the same for any element. The
// rectangle holds bare numbers and therefore becomes an array of x, y, width and height, such as
// [10, 20, 200, 50], while the named pairs around it form an object.
ordered_json Describe(const platform::ui::ElementInfo& element) {
    return ordered_json{
        {"id", element.id},
        {"type", element.type},
        {"text", element.text ? ordered_json(*element.text) : ordered_json(nullptr)},
        {"fontSize", element.fontSize ? ordered_json(*element.fontSize) : ordered_json(nullptr)},
        {"interactable", element.interactable},
        {"rect", {element.rect.x, element.rect.y, element.rect.width, element.rect.height}},
        {"overflow", element.overflow}};
}

// There is no default case, so a compiler can warn when a new problem is added without a text.
// None leaves the switch and gives an empty string; PressElement does not ask for it.
const char* Reason(platform::ui::PressProblem problem) {
    switch (problem) {
        case platform::ui::PressProblem::NotFound:
            return "not found";
        case platform::ui::PressProblem::Hidden:
            return "hidden";
        case platform::ui::PressProblem::NotInteractable:
            return "not interactable";
        case platform::ui::PressProblem::Covered:
            return "covered";
        case platform::ui::PressProblem::None:
            break;
    }
    return "";
}

}  // namespace

// Finds the element, checks that it can be pressed and taps its centre; a refusal is thrown with
// its reason. The rating command uses it too, so both share one set of checks.
void PressElement(Console& console, const std::string& id) {
    CanvasController& views = Views();
    std::vector<platform::GameObject*> roots;
    // Hidden views are searched as well, so that an element in one of them can be refused with its
    // real reason and not as "not found".
    for (UI::BaseView* view : views.GetAllBaseViews()) {
        roots.push_back(&view->gameObject());
    }
    for (platform::GameObject* frame : Frames(console, views)) {
        roots.push_back(frame);
    }
    platform::GameObject* element = nullptr;
    for (platform::GameObject* root : roots) {
        // The first root with a match wins. Views were added before frames, so a view's element
        // takes precedence over a frame's with the same id. After a failed search the pointer is
        // null.
        if ((element = platform::ui::UiQuery::Find(*root, id)) != nullptr) {
            break;
        }
    }
    platform::ui::UiQuery query(Interface(console));
    // Filled in by CanPress, so it is a usable point only once the check has passed. The null test
    // comes first because CanPress needs a real element.
    glm::vec2 centre(0.0f);
    const platform::ui::PressProblem problem = element == nullptr
                                                   ? platform::ui::PressProblem::NotFound
                                                   : query.CanPress(*element, centre);
    if (problem != platform::ui::PressProblem::None) {
        throw CommandError("cannot press \"" + id + "\": " + Reason(problem));
    }
    // Both ways tap the same point. The window's injector sends it through the input path over
    // later frames; the query acts at once.
    if (platform::InputInjector* window = WindowInjector(console)) {
        window->Tap(centre);
    } else {
        query.Tap(centre);
    }
}

// Finds a view by its type name, visible or not, and throws instead of returning null. Callers
// that need a visible view must test that themselves.
UI::BaseView& ViewOfType(std::string_view type) {
    UI::BaseView* view = Views().GetView(type);
    if (view == nullptr) {
        throw CommandError("no view of type \"" + std::string(type) + "\"");
    }
    return *view;
}

void AddViewCommands(Console& console) {
    console.Add("views", "views", [](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "views");
        CanvasController& views = Views();
        ordered_json visible = ordered_json::array();
        for (const UI::BaseView* view : views.visibleViews()) {
            visible.push_back(view->TypeName());
        }
        // There may be no current view; the key is then present with null, not left out.
        const UI::BaseView* current = views.currentView();
        return ordered_json{{"visible", std::move(visible)},
                            {"current", current != nullptr ? ordered_json(current->TypeName())
                                                           : ordered_json(nullptr)}};
    });
    console.Add("ui", "ui [ViewType | FrameName]", [&console](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 1, "ui [ViewType | FrameName]");
        CanvasController& views = Views();
        std::vector<platform::GameObject*> shown;
        if (arguments.empty()) {
            // Without a name, visible views come first and shown frames follow, which fixes the
            // order of the elements in the answer.
            for (UI::BaseView* view : views.GetAllBaseViews()) {
                if (view->IsVisible()) {
                    shown.push_back(&view->gameObject());
                }
            }
            for (platform::GameObject* frame : Frames(console, views)) {
                if (FrameShown(*frame)) {
                    shown.push_back(frame);
                }
            }
        } else if (UI::BaseView* view = views.GetView(arguments[0])) {
            // A view's type name is tried before the frame names. A named view that is hidden is
            // an error, since an empty list would look like a view without elements.
            if (!view->IsVisible()) {
                throw CommandError("the view \"" + arguments[0] + "\" is not visible");
            }
            shown.push_back(&view->gameObject());
        } else {
            // Kept in a local variable because the iterator found below points into it and is used
            // until the end of this branch. If two frames share a name, the first one in canvas
            // order is taken.
            const auto frames = Frames(console, views);
            const auto frame = std::ranges::find_if(
                frames, [&](platform::GameObject* root) { return root->name() == arguments[0]; });
            if (frame == frames.end()) {
                throw CommandError("no view of type \"" + arguments[0] + "\"");
            }
            if (!FrameShown(**frame)) {
                throw CommandError("the frame \"" + arguments[0] + "\" is not shown");
            }
            shown.push_back(*frame);
        }
        platform::ui::UiQuery query(Interface(console));
        ordered_json elements = ordered_json::array();
        // Elements of all roots go into one flat list; there is no field that tells which root an
        // element came from.
        for (platform::GameObject* root : shown) {
            for (const auto& element : query.Describe(*root)) {
                elements.push_back(Describe(element));
            }
        }
        return ordered_json{{"elements", std::move(elements)}};
    });
    console.Add("press", "press <element id>", [&console](const Arguments& arguments) {
        Console::ExpectCount(arguments, 1, 1, "press <element id>");
        // Throws when the press is refused, so the answer below means the tap was sent. In a
        // window its effect may still be to come.
        PressElement(console, arguments[0]);
        return ordered_json{{"pressed", arguments[0]}};
    });
    console.Add("back", "back", [&console](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "back");
        if (platform::InputInjector* window = WindowInjector(console)) {
            window->PressKey(platform::Key::Escape);  // the input controller raises it
        } else {
            // Raised directly because no key press exists without a window. Listeners get the same
            // event that the Escape key leads to in the window.
            EventsController::TriggerEvent(Controllers::InputControllerEventType::ButtonEscape);
        }
        return ordered_json{{"back", true}};
    });
}

}  // namespace Brimvale
