#pragma once
// Base of what an element draws (images, texts). Its colour is multiplied by the tint of the
// control it belongs to (a pressed or disabled button) and by the alpha of the groups above.
// A graphic that is a raycast target catches the pointer.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/UiComponent.h"
#include "platform/ui/UiGeometry.h"

namespace platform::ui {

class UiMeshSink;

class Graphic : public UiComponent {
public:
    void Configure(FieldReader& fields) override;

    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& value);
    const glm::vec4& tint() const { return tint_; }
    void SetTint(const glm::vec4& value);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // Adds the element's quads, `rect` in its own space.
    virtual void Populate(UiMeshSink& sink, const Rect& rect) = 0;
    // The size layout groups and fitters give it when they size by content; `width` is the
    // width it will get (or 0 when unknown).
    virtual glm::vec2 PreferredSize(float width) const { return {width, 0.0f}; }
    virtual bool HasPreferredSize() const { return false; }

protected:
    glm::vec4 color_{1.0f};
    glm::vec4 tint_{1.0f};
    bool raycastTarget_ = true;
};

}  // namespace platform::ui
