// What is on screen and the player's presses: views, ui, press and back.
//
// `press` taps the element's centre through the interface's pointer router and `back` raises
// the back button's event, which is what the input layer does with a finger and the Escape key.
// Once the input injector is in, both go through it instead (one call each, below), so the
// window takes them as real SDL events.

#include <nlohmann/json.hpp>

#include "core/EventsController.h"
#include "lab/GameHost.h"
#include "lab/console/Console.h"
#include "lab/console/ViewPress.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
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

void PressElement(Console& console, const std::string& id) {
    platform::GameObject* element = nullptr;
    for (UI::BaseView* view : Views().GetAllBaseViews()) {
        if ((element = platform::ui::UiQuery::Find(view->gameObject(), id)) != nullptr) {
            break;
        }
    }
    platform::ui::UiQuery query(Interface(console));
    glm::vec2 centre(0.0f);
    const platform::ui::PressProblem problem = element == nullptr
                                                   ? platform::ui::PressProblem::NotFound
                                                   : query.CanPress(*element, centre);
    if (problem != platform::ui::PressProblem::None) {
        throw CommandError("cannot press \"" + id + "\": " + Reason(problem));
    }
    query.Tap(centre);  // with the input injector: injector.Tap(centre)
}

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
        const UI::BaseView* current = views.currentView();
        return ordered_json{{"visible", std::move(visible)},
                            {"current", current != nullptr ? ordered_json(current->TypeName())
                                                           : ordered_json(nullptr)}};
    });
    console.Add("ui", "ui [ViewType]", [&console](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 1, "ui [ViewType]");
        CanvasController& views = Views();
        std::vector<UI::BaseView*> shown;
        if (arguments.empty()) {
            for (UI::BaseView* view : views.GetAllBaseViews()) {
                if (view->IsVisible()) {
                    shown.push_back(view);
                }
            }
        } else {
            UI::BaseView& view = ViewOfType(arguments[0]);
            if (!view.IsVisible()) {
                throw CommandError("the view \"" + arguments[0] + "\" is not visible");
            }
            shown.push_back(&view);
        }
        platform::ui::UiQuery query(Interface(console));
        ordered_json elements = ordered_json::array();
        for (UI::BaseView* view : shown) {
            for (const auto& element : query.Describe(view->gameObject())) {
                elements.push_back(Describe(element));
            }
        }
        return ordered_json{{"elements", std::move(elements)}};
    });
    console.Add("press", "press <element id>", [&console](const Arguments& arguments) {
        Console::ExpectCount(arguments, 1, 1, "press <element id>");
        PressElement(console, arguments[0]);
        return ordered_json{{"pressed", arguments[0]}};
    });
    console.Add("back", "back", [](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "back");
        // With the input injector: injector.Key(Escape), which the input controller raises.
        EventsController::TriggerEvent(Controllers::InputControllerEventType::ButtonEscape);
        return ordered_json{{"back", true}};
    });
}

}  // namespace Brimvale
