#pragma once
// A drawing layer of the interface. A root canvas (one with no canvas above it) is scaled from
// the reference resolution to the screen, matching its width, its height or a blend of both,
// and is drawn and hit-tested in its sort order; a world canvas sits in the 3D scene instead,
// depth-tested against it and optionally turned to face the camera. A canvas below another is
// a switch: turning it off hides and disables its part of the tree without deactivating it.
//
//   {"type": "Canvas", "sortOrder": 10, "matchWidthOrHeight": 0}
//   {"type": "Canvas", "renderMode": "WorldSpace", "size": [200, 60], "unitsPerMetre": 100,
//    "faceCamera": true}

#include <glm/vec2.hpp>

#include <memory>

#include "platform/ui/UiComponent.h"

namespace platform::ui {

struct CanvasState;
class UiSystem;

enum class RenderMode : uint8_t { ScreenSpace, WorldSpace };

class Canvas final : public UiComponent {
public:
    Canvas();
    ~Canvas() override;
    void Configure(FieldReader& fields) override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    glm::vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(glm::vec2 value);
    // 0 keeps the reference width on screen, 1 the reference height.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float value);
    int sortOrder() const { return sortOrder_; }
    void SetSortOrder(int value);
    // World canvases: the size in canvas units and how many of them make a metre.
    glm::vec2 worldSize() const { return worldSize_; }
    void SetWorldSize(glm::vec2 value);
    float unitsPerMetre() const { return unitsPerMetre_; }
    bool faceCamera() const { return faceCamera_; }
    void SetFaceCamera(bool value) { faceCamera_ = value; }

    bool isRootCanvas() const { return RootCanvas() == this; }
    // Screen pixels per canvas unit for a screen of `screen` pixels.
    float ScaleFactorFor(glm::vec2 screen) const;
    // Screen pixels per canvas unit (screen canvases, as of the last layout).
    float scaleFactor() const;
    // The canvas size in its own units (as of the last layout).
    glm::vec2 size() const;

    void MarkDirty(UiDirty what);
    CanvasState& state() { return *state_; }
    const CanvasState& state() const { return *state_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpace;
    glm::vec2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.0f;
    int sortOrder_ = 0;
    glm::vec2 worldSize_{100.0f, 100.0f};
    float unitsPerMetre_ = 100.0f;
    bool faceCamera_ = false;
    std::unique_ptr<CanvasState> state_;
    UiSystem* system_ = nullptr;  // where this root canvas is registered
};

// Lets the pointer reach the elements of its canvas; a view switches it with its canvas.
class GraphicRaycaster final : public UiComponent {};

}  // namespace platform::ui
