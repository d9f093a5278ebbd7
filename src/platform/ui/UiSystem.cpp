/*
 * Keeps the registered canvases laid out, merges them into one draw list and finds the element
 * under a screen point. Update refreshes each canvas in a cascade: a structure change rebuilds the
 * nodes and forces a layout, a layout forces a new mesh, and a new mesh forces a new draw list.
 * Nodes stand depth first, parents before children, so a forward pass can hand rectangles,
 * transforms, clips and alpha down, and a backward pass meets the topmost element first. drawList,
 * RaycastAll and HitTest call Update themselves.
 */
#include "platform/ui/UiSystem.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "platform/content/BuildSettings.h"
#include "platform/display/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMeshSink.h"
#include "platform/ui/UiNode.h"

namespace platform::ui {
namespace {

std::string FamilyOf(const Engine& engine) {
    const BuildSettings* build = const_cast<Engine&>(engine).services().build;
    // The conditional makes a temporary string, which the const reference keeps alive until the
    // function returns. Missing build settings and an empty entry both lead to the default family.
    const std::string& family = build != nullptr ? build->Get("fontFamily") : std::string();
    return family.empty() ? UiSystem::kDefaultFontFamily : family;
}

constexpr unsigned kMesh = static_cast<unsigned>(UiDirty::Mesh);
constexpr unsigned kLayout = static_cast<unsigned>(UiDirty::Layout);
constexpr unsigned kStructure = static_cast<unsigned>(UiDirty::Structure);

// Clockwise on screen is positive for the layout; a turn about +z reads counter-clockwise.
float ScreenAngle(const glm::quat& rotation) {
    return -glm::eulerAngles(rotation).z;
}

}  // namespace

// faces_ holds plain pointers to the fonts family_ owns, and atlas_ is built from faces_, so the
// members have to be initialised in this order and family_ has to outlive their use.
UiSystem::UiSystem(Engine& engine)
    : engine_(engine),
      screen_(&engine.Facility<Screen>()),
      family_(FontFamily::Resolve(FamilyOf(engine))),
      faces_{family_.regular.get(), family_.bold.get()},
      atlas_(faces_),
      router_(*this) {
    engine_.AddSystem(FramePhase::Render, *this);
}

UiSystem::~UiSystem() {
    engine_.RemoveSystem(*this);
}

void UiSystem::Register(Canvas& canvas) {
    // Registering a canvas again keeps its first order number, though it still asks for a new sort
    // and draw list. After Unregister it gets a new number and goes behind its equals.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvas.state().order = registrations_++;
        canvases_.push_back(&canvas);
    }
    sorted_ = false;
    changed_ = true;
    listDirty_ = true;
}

void UiSystem::Unregister(Canvas& canvas) {
    // Erasing keeps the remaining canvases in order, so sorted_ need not be reset.
    std::erase(canvases_, &canvas);
    listDirty_ = true;
    changed_ = true;
}

// Screen canvases come before world ones whatever their sort order, then lower sort orders, then
// earlier registration. BuildDrawList appends vertices in this order within each kind, and
// HitOrder depends on it to read from the top down.
void UiSystem::Sort() {
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        const bool aWorld = a->renderMode() == RenderMode::WorldSpace;
        const bool bWorld = b->renderMode() == RenderMode::WorldSpace;
        if (aWorld != bWorld) {
            return !aWorld;
        }
        if (a->sortOrder() != b->sortOrder()) {
            return a->sortOrder() < b->sortOrder();
        }
        return a->state().order < b->state().order;
    });
    sorted_ = true;
}

const std::vector<Canvas*>& UiSystem::canvases() {
    if (!sorted_) {
        Sort();
    }
    return canvases_;
}

// While drawing is off, layout and hit tests go on, but meshes and the draw list are not built.
// The mesh bits stay set meanwhile, so the first Update after switching on rebuilds them.
void UiSystem::SetDrawing(bool value) {
    if (value != drawing_) {
        drawing_ = value;
        for (Canvas* canvas : canvases_) {
            canvas->state().dirty |= kMesh;
        }
        listDirty_ = true;
    }
}

void UiSystem::SetTextScale(float scale) {
    // Zero, negative and NaN scales fail the comparison and are ignored.
    if (scale > 0.0f && scale != textScale_) {
        textScale_ = scale;
        // The texts take the scale when their canvas' elements are collected again.
        for (Canvas* canvas : canvases_) {
            canvas->state().dirty |= kStructure;
        }
        changed_ = true;
    }
}

void UiSystem::SetCamera(const glm::mat4& view, const glm::mat4& projection) {
    // The first camera must get through even if it equals the initial matrices, because hasCamera_
    // is what enables projecting world canvases.
    if (view != view_ || projection != projection_ || !hasCamera_) {
        view_ = view;
        projection_ = projection;
        hasCamera_ = true;
        for (Canvas* canvas : canvases_) {
            if (canvas->renderMode() == RenderMode::WorldSpace) {
                // Canvas vertices are in canvas units and do not depend on the camera, so the draw
                // list alone has to be rebuilt, where WorldMatrix is applied.
                listDirty_ = true;
            }
        }
    }
}

void UiSystem::Update() {
    // Sorting first: a sort order may have changed with a canvas' vertices.
    Sort();
    for (Canvas* canvas : canvases_) {
        RefreshCanvas(*canvas);
    }
    changed_ = false;
    // listDirty_ stays set while drawing is off, so no change is lost for the list built later.
    if (drawing_ && listDirty_) {
        BuildDrawList();
    }
}

const UiDrawList& UiSystem::drawList() {
    Update();
    return drawList_;
}

void UiSystem::RefreshCanvas(Canvas& canvas) {
    CanvasState& state = canvas.state();
    if (canvas.renderMode() == RenderMode::ScreenSpace) {
        const glm::vec2 screen(screen_->width(), screen_->height());
        const float scale = canvas.ScaleFactorFor(screen);
        // A screen of 1920 by 1080 pixels at scale 1.5 gives a canvas of 1280 by 720 units. A
        // resize or a new scale is noticed here by comparing with the last values.
        const glm::vec2 size = screen / scale;
        if (scale != state.scale || size != state.size) {
            state.scale = scale;
            state.size = size;
            state.dirty |= kLayout;
        }
    } else if (state.size != canvas.worldSize() || state.scale != 1.0f) {
        state.scale = 1.0f;
        state.size = canvas.worldSize();
        state.dirty |= kLayout;
    }
    if ((state.dirty & kStructure) != 0) {
        BuildNodes(canvas);
        state.dirty |= kLayout;
    }
    // Tweens punch and turn transforms without telling anyone, and an object moved to another
    // parent (a pooled text taken back) only tells the canvas it lands in.
    if ((state.dirty & kLayout) == 0) {
        for (UiNode& node : state.nodes) {
            const Transform& transform = node.object->transform();
            const Transform* parent =
                node.parent >= 0
                    ? &state.nodes[static_cast<size_t>(node.parent)].object->transform()
                    : nullptr;
            // The root is exempt from the parent check, since its own parent is not in the list.
            if ((parent != nullptr && transform.parent() != parent) ||
                !node.object->activeInHierarchy()) {
                // This rebuilds the very list being walked, so the loop has to end at once: its
                // iterators are no longer valid.
                BuildNodes(canvas);
                state.dirty |= kLayout;
                break;
            }
            if (transform.localScale() != node.seenScale ||
                transform.localRotation() != node.seenRotation) {
                state.dirty |= kLayout;
                break;
            }
        }
    }
    if ((state.dirty & kLayout) != 0) {
        // Cleared before the layout runs, so that a layout bit set meanwhile survives for the next
        // Update.
        state.dirty &= ~kLayout;
        Layout(canvas);
        state.dirty |= kMesh;
    }
    // Text quads carry atlas coordinates, so a changed atlas calls for new vertices even when
    // nothing in the canvas moved.
    if (drawing_ && ((state.dirty & kMesh) != 0 || state.atlasRevision != atlas_.revision())) {
        state.dirty &= ~kMesh;
        // Taken before the mesh is filled: should the atlas change while it is, the revisions
        // differ and the next Update builds the mesh again.
        state.atlasRevision = atlas_.revision();
        BuildMesh(canvas);
        listDirty_ = true;
    }
    state.dirty &= ~kStructure;
}

// Walks the active objects depth first, so that each subtree fills an unbroken range from its node
// up to `end`. The lambda receives itself as an argument in order to recurse, and `raycastable`
// goes by value, so switching it off reaches the object's own subtree and not its siblings.
void UiSystem::BuildNodes(Canvas& canvas) {
    CanvasState& state = canvas.state();
    state.nodes.clear();
    auto visit = [&](auto&& self, GameObject& object, int parent, bool raycastable) -> void {
        if (!object.activeInHierarchy()) {
            return;
        }
        UiNode node;
        node.object = &object;
        node.parent = parent;
        // Of several enabled components of one kind, the first graphic, group, layout group and
        // selectable count, but for the fitter, layout element, mask, scroll view and effect the
        // last one does.
        for (const auto& component : object.components()) {
            Component* c = component.get();
            if (c->IsDestroyed()) {
                continue;
            }
            if (auto* nested = dynamic_cast<Canvas*>(c);
                nested != nullptr && nested != &canvas && !nested->enabled()) {
                return;  // a switched-off part of the tree is neither drawn nor pressed
            }
            // Read before the enabled check, so a disabled RectTransform still places its element.
            if (auto* rect = dynamic_cast<RectTransform*>(c)) {
                node.rect = node.rect != nullptr ? node.rect : rect;
            }
            if (!c->enabled()) {
                continue;
            }
            if (auto* graphic = dynamic_cast<Graphic*>(c);
                graphic != nullptr && node.graphic == nullptr) {
                node.graphic = graphic;
                if (auto* text = dynamic_cast<Text*>(graphic)) {
                    text->UseFaces(faces_, textScale_);
                }
            }
            if (auto* group = dynamic_cast<CanvasGroup*>(c);
                group != nullptr && node.group == nullptr) {
                node.group = group;
            }
            if (auto* layout = dynamic_cast<LayoutGroup*>(c);
                layout != nullptr && node.layout == nullptr) {
                node.layout = layout;
            }
            if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c)) {
                node.fitter = fitter;
            }
            if (auto* element = dynamic_cast<LayoutElement*>(c)) {
                node.element = element;
            }
            if (auto* mask = dynamic_cast<RectMask*>(c)) {
                node.mask = mask;
            }
            if (auto* selectable = dynamic_cast<Selectable*>(c);
                selectable != nullptr && node.selectable == nullptr) {
                node.selectable = selectable;
            }
            if (auto* scroll = dynamic_cast<ScrollRect*>(c)) {
                node.scroll = scroll;
            }
            if (auto* effect = dynamic_cast<UITransitionEffect*>(c)) {
                node.effect = effect;
            }
        }
        // A switched-off pointer tester keeps the pointer away from its part of the tree.
        for (const auto& component : object.components()) {
            if (dynamic_cast<GraphicRaycaster*>(component.get()) != nullptr &&
                !component->enabled()) {
                raycastable = false;
            }
        }
        node.raycastable = raycastable;
        // Kept as an index because the children's push_back may move the vector's storage, which
        // would leave a reference dangling.
        const int index = static_cast<int>(state.nodes.size());
        state.nodes.push_back(node);
        const Transform& transform = object.transform();
        for (int i = 0; i < transform.childCount(); ++i) {
            self(self, transform.GetChild(i).gameObject(), index, raycastable);
        }
        // For a root with children A and B, and A1 below A, the order is root, A, A1, B with ends
        // 4, 3, 3, 4. Jumping from A to its end lands on B, which is how the layout steps from
        // sibling to sibling.
        state.nodes[static_cast<size_t>(index)].end = static_cast<int>(state.nodes.size());
    };
    visit(visit, canvas.gameObject(), -1, true);
}

// Starts from the element's own size, lets a layout group or else the graphic replace it, and lets
// the LayoutElement have the last word on each axis. Groups recurse, so nested groups are measured
// from the inside out.
glm::vec2 UiSystem::PreferredSize(CanvasState& state, int index, float width) {
    UiNode& node = state.nodes[static_cast<size_t>(index)];
    glm::vec2 size(0.0f);
    if (node.rect != nullptr) {
        // With both anchors equal, sizeDelta is the size itself. A stretched element depends on
        // its parent, so the rectangle from its last layout stands in; in a freshly built list
        // that is 0 by 0.
        size = node.rect->anchorMin() == node.rect->anchorMax()
                   ? node.rect->sizeDelta()
                   : glm::vec2(node.local.width, node.local.height);
    }
    if (node.layout != nullptr) {
        std::vector<glm::vec2> children;
        const float hint = node.layout->WidthHint({0, 0, width > 0 ? width : size.x, 0});
        for (int child = index + 1; child < node.end;
             child = state.nodes[static_cast<size_t>(child)].end) {
            const UiNode& c = state.nodes[static_cast<size_t>(child)];
            if (c.element == nullptr || !c.element->ignoreLayout()) {
                children.push_back(PreferredSize(state, child, hint));
            }
        }
        size = node.layout->Preferred(children);
    } else if (node.graphic != nullptr && node.graphic->HasPreferredSize()) {
        size = node.graphic->PreferredSize(width);
    }
    if (node.element != nullptr) {
        // A negative value means not set, so 0 is a valid preferred size.
        if (node.element->preferredWidth() >= 0) {
            size.x = node.element->preferredWidth();
        }
        if (node.element->preferredHeight() >= 0) {
            size.y = node.element->preferredHeight();
        }
    }
    return size;
}

// Places the elements in one forward pass. A parent's rectangle, transform and clip are final
// before its children are reached, and a layout group leaves drivenRect on its children, who stand
// later in the list and pick it up at their turn.
void UiSystem::Layout(Canvas& canvas) {
    CanvasState& state = canvas.state();
    // Cleared first, since a group that drove a child last time may be gone or may now ignore it.
    for (UiNode& node : state.nodes) {
        node.driven = false;
    }
    std::vector<glm::vec2> sizes;
    std::vector<Rect> placed;
    std::vector<int> children;
    for (size_t i = 0; i < state.nodes.size(); ++i) {
        UiNode& node = state.nodes[i];
        const Transform& transform = node.object->transform();
        node.seenScale = transform.localScale();
        node.seenRotation = transform.localRotation();
        if (node.parent < 0) {
            // The root fills the canvas with an identity map, so its object's own scale and
            // rotation do not enter the layout; WorldMatrix brings in the transform of a world
            // canvas.
            node.local = {0, 0, state.size.x, state.size.y};
            node.toCanvas = Affine2{};
            node.clipped = false;
        } else {
            const UiNode& parent = state.nodes[static_cast<size_t>(node.parent)];
            if (node.fitter != nullptr && node.rect != nullptr) {
                // node.local still holds the width of the previous layout here, because the new
                // rectangle is placed only after the fitter has set its size.
                const glm::vec2 preferred =
                    PreferredSize(state, static_cast<int>(i), node.local.width);
                // Written directly: the fitter's own sizing is not a change to lay out again.
                if (node.fitter->fitWidth()) {
                    // The anchors already contribute their share of the parent, so it is taken
                    // off: for a preferred width of 250 in a parent 400 wide, anchors from 0 to 1
                    // give 250 - 400 = -150, and equal anchors give 250.
                    node.rect->sizeDelta_.x =
                        preferred.x -
                        (node.rect->anchorMax().x - node.rect->anchorMin().x) * parent.local.width;
                }
                if (node.fitter->fitHeight()) {
                    node.rect->sizeDelta_.y =
                        preferred.y -
                        (node.rect->anchorMax().y - node.rect->anchorMin().y) * parent.local.height;
                }
            }
            // A layout group's rectangle beats the element's own placement, and an element without
            // a RectTransform fills its parent.
            node.local = node.driven            ? node.drivenRect
                         : node.rect != nullptr ? node.rect->Place(parent.local)
                                                : parent.local;
            const glm::vec2 pivot = node.rect != nullptr ? node.rect->pivot() : glm::vec2(0.5f);
            const glm::vec2 pivotAt(node.local.x + pivot.x * node.local.width,
                                    node.local.y + pivot.y * node.local.height);
            const glm::vec2 scale(node.seenScale.x, node.seenScale.y);
            const float angle = ScreenAngle(node.seenRotation);
            // The position is already in `local`, so the map carries just scale and turn about the
            // pivot. An element with neither shares its parent's map unchanged.
            node.toCanvas = scale == glm::vec2(1.0f) && angle == 0.0f
                                ? parent.toCanvas
                                : parent.toCanvas * Affine2::About(pivotAt, scale, angle);
            node.clip = parent.clip;
            node.clipped = parent.clipped;
        }
        // For an element scaled to 0 the inverse sends points to 1e30, outside its rectangle, so
        // hit tests miss it.
        node.fromCanvas = node.toCanvas.Inverse();
        if (node.rect != nullptr) {
            node.rect->rect_ = node.local;
            node.rect->toCanvas_ = node.toCanvas;
        }
        if (node.mask != nullptr) {
            const Rect own = node.rect != nullptr ? node.rect->CanvasRect() : node.local;
            // Masks narrow one another: a clip from 0 to 100 met by a mask from 50 to 150 leaves
            // 50 to 100. The result covers the masked element itself, and its children inherit it.
            node.clip = node.clipped ? node.clip.Intersect(own) : own;
            node.clipped = true;
        }
        if (node.layout != nullptr) {
            children.clear();
            sizes.clear();
            const float hint = node.layout->WidthHint(node.local);
            for (int child = static_cast<int>(i) + 1; child < node.end;
                 child = state.nodes[static_cast<size_t>(child)].end) {
                const UiNode& c = state.nodes[static_cast<size_t>(child)];
                if (c.element == nullptr || !c.element->ignoreLayout()) {
                    children.push_back(child);
                    sizes.push_back(PreferredSize(state, child, hint));
                }
            }
            // One rectangle per measured child, so placed[k] belongs to children[k]. Children that
            // ignore the layout are in neither list and keep their own placement.
            placed.assign(sizes.size(), Rect{});
            node.layout->Arrange(node.local, sizes, placed);
            for (size_t k = 0; k < children.size(); ++k) {
                UiNode& child = state.nodes[static_cast<size_t>(children[k])];
                child.driven = true;
                child.drivenRect = placed[k];
            }
        }
        // Shaped last, because line breaks and best fit need the final rectangle.
        if (auto* text = dynamic_cast<Text*>(node.graphic)) {
            text->Shape({node.local.width, node.local.height}, faces_);
        }
    }
}

void UiSystem::BuildMesh(Canvas& canvas) {
    CanvasState& state = canvas.state();
    state.vertices.clear();
    UiMeshSink sink(state.vertices, atlas_);
    for (UiNode& node : state.nodes) {
        float alpha = node.parent >= 0 ? state.nodes[static_cast<size_t>(node.parent)].alpha : 1.0f;
        if (node.group != nullptr) {
            alpha *= node.group->alpha();
        }
        if (node.effect != nullptr) {
            alpha *= node.effect->effectFactor();
        }
        // Stored before the skips below, since children multiply onto it even when this node draws
        // nothing.
        node.alpha = alpha;
        if (node.graphic == nullptr || alpha <= 0.0f) {
            continue;
        }
        if (node.clipped && (node.clip.width <= 0 || node.clip.height <= 0)) {
            continue;
        }
        sink.Begin(node.toCanvas, alpha, node.clip, node.clipped);
        node.graphic->Populate(sink, node.local);
    }
}

// Maps canvas units to the world, read from right to left: centre the canvas on its object, turn
// units into metres with y flipped upwards, then place it. At 100 units per metre, the top left of
// a 200 by 100 canvas goes to (-100, -50) and then to (-1, 0.5) metres.
glm::mat4 UiSystem::WorldMatrix(const Canvas& canvas) const {
    const Transform& transform = canvas.transform();
    const glm::vec2 size = canvas.worldSize();
    const float perMetre = 1.0f / canvas.unitsPerMetre();
    glm::mat4 placement = transform.localToWorldMatrix();
    if (canvas.faceCamera() && hasCamera_) {
        // Turned like the camera: the canvas' plane stays parallel to the screen.
        const glm::mat4 cameraToWorld = glm::inverse(view_);
        const glm::vec3 position = transform.position();
        const glm::vec3 scale = transform.lossyScale();
        // Takes position and scale from the object but the rotation from the camera, so the
        // object's own rotation has no effect here.
        placement = glm::translate(glm::mat4(1.0f), position) *
                    glm::mat4(glm::mat3(cameraToWorld)) * glm::scale(glm::mat4(1.0f), scale);
    }
    return placement * glm::scale(glm::mat4(1.0f), glm::vec3(perMetre, -perMetre, perMetre)) *
           glm::translate(glm::mat4(1.0f), glm::vec3(-size.x * 0.5f, -size.y * 0.5f, 0.0f));
}

// Joins the canvases' vertices into at most two batches, one in metres and one in pixels. It works
// on copies, so the canvases keep their vertices in canvas units and a camera move needs no new
// mesh.
void UiSystem::BuildDrawList() {
    listDirty_ = false;
    drawList_.vertices.clear();
    drawList_.batches.clear();
    ++drawList_.revision;
    // World canvases first, depth-tested inside the scene; then the screen, over everything.
    for (bool world : {true, false}) {
        UiBatch batch;
        batch.worldSpace = world;
        batch.firstVertex = static_cast<uint32_t>(drawList_.vertices.size());
        for (Canvas* canvas : canvases_) {
            if ((canvas->renderMode() == RenderMode::WorldSpace) != world) {
                continue;
            }
            const CanvasState& state = canvas->state();
            if (world) {
                const glm::mat4 matrix = WorldMatrix(*canvas);
                for (UiVertex vertex : state.vertices) {
                    vertex.position = glm::vec3(
                        matrix * glm::vec4(vertex.position.x, vertex.position.y, 0.0f, 1.0f));
                    // The clip is in canvas units and cannot be compared with a position in
                    // metres, so it is opened wide.
                    vertex.clip = glm::vec4(-1e9f, -1e9f, 1e9f, 1e9f);
                    drawList_.vertices.push_back(vertex);
                }
            } else {
                const float scale = state.scale;
                for (UiVertex vertex : state.vertices) {
                    vertex.position.x *= scale;
                    vertex.position.y *= scale;
                    // The huge default marks an unclipped vertex and is left alone; a real clip
                    // follows the position into pixels, so 10 to 110 at scale 2 becomes 20 to 220.
                    if (vertex.clip.x > -1e8f) {
                        vertex.clip *= scale;
                    }
                    drawList_.vertices.push_back(vertex);
                }
            }
        }
        batch.vertexCount = static_cast<uint32_t>(drawList_.vertices.size()) - batch.firstVertex;
        if (batch.vertexCount > 0) {
            drawList_.batches.push_back(batch);
        }
    }
}

// The element needs a raycast target of its own, and one group on the way up with blocksRaycasts
// off is enough to let the pointer through. Alpha is not consulted, so a faded element still
// catches.
bool UiSystem::Catches(const CanvasState& state, int index) const {
    const UiNode& node = state.nodes[static_cast<size_t>(index)];
    if (node.graphic == nullptr || !node.graphic->raycastTarget() || !node.raycastable) {
        return false;
    }
    for (int at = index; at >= 0; at = state.nodes[static_cast<size_t>(at)].parent) {
        const CanvasGroup* group = state.nodes[static_cast<size_t>(at)].group;
        if (group != nullptr && !group->blocksRaycasts()) {
            return false;
        }
    }
    return true;
}

std::optional<glm::vec2> UiSystem::CanvasToScreen(const Canvas& canvas, glm::vec2 point) const {
    if (canvas.renderMode() == RenderMode::ScreenSpace) {
        return point * canvas.state().scale;
    }
    if (!hasCamera_) {
        return std::nullopt;
    }
    const glm::vec4 clip = projection_ * view_ * WorldMatrix(canvas) * glm::vec4(point, 0.0f, 1.0f);
    // A point with w of 0 or less is not in front of the camera, and dividing by it would give a
    // mirrored or infinite position.
    if (clip.w <= 0.0f) {
        return std::nullopt;
    }
    const glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    // Screen y runs down while normalised y runs up: 1 becomes pixel 0, and -1 the full height.
    return glm::vec2((ndc.x * 0.5f + 0.5f) * static_cast<float>(screen_->width()),
                     (0.5f - ndc.y * 0.5f) * static_cast<float>(screen_->height()));
}

std::optional<glm::vec2> UiSystem::ScreenToCanvas(const Canvas& canvas, glm::vec2 screen) const {
    if (canvas.renderMode() == RenderMode::ScreenSpace) {
        return screen / canvas.state().scale;
    }
    if (!hasCamera_) {
        return std::nullopt;
    }
    // The camera's ray through the point, met with the canvas' plane.
    const glm::vec2 ndc(screen.x / static_cast<float>(screen_->width()) * 2.0f - 1.0f,
                        1.0f - screen.y / static_cast<float>(screen_->height()) * 2.0f);
    const glm::mat4 toCanvas = glm::inverse(projection_ * view_ * WorldMatrix(canvas));
    // Two points on the same ray, brought into canvas space, where the canvas is the plane z = 0.
    // Dividing by w undoes the perspective.
    glm::vec4 near = toCanvas * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 far = toCanvas * glm::vec4(ndc, 1.0f, 1.0f);
    near /= near.w;
    far /= far.w;
    const float dz = far.z - near.z;
    // The ray runs along the plane and has no single meeting point.
    if (std::fabs(dz) < 1e-9f) {
        return std::nullopt;
    }
    // Solves near.z + t * dz = 0: for z going from 5 to -15, t is -5 / -20 = 0.25. A negative t
    // puts the plane before the ray's first point.
    const float t = -near.z / dz;
    if (t < 0.0f) {
        return std::nullopt;
    }
    return glm::vec2(near + (far - near) * t);
}

// Relies on canvases_ being sorted, which Update has done for both callers. Screen canvases S1, S2
// and world canvases W1, W2 reverse to W2, W1, S2, S1, and the stable partition makes that S2, S1,
// W2, W1.
std::vector<Canvas*> UiSystem::HitOrder() const {
    // Screen canvases from the top down, then those in the world.
    std::vector<Canvas*> order(canvases_.rbegin(), canvases_.rend());
    std::stable_partition(order.begin(), order.end(), [](const Canvas* c) {
        return c->renderMode() == RenderMode::ScreenSpace;
    });
    return order;
}

std::vector<GameObject*> UiSystem::RaycastAll(glm::vec2 screen) {
    Update();
    std::vector<GameObject*> hits;
    for (Canvas* each : HitOrder()) {
        Canvas& canvas = *each;
        const std::optional<glm::vec2> point = ScreenToCanvas(canvas, screen);
        if (!point) {
            continue;
        }
        const CanvasState& state = canvas.state();
        // Backwards, because later nodes are drawn over earlier ones; the hits therefore come
        // topmost first.
        for (int i = static_cast<int>(state.nodes.size()) - 1; i >= 0; --i) {
            const UiNode& node = state.nodes[static_cast<size_t>(i)];
            // The clip is compared in canvas units, but the rectangle in the element's own space,
            // so that a turned or scaled element is hit by its real outline.
            if (!Catches(state, i) || (node.clipped && !node.clip.Contains(*point))) {
                continue;
            }
            if (node.local.Contains(node.fromCanvas.Apply(*point))) {
                hits.push_back(node.object);
            }
        }
    }
    return hits;
}

// Makes the same walk as RaycastAll but stops at the first hit. The returned node is an index into
// the canvas' list and holds only until that list is rebuilt, so callers should use it before the
// next Update.
std::optional<UiHit> UiSystem::HitTest(glm::vec2 screen) {
    Update();
    for (Canvas* canvas : HitOrder()) {
        const std::optional<glm::vec2> point = ScreenToCanvas(*canvas, screen);
        if (!point) {
            continue;
        }
        const CanvasState& state = canvas->state();
        for (int i = static_cast<int>(state.nodes.size()) - 1; i >= 0; --i) {
            const UiNode& node = state.nodes[static_cast<size_t>(i)];
            if (!Catches(state, i) || (node.clipped && !node.clip.Contains(*point))) {
                continue;
            }
            if (node.local.Contains(node.fromCanvas.Apply(*point))) {
                return UiHit{canvas, i, node.object};
            }
        }
    }
    return std::nullopt;
}

}  // namespace platform::ui
