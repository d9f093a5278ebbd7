#pragma once
// What is on screen, element by element, for the console, tests and bots: ids are paths of
// object names from a root (a view) down, the same in every language.

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiGeometry.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

class UiSystem;

struct ElementInfo {
    std::string id;
    std::string type;                 // Button, Toggle, ScrollView, Text or Image
    std::optional<std::string> text;  // as shown: tags resolved, pictures as [sprite=N]
    std::optional<float> fontSize;    // the size that text is shown at (scaled, best fit)
    bool interactable = false;
    Rect rect;  // canvas units, origin at the top left
    bool overflow = false;
    GameObject* object = nullptr;
};

enum class PressProblem { None, NotFound, Hidden, NotInteractable, Covered };

class UiQuery {
public:
    explicit UiQuery(UiSystem& system) : system_(system) {}

    // The shown elements below `root`, in drawing order.
    std::vector<ElementInfo> Describe(GameObject& root);
    // The object at `path` ("Root/Panel/Button") below `root`, whose name is the first part.
    static GameObject* Find(GameObject& root, std::string_view path);
    // Whether a tap on the element's centre would press it, and where that centre is on screen.
    PressProblem CanPress(GameObject& element, glm::vec2& screen);
    // A tap (down and up) at a screen point, through the pointer router.
    void Tap(glm::vec2 screen);

private:
    UiSystem& system_;
};

std::string PathOf(const GameObject& object, const GameObject& root);

}  // namespace platform::ui
