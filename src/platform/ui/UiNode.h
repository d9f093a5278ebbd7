#pragma once
// A root canvas' elements as the layout sees them: a flat list in drawing order (parents
// before children), rebuilt only when an element appears, disappears or changes kind.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

#include "platform/ui/UiDrawData.h"
#include "platform/ui/UiGeometry.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask;
class RectTransform;
class ScrollRect;
class Selectable;
class UITransitionEffect;

struct UiNode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;  // none: the element fills its parent
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    RectMask* mask = nullptr;
    Selectable* selectable = nullptr;
    ScrollRect* scroll = nullptr;
    UITransitionEffect* effect = nullptr;
    int parent = -1;
    int end = 0;              // one past the last element of this one's subtree
    bool raycastable = true;  // no switched-off pointer tester on the way up

    // Computed by the layout.
    Rect local;  // in the element's own space
    Affine2 toCanvas;
    Affine2 fromCanvas;
    Rect clip;
    bool clipped = false;
    float alpha = 1.0f;
    bool driven = false;  // placed by the parent's layout group
    Rect drivenRect;
    glm::vec3 seenScale{1.0f};
    glm::quat seenRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct CanvasState {
    std::vector<UiNode> nodes;
    std::vector<UiVertex> vertices;  // canvas units
    unsigned dirty = 7;              // UiDirty bits
    float scale = 1.0f;
    glm::vec2 size{0.0f};
    int atlasRevision = -1;
    int order = 0;  // registration order, for a stable sort
};

}  // namespace platform::ui
