/*
 * Paints into one row-major byte buffer of four bytes a pixel. Shapes end up in Set, which drops
 * pixels outside the picture and overwrites the rest without blending, so whatever is drawn later
 * covers what came before. Lines are stepped along their longer axis, diamonds are split into
 * triangles, and text becomes the small rectangles that stb_easy_font emits. Coordinates are
 * pixels with y growing downwards.
 */
#include "lab/MapImage.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

// The font's functions are static by design.
#include <stb_easy_font.h>

#include "platform/codec/Png.h"

namespace Brimvale {
namespace {

// The font's vertices: x, y, z as floats and four colour bytes.
struct FontVertex {
    float x;
    float y;
    float z;
    unsigned char colour[4];
};
// DrawText hands the font a raw byte buffer and reads it back as FontVertex, so padding or a
// changed field would shift each corner after the first.
static_assert(sizeof(FontVertex) == 16);

// The font's own estimate is about 270 bytes a character; leave room for the widest glyphs.
constexpr size_t kFontBytesPerCharacter = 512;
// Capitals and digits stand 7 font pixels tall, descenders reach 2 below.
constexpr int kFontLineHeight = 10;

// Twice the signed area of a, b, p: positive on one side of the line through a and b, negative on
// the other, zero on it. With a (0,0), b (1,0) and p (0,1) it gives 1, so with y downwards a
// positive triangle runs clockwise on screen.
float Edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

// Sizes below 1 are raised to 1, so the buffer holds at least one pixel. The factors are widened
// to size_t before multiplying, as a large picture could overflow an int.
MapImage::MapImage(int width, int height, Rgba background)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = background.r;
        pixels_[i + 1] = background.g;
        pixels_[i + 2] = background.b;
        pixels_[i + 3] = background.a;
    }
}

Rgba MapImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {0, 0, 0, 0};
    }
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

// The bounds test is what lets the circle and line loops run past the edges without clipping
// themselves.
void MapImage::Set(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    pixels_[at] = colour.r;
    pixels_[at + 1] = colour.g;
    pixels_[at + 2] = colour.b;
    pixels_[at + 3] = colour.a;
}

// Clips first, so a large rectangle costs no more than its visible part. The right and bottom ends
// are exclusive: x = -3 with width 5 fills columns 0 and 1. A zero or negative size gives an empty
// loop.
void MapImage::FillRect(int x, int y, int width, int height, Rgba colour) {
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + width, width_);
    const int y1 = std::min(y + height, height_);
    for (int row = y0; row < y1; ++row) {
        for (int column = x0; column < x1; ++column) {
            Set(column, row, colour);
        }
    }
}

// The one-pixel border lies inside the rectangle. Without the early return a width of 0 would
// still draw the two vertical sides, as their own width is fixed at 1.
void MapImage::StrokeRect(int x, int y, int width, int height, Rgba colour) {
    if (width <= 0 || height <= 0) {
        return;
    }
    FillRect(x, y, width, 1, colour);
    FillRect(x, y + height - 1, width, 1, colour);
    FillRect(x, y, 1, height, colour);
    FillRect(x + width - 1, y, 1, height, colour);
}

// Swapping two corners turns either winding into the positive one, so callers may pass corners in
// any order and the inside test needs one sign.
void MapImage::FillTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Rgba colour) {
    if (Edge(a, b, c) < 0.0f) {
        std::swap(b, c);
    }
    const float area = Edge(a, b, c);
    // Written as a negation so that a NaN corner is rejected along with a flat triangle; NaN fails
    // each comparison.
    if (!(area > 0.0f)) {
        return;
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Shared edges belong to both neighbours: no seams between the mesh's triangles.
            if (Edge(a, b, p) >= 0.0f && Edge(b, c, p) >= 0.0f && Edge(c, a, p) >= 0.0f) {
                Set(x, y, colour);
            }
        }
    }
}

void MapImage::FillCircle(glm::vec2 centre, float radius, Rgba colour) {
    StrokeCircle(centre, radius, radius, colour);
}

// Paints pixels whose centres lie between radius - thickness and radius, both included: radius 9
// and thickness 2 cover distances 7 to 9. A thickness of at least the radius brings inner to 0 and
// gives a full disc, which is how FillCircle works.
void MapImage::StrokeCircle(glm::vec2 centre, float radius, float thickness, Rgba colour) {
    const float inner = std::max(0.0f, radius - thickness);
    const int x0 = static_cast<int>(std::floor(centre.x - radius));
    const int y0 = static_cast<int>(std::floor(centre.y - radius));
    const int x1 = static_cast<int>(std::ceil(centre.x + radius));
    const int y1 = static_cast<int>(std::ceil(centre.y + radius));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float distance = glm::distance(p, centre);
            if (distance <= radius && (inner <= 0.0f || distance >= inner)) {
                Set(x, y, colour);
            }
        }
    }
}

// The two halves share the vertical diagonal, and as FillTriangle counts edges as inside, no gap
// opens along it.
void MapImage::FillDiamond(glm::vec2 centre, float radius, Rgba colour) {
    const glm::vec2 top(centre.x, centre.y - radius);
    const glm::vec2 right(centre.x + radius, centre.y);
    const glm::vec2 bottom(centre.x, centre.y + radius);
    const glm::vec2 left(centre.x - radius, centre.y);
    FillTriangle(top, right, bottom, colour);
    FillTriangle(top, bottom, left, colour);
}

void MapImage::DrawLine(glm::vec2 from, glm::vec2 to, Rgba colour) {
    const glm::vec2 delta = to - from;
    // One step per pixel of the longer axis keeps the line free of holes: (0,0) to (5,2) takes 5
    // steps and sets 6 pixels. Equal ends give 0 steps and a single pixel, without dividing by
    // zero.
    const int steps = static_cast<int>(std::ceil(std::max(std::abs(delta.x), std::abs(delta.y))));
    for (int i = 0; i <= steps; ++i) {
        const float t = steps > 0 ? static_cast<float>(i) / static_cast<float>(steps) : 0.0f;
        const glm::vec2 p = from + delta * t;
        Set(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), colour);
    }
}

void MapImage::DrawText(int x, int y, std::string_view text, Rgba colour, int scale) {
    if (text.empty() || scale < 1) {
        return;
    }
    // The font reads a mutable, null-terminated string, which a string_view does not promise,
    // hence the copy.
    std::string buffer(text);
    // At 512 bytes a character and 16 a vertex, each character gets 32 vertices, or 8 quads; "map"
    // gets 96 vertices.
    std::vector<FontVertex> vertices(text.size() * kFontBytesPerCharacter / sizeof(FontVertex));
    const int quads = stb_easy_font_print(0.0f, 0.0f, buffer.data(), nullptr, vertices.data(),
                                          static_cast<int>(vertices.size() * sizeof(FontVertex)));
    for (int q = 0; q < quads; ++q) {
        const FontVertex* corner = &vertices[static_cast<size_t>(q) * 4];
        float minX = corner[0].x;
        float minY = corner[0].y;
        float maxX = corner[0].x;
        float maxY = corner[0].y;
        for (int k = 1; k < 4; ++k) {
            minX = std::min(minX, corner[k].x);
            minY = std::min(minY, corner[k].y);
            maxX = std::max(maxX, corner[k].x);
            maxY = std::max(maxY, corner[k].y);
        }
        // Edges are rounded rather than sizes, so quads that touch in font units still touch after
        // scaling.
        const int left = x + static_cast<int>(std::lround(minX * static_cast<float>(scale)));
        const int top = y + static_cast<int>(std::lround(minY * static_cast<float>(scale)));
        const int right = x + static_cast<int>(std::lround(maxX * static_cast<float>(scale)));
        const int bottom = y + static_cast<int>(std::lround(maxY * static_cast<float>(scale)));
        FillRect(left, top, right - left, bottom - top, colour);
    }
}

int MapImage::TextWidth(std::string_view text, int scale) {
    std::string buffer(text);
    return stb_easy_font_width(buffer.data()) * scale;
}

int MapImage::TextHeight(int scale) {
    return kFontLineHeight * scale;
}

std::string MapImage::EncodePng() const {
    return platform::EncodePng(width_, height_, pixels_);
}

}  // namespace Brimvale
