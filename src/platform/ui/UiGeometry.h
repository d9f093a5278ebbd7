#pragma once
// Plane geometry of the interface: rectangles in canvas units (origin at the top left, y down)
// and the 2D affine maps between an element's own space and its canvas.

#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace platform::ui {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const {
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
    Rect Intersect(const Rect& other) const {
        const float left = std::max(x, other.x);
        const float top = std::max(y, other.y);
        const float right = std::min(xMax(), other.xMax());
        const float bottom = std::min(yMax(), other.yMax());
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    bool operator==(const Rect&) const = default;
};

// p' = linear * p + offset, with linear = [a c; b d].
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;
    glm::vec2 offset{0.0f};

    glm::vec2 Apply(glm::vec2 p) const {
        return {a * p.x + c * p.y + offset.x, b * p.x + d * p.y + offset.y};
    }
    Affine2 operator*(const Affine2& r) const {
        return {a * r.a + c * r.b, b * r.a + d * r.b, a * r.c + c * r.d, b * r.c + d * r.d,
                Apply(r.offset)};
    }
    Affine2 Inverse() const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) {
            return {0, 0, 0, 0, glm::vec2(1e30f)};  // a collapsed element contains no point
        }
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {
            ia, ib, ic, id, {-(ia * offset.x + ic * offset.y), -(ib * offset.x + id * offset.y)}};
    }
    static Affine2 Translate(glm::vec2 t) { return {1, 0, 0, 1, t}; }
    // Scale, then turn by `radians` (clockwise on screen, since y points down), about `pivot`.
    static Affine2 About(glm::vec2 pivot, glm::vec2 scale, float radians) {
        const float cs = std::cos(radians), sn = std::sin(radians);
        const Affine2 linear{cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, {0, 0}};
        return Translate(pivot) * linear * Translate(-pivot);
    }
    bool IsIdentity() const {
        return a == 1 && b == 0 && c == 0 && d == 1 && offset == glm::vec2(0.0f);
    }
};

}  // namespace platform::ui
