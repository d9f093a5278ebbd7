/*
 * Reads the laid-out node list of a canvas to tell what is shown, and checks whether an element
 * could be pressed. Describe and CanPress run the system's Update first, so that nodes, rectangles
 * and clips match the current state of the scene. CanPress also gives the screen point that Tap
 * then sends through the pointer router, so a simulated tap takes the router's own path.
 */
#include "platform/ui/UiQuery.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiNode.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {
namespace {

bool IsWithin(const GameObject& object, const GameObject& root) {
    return &object == &root || object.transform().IsChildOf(root.transform());
}

// The node of `object` in its root canvas, or -1 when it is not shown there.
int NodeOf(const Canvas& canvas, const GameObject& object) {
    const auto& nodes = canvas.state().nodes;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].object == &object) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Multiplies the factors up the parent chain afresh, since UiNode::alpha is written only while a
// mesh is built and goes stale when drawing is off. A group at 0.5 inside another at 0.5 gives
// 0.25.
float AlphaOf(const CanvasState& state, int index) {
    float alpha = 1.0f;
    for (int at = index; at >= 0; at = state.nodes[static_cast<size_t>(at)].parent) {
        const UiNode& node = state.nodes[static_cast<size_t>(at)];
        if (node.group != nullptr) {
            alpha *= node.group->alpha();
        }
        if (node.effect != nullptr) {
            alpha *= node.effect->effectFactor();
        }
    }
    return alpha;
}

// Needs some alpha left and, under a mask, an overlap with the clip. Intersect clamps a negative
// extent to 0, so an element wholly to the left or right of its mask comes out with width 0.
bool Shown(const CanvasState& state, int index) {
    const UiNode& node = state.nodes[static_cast<size_t>(index)];
    return AlphaOf(state, index) > 0.0f &&
           (!node.clipped ||
            (node.clip.width > 0 && node.clip.height > 0 &&
             node.clip.Intersect(node.rect != nullptr ? node.rect->CanvasRect() : node.local)
                     .width > 0));
}

void ReadText(const Text& text, ElementInfo& info) {
    info.text = text.Shown();
    info.fontSize = text.shaped().fontSize;
    info.overflow = text.overflow();
}

}  // namespace

// Grows from the object upwards by prepending names: "Button", "Panel/Button",
// "Root/Panel/Button", stopping once the root's name is in. For the root itself the loop does not
// run; if `root` is not an ancestor, the path reaches up to the top of the tree.
std::string PathOf(const GameObject& object, const GameObject& root) {
    std::string path = object.name();
    for (const Transform* at = object.transform().parent(); at != nullptr && &object != &root;
         at = at->parent()) {
        path = at->gameObject().name() + "/" + path;
        if (&at->gameObject() == &root) {
            break;
        }
    }
    return path;
}

std::vector<ElementInfo> UiQuery::Describe(GameObject& root) {
    system_.Update();
    std::vector<ElementInfo> elements;
    Canvas* canvas = nullptr;
    // Overwrites on the way up, so the topmost canvas wins; its node list also holds the elements
    // of canvases nested in it.
    for (const Transform* at = &root.transform(); at != nullptr; at = at->parent()) {
        if (auto* found = at->gameObject().GetComponent<Canvas>()) {
            canvas = found;
        }
    }
    if (canvas == nullptr || !canvas->isActiveAndEnabled()) {
        return elements;
    }
    const CanvasState& state = canvas->state();
    for (size_t i = 0; i < state.nodes.size(); ++i) {
        const UiNode& node = state.nodes[i];
        // Nodes with no graphic, selectable or scroll view are mere containers and are left out.
        if (!IsWithin(*node.object, root) ||
            (node.graphic == nullptr && node.selectable == nullptr && node.scroll == nullptr)) {
            continue;
        }
        if (!Shown(state, static_cast<int>(i))) {
            continue;
        }
        ElementInfo info;
        info.object = node.object;
        info.id = PathOf(*node.object, root);
        info.rect = node.rect != nullptr ? node.rect->CanvasRect() : node.local;
        // Selectable is tested before the scroll view and the graphic, so a button with a
        // background image is reported as a button. Its label still follows as an element of its
        // own when the loop reaches it.
        if (node.selectable != nullptr) {
            info.type = dynamic_cast<Toggle*>(node.selectable) != nullptr ? "Toggle" : "Button";
            info.interactable = node.selectable->IsInteractableInHierarchy();
            // A button reads as the first text on it.
            for (size_t k = i + 1; k < static_cast<size_t>(node.end); ++k) {
                if (auto* text = dynamic_cast<Text*>(state.nodes[k].graphic)) {
                    ReadText(*text, info);
                    break;
                }
            }
        } else if (node.scroll != nullptr) {
            info.type = "ScrollView";
        } else if (auto* text = dynamic_cast<Text*>(node.graphic)) {
            info.type = "Text";
            ReadText(*text, info);
        } else {
            info.type = "Image";
        }
        elements.push_back(std::move(info));
    }
    return elements;
}

GameObject* UiQuery::Find(GameObject& root, std::string_view path) {
    // Without a slash, substr takes the whole path, so the bare root name returns the root itself.
    const size_t slash = path.find('/');
    if (path.substr(0, slash) != root.name()) {
        return nullptr;
    }
    GameObject* at = &root;
    // For "Root/Panel/Button" the first turn looks up "Panel", the second "Button", where no slash
    // is left and the loop breaks. `slash` does not change; a missing child ends the loop with
    // nullptr.
    while (at != nullptr && slash != std::string_view::npos) {
        path = path.substr(path.find('/') + 1);
        const std::string_view name = path.substr(0, path.find('/'));
        Transform* child = at->transform().Find(name);
        at = child != nullptr ? &child->gameObject() : nullptr;
        if (path.find('/') == std::string_view::npos) {
            break;
        }
    }
    return at;
}

// The checks go from the object outwards, and the first that fails is the answer. `screen` is
// written only when the centre can be projected, so it holds a new value for Covered and None
// alone.
PressProblem UiQuery::CanPress(GameObject& element, glm::vec2& screen) {
    system_.Update();
    if (!element.activeInHierarchy()) {
        return PressProblem::Hidden;
    }
    auto* rect = element.GetComponent<RectTransform>();
    Canvas* canvas = rect != nullptr ? rect->RootCanvas() : nullptr;
    if (canvas == nullptr || !canvas->isActiveAndEnabled()) {
        return PressProblem::Hidden;
    }
    const int node = NodeOf(*canvas, element);
    if (node < 0 || !Shown(canvas->state(), node)) {
        return PressProblem::Hidden;
    }
    auto* selectable = element.GetComponent<Selectable>();
    if (selectable == nullptr || !selectable->isActiveAndEnabled() ||
        !selectable->IsInteractableInHierarchy()) {
        return PressProblem::NotInteractable;
    }
    const std::optional<glm::vec2> centre =
        system_.CanvasToScreen(*canvas, rect->toCanvas().Apply(rect->rect().center()));
    if (!centre) {
        return PressProblem::Hidden;
    }
    screen = *centre;
    // A hit on a child, such as the label, still reaches the element; a hit on something else
    // means that it lies in front.
    const std::optional<UiHit> hit = system_.HitTest(screen);
    if (!hit || !IsWithin(*hit->object, element)) {
        return PressProblem::Covered;
    }
    return PressProblem::None;
}

// Both events share one point and one time, so the tap cannot turn into a drag. It uses pointer id
// 0, and a press still held under that id is dropped by the Down.
void UiQuery::Tap(glm::vec2 screen) {
    const double now = Engine::Current() != nullptr ? Engine::Current()->time().unscaledTime : 0.0;
    UiPointerRouter& router = system_.pointer();
    router.OnPointer({0, PointerPhase::Down, screen, now});
    router.OnPointer({0, PointerPhase::Up, screen, now});
}

}  // namespace platform::ui
