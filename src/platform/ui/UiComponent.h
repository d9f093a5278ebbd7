#pragma once
// Base of the interface's components. Whatever changes how an element looks or where it sits
// tells its canvas, which redoes only that much at the next layout: the list of elements, their
// rectangles, or only their vertices.

#include <cstdint>

#include "platform/scene/Component.h"

namespace platform::ui {

class Canvas;

enum class UiDirty : uint8_t { Mesh = 1, Layout = 2, Structure = 4 };

class UiComponent : public Component {
public:
    // The topmost canvas above (or on) this object; nullptr outside any canvas.
    Canvas* RootCanvas() const;

protected:
    void OnEnable() override { MarkDirty(UiDirty::Structure); }
    void OnDisable() override { MarkDirty(UiDirty::Structure); }
    void MarkDirty(UiDirty what) const;
};

}  // namespace platform::ui
