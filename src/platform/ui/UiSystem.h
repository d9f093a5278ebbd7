#pragma once
// The interface of one engine: its root canvases, their layout and vertices, the draw list the
// GPU pass takes, hit tests and the pointer router. It runs in the frame's render step, after
// everything that moves: each canvas redoes only what its elements said changed (the element
// list, the layout, or the vertices), so a frame in which nothing changed costs a walk that
// looks for transforms punched or turned by tweens.
//
// Drawing is optional: headless runs lay out and hit-test but build no vertices unless asked
// (`SetDrawing(true)`, which the GPU pass and the benchmarks do).

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <vector>

#include "platform/time/Engine.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiDrawData.h"
#include "platform/ui/UiPointerRouter.h"

namespace platform {
class GameObject;
class Screen;
}  // namespace platform

namespace platform::ui {

class Canvas;
struct CanvasState;
struct UiNode;

struct UiHit {
    Canvas* canvas = nullptr;
    int node = -1;
    GameObject* object = nullptr;
};

class UiSystem final : public FrameSystem, public EngineFacility {
public:
    // Resolves the font family of the build settings ("fontFamily", Quicksand by default).
    // Throws ContentError when it is not installed.
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Of(const Engine& engine) { return engine.FindFacility<UiSystem>(); }
    static constexpr const char* kDefaultFontFamily = "Quicksand";

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void OnCanvasChanged() { changed_ = true; }
    // Root canvases, screen ones in drawing order (sort order, then registration) first.
    const std::vector<Canvas*>& canvases();

    // Brings layout (and, when drawing, vertices) up to date. The frame does it in its render
    // step; hit tests and queries do it first when something changed since.
    void Update();
    void Tick(const FrameTime& /*time*/) override { Update(); }

    bool drawing() const { return drawing_; }
    void SetDrawing(bool value);
    const UiDrawList& drawList();
    FontAtlas& atlas() { return atlas_; }
    const FontFaces& faces() const { return faces_; }
    // What every text's sizes are multiplied by (the player's text size: 1, 1.25, 1.5).
    float textScale() const { return textScale_; }
    void SetTextScale(float scale);

    // The camera world canvases are seen through (the renderer sets it every frame).
    void SetCamera(const glm::mat4& view, const glm::mat4& projection);
    bool hasCamera() const { return hasCamera_; }

    // The topmost element under a screen point that catches the pointer, if any.
    std::optional<UiHit> HitTest(glm::vec2 screen);
    // Every element under the point that catches the pointer, topmost first.
    std::vector<GameObject*> RaycastAll(glm::vec2 screen);
    // Screen point of a point of a canvas (canvas units); world canvases need the camera.
    std::optional<glm::vec2> CanvasToScreen(const Canvas& canvas, glm::vec2 point) const;
    std::optional<glm::vec2> ScreenToCanvas(const Canvas& canvas, glm::vec2 screen) const;

    UiPointerRouter& pointer() { return router_; }
    Screen& screen() { return *screen_; }

private:
    void Sort();
    void RefreshCanvas(Canvas& canvas);
    void BuildNodes(Canvas& canvas);
    void Layout(Canvas& canvas);
    void BuildMesh(Canvas& canvas);
    void BuildDrawList();
    glm::vec2 PreferredSize(CanvasState& state, int index, float width);
    bool Catches(const CanvasState& state, int index) const;
    std::vector<Canvas*> HitOrder() const;
    glm::mat4 WorldMatrix(const Canvas& canvas) const;

    Engine& engine_;
    Screen* screen_;
    FontFamily family_;
    FontFaces faces_;
    FontAtlas atlas_;
    std::vector<Canvas*> canvases_;
    int registrations_ = 0;
    bool sorted_ = false;
    bool changed_ = true;
    bool drawing_ = false;
    bool listDirty_ = true;
    UiDrawList drawList_;
    glm::mat4 view_{1.0f};
    glm::mat4 projection_{1.0f};
    bool hasCamera_ = false;
    float textScale_ = 1.0f;
    UiPointerRouter router_;
};

}  // namespace platform::ui
