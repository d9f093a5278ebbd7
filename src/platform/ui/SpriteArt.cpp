// The sheet's pictures, painted from signed distances: every edge is antialiased at the
// sheet's resolution, and the icons scale cleanly to the sizes the interface shows them at.

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <span>
#include <vector>

#include "platform/ui/ParallelFor.h"
#include "platform/ui/SpriteSheet.h"

namespace platform::ui {
namespace {

using glm::vec2;
using glm::vec4;
constexpr float kPi = std::numbers::pi_v<float>;

// Takes the bytes as red, green, blue from the top: 0xE09A1E gives 224, 154 and 30, or about 0.88,
// 0.60 and 0.12. The colour is not yet multiplied by its alpha; the Painter does that as it
// writes.
vec4 Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

// ---- distances (negative inside) -----------------------------------------------------------

float Circle(vec2 p, vec2 c, float r) {
    return glm::length(p - c) - r;
}
// `half` is measured to the outer edge, rounding included, so a larger radius cuts the corners
// without growing the box. With half 10 by 10 and radius 4, a point 13 to the right of the centre
// gives q = (7, -6) and a distance of 7 - 4 = 3, while the centre itself gives -6 - 4 = -10.
float Box(vec2 p, vec2 c, vec2 half, float radius) {
    const vec2 q = glm::abs(p - c) - half + vec2(radius);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
// A line with round ends: h is the nearest place along a to b, clamped to the ends, and r is half
// the thickness. The two ends must differ, or the division by the squared length has a zero below
// it.
float Segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
// Needs at least one corner, and no two neighbouring corners may coincide, since each edge's
// squared length is a divisor. The loop keeps the smallest squared distance to an edge and takes a
// single root at the end; j trails i, starting at the last corner, so the outline closes by
// itself.
float Polygon(vec2 p, const std::vector<vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Counts the edges crossed by a horizontal line from the point and flips the sign at each
        // one, so an odd count means inside. This works for concave outlines and for corners
        // listed in either direction. One end of an edge is compared with >= and the other with <,
        // so a corner at exactly the point's height is not counted twice.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            s = -s;
        }
    }
    return s * std::sqrt(d);
}
std::vector<vec2> Star(vec2 c, float outer, float inner, int points, float turn = 0.0f) {
    std::vector<vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn puts the first outer corner straight up, as y grows
        // downwards. Outer and inner corners then alternate half a step apart: five points make
        // ten corners, 36 degrees from one to the next.
        const float a = turn - kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        v.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    return v;
}

// ---- painting ---------------------------------------------------------------------------------

class Painter {
public:
    // Keeps a reference to the shared sheet and the place of one cell in it. Shapes are given in
    // the cell's own coordinates, from (0, 0) at its top left. Drawing loops over the cell's
    // pixels, so a shape that reaches outside is cut at the border, but the cell itself must lie
    // within the sheet because the index is not checked.
    Painter(std::vector<vec4>& pixels, int x, int y, int width, int height)
        : pixels_(pixels), x_(x), y_(y), width_(width), height_(height) {}

    // Fills where `distance` is negative; `soft` widens the edge into a blur (shadows).
    void Fill(const std::function<float(vec2)>& distance, vec4 color, float soft = 1.0f) {
        Shade(
            distance, [color](vec2) { return color; }, soft);
    }
    // A vertical gradient from `top` to `bottom` over the cell.
    void Gradient(const std::function<float(vec2)>& distance, vec4 top, vec4 bottom) {
        // The blend runs over the cell's height, not the shape's. In a cell 160 high, a shape from
        // y 40 to y 120 shows just the middle of the range, from a quarter to three quarters of
        // the way to `bottom`.
        const float height = static_cast<float>(height_);
        Shade(
            distance, [=](vec2 p) { return top + (bottom - top) * (p.y / height); }, 1.0f);
    }
    // Every pixel set to an opaque colour, in one pass over the cell.
    void Paint(const std::function<vec4(vec2)>& colorAt) {
        for (int py = 0; py < height_; ++py) {
            for (int px = 0; px < width_; ++px) {
                // Samples at the pixel's centre, as Shade does, so a picture made here lines up
                // with the same shapes drawn there.
                const vec4 c =
                    colorAt(vec2(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f));
                // Cell coordinates become an index into the whole sheet, which is stored row by
                // row, kWidth pixels to a row. The old pixel is overwritten, not blended.
                pixels_[static_cast<size_t>((y_ + py) * SpriteSheet::kWidth + x_ + px)] =
                    vec4(vec2(c.r, c.g) * c.a, c.b * c.a, c.a);
            }
        }
    }
    // Icons and shapes have square cells: their side.
    float size() const { return static_cast<float>(width_); }
    vec2 extent() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

private:
    // The one place where shapes are blended into the sheet. Calls build up from back to front, so
    // the order of Fill and Gradient calls decides what covers what.
    template <class ColorAt>
    void Shade(const std::function<float(vec2)>& distance, ColorAt colorAt, float soft) {
        for (int py = 0; py < height_; ++py) {
            for (int px = 0; px < width_; ++px) {
                const vec2 p(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
                // Turns distance into coverage over a band `soft` wide, centred on the edge. With
                // soft 1 the edge itself gives 0.5, half a pixel inside gives 1 and half a pixel
                // outside gives 0; with soft 48 the same fade runs from 24 pixels inside to 24
                // outside. `soft` must be above zero.
                const float coverage = std::clamp(0.5f - distance(p) / soft, 0.0f, 1.0f);
                if (coverage <= 0.0f) {
                    continue;
                }
                vec4 c = colorAt(p);
                const float a = c.a * coverage;
                vec4& dst = pixels_[static_cast<size_t>((y_ + py) * SpriteSheet::kWidth + x_ + px)];
                // Premultiplied "over".
                dst = vec4(vec2(c.r, c.g) * a, c.b * a, a) + dst * (1.0f - a);
            }
        }
    }

    std::vector<vec4>& pixels_;
    int x_, y_, width_, height_;
};

using P = vec2;

// Arcs of a ring around `at` on its right side only, as a speaker's sound waves.
float RightArc(vec2 p, vec2 at, float radius, float width) {
    // Negative where the point lies further to the right than three quarters of its height above
    // or below `at`, and max keeps just that part of the ring. At 40 right and 40 up it is 30 - 40
    // = -10, kept; at 20 right and 40 up it is 30 - 20 = 10, cut away. `width` is half the
    // thickness of the arc.
    const float wedge = std::abs(p.y - at.y) * 0.75f - (p.x - at.x);
    return std::max(std::abs(Circle(p, at, radius)) - width, wedge);
}

// The settings' pictures: sound, reminders, vibration, the "off" mark laid over them, text size,
// motion, the battery, the language, the leaderboard and the support mail.
void PaintSettingsIcon(std::string_view name, Painter& g) {
    // The branches mix offsets from the centre `c` with plain coordinates such as {80, 80}, and
    // the two agree only in a cell 160 pixels wide. In a cell of another size the plain ones would
    // not scale along.
    const float s = g.size();
    const P c(s / 2, s / 2);
    const vec4 dark = Hex(0x2B1B3A), white = Hex(0xFFFFFF);
    // Subtracting from a distance grows the shape evenly by that many pixels. The grown shape is
    // painted dark first and the real one over it, which leaves a rim `width` wide, so an outline
    // has to come before its fill.
    auto outline = [&](const std::function<float(vec2)>& d, float width = 7) {
        g.Fill([&](vec2 p) { return d(p) - width; }, dark);
    };
    if (name == "sound") {
        // The smallest of several distances is the union of the shapes. Joining the parts into one
        // field before outlining gives a single rim around the whole, with no dark lines where
        // parts meet.
        const auto speaker = [&](vec2 p) {
            return std::min({Box(p, {40, 80}, {14, 20}, 4),
                             Polygon(p, {{46, 62}, {84, 30}, {84, 130}, {46, 98}}),
                             RightArc(p, {88, 80}, 26, 6), RightArc(p, {88, 80}, 50, 6)});
        };
        outline(speaker, 6);
        g.Gradient(speaker, Hex(0x9FD0FF), Hex(0x3A7BD5));
    } else if (name == "bell") {
        // The larger of two distances is what the shapes share: the circle is kept above y = 96
        // and cut off below it, where the flared polygon takes over.
        const auto bell = [&](vec2 p) {
            return std::min({std::max(Circle(p, {80, 72}, 40), p.y - 96),
                             Polygon(p, {{40, 72}, {120, 72}, {134, 118}, {26, 118}}),
                             Circle(p, {80, 28}, 10), Circle(p, {80, 128}, 14)});
        };
        outline(bell);
        g.Gradient(bell, Hex(0xFFE066), Hex(0xE09A1E));
        g.Fill([&](vec2 p) { return Segment(p, {30, 118}, {130, 118}, 5); }, Hex(0xC98A1E));
    } else if (name == "vibrate") {
        const auto phone = [&](vec2 p) { return Box(p, c, {28, 52}, 12); };
        const auto waves = [&](vec2 p) {
            // Starts far outside any shape, so the first min replaces it. Each side gets a zigzag
            // of four strokes between `near` and `far`: 36 and 24 on the left, 124 and 136 on the
            // right.
            float d = 1e9f;
            for (float side : {-1.0f, 1.0f}) {
                const float near = 80 + side * 44, far = 80 + side * 56;
                d = std::min(
                    {d, Segment(p, {near, 46}, {far, 63}, 5), Segment(p, {far, 63}, {near, 80}, 5),
                     Segment(p, {near, 80}, {far, 97}, 5), Segment(p, {far, 97}, {near, 114}, 5)});
            }
            return d;
        };
        outline(phone);
        outline(waves, 5);
        g.Gradient(phone, Hex(0x6B7188), Hex(0x2E3140));
        g.Fill([&](vec2 p) { return Box(p, c + P(0, -6), {20, 38}, 5); }, Hex(0x7FDBFF));
        g.Fill(waves, Hex(0xFF8A3D));
    } else if (name == "off") {
        // A ring and one diagonal stroke. The stroke's ends lie 44 * 1.414, about 62, from the
        // centre, which is the ring's middle line, so they vanish into it. The rest of the cell
        // stays transparent, and a picture underneath shows through.
        const auto mark = [&](vec2 p) {
            return std::min(std::abs(Circle(p, c, 62)) - 9,
                            Segment(p, c + P(-44, -44), c + P(44, 44), 9));
        };
        outline(mark, 5);
        g.Fill(mark, Hex(0xE5533D));
    } else if (name == "text_size") {
        const auto letters = [&](vec2 p) {
            return std::min(
                {Segment(p, {22, 130}, {56, 34}, 11), Segment(p, {56, 34}, {90, 130}, 11),
                 Segment(p, {38, 98}, {74, 98}, 9), Segment(p, {100, 130}, {120, 74}, 8),
                 Segment(p, {120, 74}, {140, 130}, 8), Segment(p, {108, 112}, {132, 112}, 6)});
        };
        outline(letters, 6);
        g.Fill(letters, white);
    } else if (name == "motion") {
        const auto lines = [&](vec2 p) {
            return std::min({Segment(p, {26, 58}, {62, 58}, 6), Segment(p, {14, 80}, {62, 80}, 6),
                             Segment(p, {26, 102}, {62, 102}, 6)});
        };
        outline(lines, 5);
        g.Fill(lines, Hex(0xB8C2D6));
        // Drawn after the lines because they overlap: the line ends reach x = 68 with their round
        // caps, and the ball's outline begins at 104 - 34 - 7 = 63 and covers them.
        outline([&](vec2 p) { return Circle(p, {104, 80}, 34); });
        g.Gradient([&](vec2 p) { return Circle(p, {104, 80}, 34); }, Hex(0x7CFF6B), Hex(0x2DB84C));
        g.Fill([&](vec2 p) { return Circle(p, {94, 68}, 9); }, Hex(0xFFFFFF, 0.6f));
    } else if (name == "battery") {
        const auto body = [&](vec2 p) {
            return std::min(Box(p, {74, 80}, {56, 34}, 12), Box(p, {136, 80}, {8, 14}, 3));
        };
        outline(body);
        g.Fill(body, Hex(0xE8ECF4));
        g.Gradient(
            [&](vec2 p) {
                return Box(p, {60, 80}, {32, 22}, 6);
            },
            Hex(0x7CFF6B), Hex(0x2DB84C));
    } else if (name == "globe") {
        outline([&](vec2 p) { return Circle(p, c, 58); });
        g.Gradient([&](vec2 p) { return Circle(p, c, 58); }, Hex(0x7FB8FF), Hex(0x2D6FD0));
        g.Fill(
            [&](vec2 p) {
                // Dividing x by 0.45 squeezes a circle of radius 56 into an ellipse about 25 wide
                // to each side. Multiplying by 0.45 brings the distance back to pixels at the
                // sides; near the poles it comes out too small, so the line there grows from 3 to
                // nearly 7 pixels to each side.
                const float meridian =
                    std::abs(glm::length((p - c) / vec2(0.45f, 1.0f)) - 56.0f) * 0.45f - 3.0f;
                const float lines = std::min({meridian, Segment(p, {26, 80}, {134, 80}, 4),
                                              Segment(p, {80, 24}, {80, 136}, 4),
                                              Segment(p, {36, 52}, {124, 52}, 4),
                                              Segment(p, {36, 108}, {124, 108}, 4)});
                // Cuts the grid at radius 55, so the lines stop 3 pixels inside the globe's edge
                // instead of running over its outline.
                return std::max(lines, Circle(p, c, 55));
            },
            Hex(0xDFF6FF));
    } else if (name == "podium") {
        // Centre, half size and the two gradient colours of each step. Centre plus half height is
        // 144 for all three, which puts them on one floor, and their sides touch at x = 54 and x =
        // 106; a changed height needs a changed centre too.
        const struct {
            vec2 at, half;
            unsigned top, bottom;
        } steps[] = {{{80, 100}, {26, 44}, 0xFFE066, 0xE09A1E},
                     {{32, 116}, {22, 28}, 0xE3E8F2, 0x8E9AB5},
                     {{128, 122}, {22, 22}, 0xFFB38A, 0xC0703A}};
        // All outlines go down before the first fill. The steps touch, so an outline drawn later
        // would paint a dark strip over a neighbour that is already filled.
        for (const auto& step : steps) {
            outline([&](vec2 p) { return Box(p, step.at, step.half, 5); }, 6);
        }
        for (const auto& step : steps) {
            g.Gradient([&](vec2 p) { return Box(p, step.at, step.half, 5); }, Hex(step.top),
                       Hex(step.bottom));
        }
        outline([&](vec2 p) { return Polygon(p, Star({80, 32}, 22, 10, 5)); }, 5);
        g.Fill([&](vec2 p) { return Polygon(p, Star({80, 32}, 22, 10, 5)); }, Hex(0xFFF07A));
    } else if (name == "mail") {
        const auto envelope = [&](vec2 p) { return Box(p, c, {62, 42}, 10); };
        outline(envelope);
        g.Gradient(envelope, white, Hex(0xE3E6F0));
        g.Fill(
            [&](vec2 p) {
                return std::min(Segment(p, {26, 48}, {80, 88}, 5),
                                Segment(p, {80, 88}, {134, 48}, 5));
            },
            Hex(0x9AA3BA));
    }
}

// Picks the drawing by name, and each branch paints from back to front. The lambdas capture local
// shapes by reference, which holds because Fill and Gradient use them up before they return.
void PaintIcon(std::string_view name, Painter& g) {
    const float s = g.size();
    const P c(s / 2, s / 2);
    const vec4 dark = Hex(0x2B1B3A), white = Hex(0xFFFFFF);
    auto outline = [&](const std::function<float(vec2)>& d, float width = 7) {
        g.Fill([&](vec2 p) { return d(p) - width; }, dark);
    };
    if (name == "money") {
        outline([&](vec2 p) { return Circle(p, c, 62); });
        g.Fill([&](vec2 p) { return Circle(p, c, 62); }, Hex(0xE09A1E));
        // The inner disc has radius 50 on a disc of 62, which leaves a darker rim of 12 pixels.
        g.Gradient([&](vec2 p) { return Circle(p, c, 50); }, Hex(0xFFE066), Hex(0xF5B82E));
        g.Fill([&](vec2 p) { return Polygon(p, Star(c, 30, 14, 5)); }, Hex(0xE09A1E));
        g.Fill([&](vec2 p) { return Circle(p, c + P(-22, -26), 9); }, Hex(0xFFFFFF, 0.7f));
    } else if (name == "diamond") {
        const std::vector<vec2> gem{{40, 52}, {120, 52}, {146, 78}, {80, 144}, {14, 78}};
        outline([&](vec2 p) { return Polygon(p, gem); });
        g.Gradient([&](vec2 p) { return Polygon(p, gem); }, Hex(0xD68CFF), Hex(0x7A2FD0));
        // The facet reuses the gem's four upper corners, so it covers exactly the part above y =
        // 78. Moving a corner of the gem means moving it here as well.
        g.Fill(
            [&](vec2 p) {
                return Polygon(p, {{40, 52}, {120, 52}, {146, 78}, {14, 78}});
            },
            Hex(0xF0C8FF));
        g.Fill([&](vec2 p) { return Polygon(p, {{56, 78}, {104, 78}, {80, 140}}); }, Hex(0xB060F0));
    } else if (name == "demon") {
        const auto head = [&](vec2 p) {
            return std::min({Circle(p, c + P(0, 12), 52),
                             Polygon(p, {{36, 56}, {22, 10}, {64, 42}}),
                             Polygon(p, {{124, 56}, {138, 10}, {96, 42}})});
        };
        outline(head);
        g.Gradient(head, Hex(0xFF5A4E), Hex(0xC0231A));
        g.Fill(
            [&](vec2 p) {
                return std::min(Circle(p, {58, 82}, 11), Circle(p, {102, 82}, 11));
            },
            Hex(0xFFE066));
        g.Fill([&](vec2 p) { return Segment(p, {56, 116}, {104, 116}, 5); }, dark);
    } else if (name == "sinner" || name == "queue") {
        // `k` scales the offsets from `at` as well as the sizes, so the figure keeps its
        // proportions. At 0.6 the head has a radius of 14.4 and sits 20.4 above `at` instead of 24
        // and 34.
        const auto person = [](vec2 p, vec2 at, float k) {
            return std::min(Circle(p, at + vec2(0, -34) * k, 24 * k),
                            Box(p, at + vec2(0, 30) * k, vec2(34, 32) * k, 26 * k));
        };
        // The two small figures are painted first so that the large one and its outline stand in
        // front of them. Apart from them both names give the same picture.
        if (name == "queue") {
            for (float dx : {-44.0f, 44.0f}) {
                outline([&](vec2 p) { return person(p, c + P(dx, 18), 0.6f); }, 6);
                g.Fill([&](vec2 p) { return person(p, c + P(dx, 18), 0.6f); }, Hex(0x9FB3D9));
            }
        }
        outline([&](vec2 p) { return person(p, c + P(0, 6), 1.0f); });
        g.Gradient([&](vec2 p) { return person(p, c + P(0, 6), 1.0f); }, Hex(0xFFE2C6),
                   Hex(0xE8A77C));
    } else if (name == "lock") {
        outline([&](vec2 p) { return Box(p, c + P(0, 22), P(46, 40), 12); });
        // Outlines the full ring although just its upper part is filled later. The lower part
        // disappears under the body, which is painted last.
        outline([&](vec2 p) { return std::abs(Circle(p, c + P(0, -16), 30)) - 9; });
        g.Fill(
            [&](vec2 p) {
                // Keeps the shackle above c.y + 4. The body starts at c.y - 18, so the cut ends
                // lie 22 pixels behind it and are not seen.
                return std::max(std::abs(Circle(p, c + P(0, -16), 30)) - 9, p.y - (c.y + 4));
            },
            Hex(0xB8C2D6));
        g.Gradient([&](vec2 p) { return Box(p, c + P(0, 22), P(46, 40), 12); }, Hex(0xFFD45C),
                   Hex(0xE09A1E));
        g.Fill([&](vec2 p) { return Segment(p, c + P(0, 12), c + P(0, 34), 7); }, dark);
    } else if (name == "arrow") {
        const std::vector<vec2> arrow{{80, 14},  {142, 80}, {104, 80}, {104, 146},
                                      {56, 146}, {56, 80},  {18, 80}};
        outline([&](vec2 p) { return Polygon(p, arrow); });
        g.Gradient([&](vec2 p) { return Polygon(p, arrow); }, Hex(0x7CFF6B), Hex(0x2DB84C));
    } else if (name == "hand") {
        const auto hand = [&](vec2 p) {
            return std::min({Segment(p, {72, 22}, {72, 86}, 15), Box(p, {86, 112}, {38, 32}, 22),
                             Segment(p, {40, 100}, {50, 126}, 13)});
        };
        outline(hand);
        g.Gradient(hand, Hex(0xFFFFFF), Hex(0xE3E6F0));
        g.Fill([&](vec2 p) { return Segment(p, {96, 92}, {118, 92}, 3); }, Hex(0xB8BECF));
    } else if (name == "star") {
        // The centre is moved 6 down because a five-pointed star reaches less far below its centre
        // than above. In a cell of 160 the tip is at 86 - 70 = 16 and the lower points at about 86
        // + 57 = 143, which leaves nearly equal margins.
        const auto star = [&](vec2 p) { return Polygon(p, Star(c + P(0, 6), 70, 32, 5)); };
        outline(star);
        g.Gradient(star, Hex(0xFFF07A), Hex(0xF0A81C));
    } else if (name == "check") {
        const auto tick = [&](vec2 p) {
            // Both strokes share the corner (66, 114) and the same thickness, so their round ends
            // merge into one smooth bend.
            return std::min(Segment(p, {36, 82}, {66, 114}, 14),
                            Segment(p, {66, 114}, {128, 44}, 14));
        };
        outline(tick);
        g.Fill(tick, Hex(0x4CD964));
    } else if (name == "clock") {
        outline([&](vec2 p) { return Circle(p, c, 60); });
        g.Fill([&](vec2 p) { return Circle(p, c, 60); }, Hex(0x7FB8FF));
        g.Fill([&](vec2 p) { return Circle(p, c, 46); }, white);
        g.Fill(
            [&](vec2 p) {
                return std::min(Segment(p, c, c + P(0, -34), 6), Segment(p, c, c + P(24, 8), 6));
            },
            dark);
    } else if (name == "advert") {
        outline([&](vec2 p) { return Box(p, c, P(64, 48), 18); });
        g.Gradient([&](vec2 p) { return Box(p, c, P(64, 48), 18); }, Hex(0xFFB347), Hex(0xF07B1C));
        // Taking 3 off the distance grows the triangle by 3 pixels and rounds its corners, which a
        // plain Polygon leaves sharp.
        g.Fill([&](vec2 p) { return Polygon(p, {{64, 52}, {112, 80}, {64, 108}}) - 3; }, white);
    } else if (name == "close") {
        outline([&](vec2 p) { return Circle(p, c, 58); });
        g.Gradient([&](vec2 p) { return Circle(p, c, 58); }, Hex(0xFF6B5E), Hex(0xD8352A));
        g.Fill(
            [&](vec2 p) {
                return std::min(Segment(p, c + P(-24, -24), c + P(24, 24), 10),
                                Segment(p, c + P(-24, 24), c + P(24, -24), 10));
            },
            white);
    } else if (name == "plus") {
        outline([&](vec2 p) { return Circle(p, c, 58); });
        g.Gradient([&](vec2 p) { return Circle(p, c, 58); }, Hex(0x7CFF6B), Hex(0x2DB84C));
        g.Fill(
            [&](vec2 p) {
                return std::min(Segment(p, c + P(-28, 0), c + P(28, 0), 11),
                                Segment(p, c + P(0, -28), c + P(0, 28), 11));
            },
            white);
    } else if (name == "bolt") {
        const std::vector<vec2> bolt{{96, 10}, {34, 92}, {76, 92}, {62, 150}, {128, 64}, {86, 64}};
        outline([&](vec2 p) { return Polygon(p, bolt); });
        g.Gradient([&](vec2 p) { return Polygon(p, bolt); }, Hex(0xFFF07A), Hex(0xF5A623));
    } else if (name == "coins") {
        // From the lowest coin to the highest, so each covers the top of the one beneath. The
        // coins are 30 apart and 32 high; with its outline a coin reaches 22 below its centre, 8
        // pixels into the next one.
        for (float dy : {40.0f, 10.0f, -20.0f}) {
            const auto coin = [&](vec2 p) { return Box(p, c + P(0, dy), P(52, 16), 16); };
            outline(coin, 6);
            g.Gradient(coin, Hex(0xFFE066), Hex(0xE09A1E));
        }
    } else if (name == "gift") {
        outline([&](vec2 p) { return Box(p, c + P(0, 18), P(54, 44), 10); });
        g.Fill([&](vec2 p) { return Box(p, c + P(0, 18), P(54, 44), 10); }, Hex(0xE0457B));
        g.Fill(
            [&](vec2 p) {
                return std::min(Box(p, c + P(0, 18), P(11, 44), 0),
                                Box(p, c + P(0, -16), P(60, 12), 6));
            },
            Hex(0xFFD45C));
        g.Fill(
            [&](vec2 p) {
                return std::min(std::abs(Circle(p, c + P(-20, -40), 14)) - 6,
                                std::abs(Circle(p, c + P(20, -40), 14)) - 6);
            },
            Hex(0xFFD45C));
    } else if (name == "gear") {
        const auto gear = [&](vec2 p) {
            const vec2 d = p - c;
            const float a = std::atan2(d.y, d.x);
            // The cosine makes eight waves around the circle; multiplying by 3 and clamping
            // flattens them into teeth with steep sides. The radius thus moves between 42 in the
            // gaps and 58 on the teeth.
            const float teeth = 8.0f * std::clamp(std::cos(a * 8.0f) * 3.0f, -1.0f, 1.0f);
            // The negated circle is positive inside radius 20, and max with it cuts the hole. The
            // outline grows inwards as well and narrows the dark layer's hole to 13.
            return std::max(glm::length(d) - (50.0f + teeth), -Circle(p, c, 20));
        };
        outline(gear);
        g.Gradient(gear, Hex(0xD5DCEB), Hex(0x8E9AB5));
    } else if (name == "info") {
        outline([&](vec2 p) { return Circle(p, c, 58); });
        g.Fill([&](vec2 p) { return Circle(p, c, 58); }, Hex(0x4A90E2));
        g.Fill(
            [&](vec2 p) {
                return std::min(Circle(p, c + P(0, -28), 10),
                                Segment(p, c + P(0, -2), c + P(0, 34), 9));
            },
            white);
    } else if (name == "trophy") {
        const auto cup = [&](vec2 p) {
            // The bowl is a circle of radius 48 cut flat 40 below its centre, so its lowest 8
            // pixels are missing and it sits on the stem. The handles are rings whose inner halves
            // merge into the bowl.
            return std::min({std::max(Circle(p, c + P(0, -20), 48), p.y - (c.y - 20) - 40),
                             Box(p, c + P(0, 44), P(14, 20), 2), Box(p, c + P(0, 62), P(40, 10), 6),
                             std::abs(Circle(p, c + P(-46, -14), 20)) - 6,
                             std::abs(Circle(p, c + P(46, -14), 20)) - 6});
        };
        outline(cup);
        g.Gradient(cup, Hex(0xFFF07A), Hex(0xE09A1E));
    } else if (name == "icon_park_entrance") {
        const auto gate = [&](vec2 p) {
            return std::min({Box(p, {38, 96}, {14, 50}, 4), Box(p, {122, 96}, {14, 50}, 4),
                             std::max(std::abs(Circle(p, {80, 76}, 50)) - 10, p.y - 76)});
        };
        outline(gate);
        g.Gradient(gate, Hex(0xB07CFF), Hex(0x6A3FC0));
        g.Fill([&](vec2 p) { return Circle(p, {80, 30}, 10); }, Hex(0xFF8A3D));
    } else if (name == "icon_bricks") {
        const auto brick = [](vec2 p, vec2 at) { return Box(p, at, {26, 14}, 4); };
        // Rows are 32 apart, and the middle one is shifted by 28, half the spacing of 56, to give
        // the brick bond. Bricks are 52 wide, so the gap is 4 pixels and a 5-pixel outline reaches
        // into the neighbour, which is why all outlines are painted before the fills.
        const vec2 places[] = {{52, 124}, {108, 124}, {80, 92}, {24, 92},
                               {136, 92}, {52, 60},   {108, 60}};
        for (const vec2 at : places) {
            outline([&](vec2 p) { return brick(p, at); }, 5);
        }
        for (const vec2 at : places) {
            g.Gradient([&](vec2 p) { return brick(p, at); }, Hex(0xFF8A5C), Hex(0xC0462A));
        }
    } else if (name == "icon_rakes") {
        const auto rake = [&](vec2 p) {
            float d =
                std::min(Segment(p, {80, 150}, {80, 60}, 8), Segment(p, {36, 58}, {124, 58}, 8));
            // Gives five tines, at 40, 60, 80, 100 and 120. These steps are exact in a float, so
            // the last one is not lost to rounding.
            for (float x = 40; x <= 120; x += 20) {
                d = std::min(d, Segment(p, {x, 58}, {x, 22}, 5));
            }
            return d;
        };
        outline(rake, 6);
        g.Fill(rake, Hex(0xC9A26B));
    } else if (name == "icon_tomato_throw") {
        outline([&](vec2 p) { return Circle(p, c + P(0, 10), 54); });
        g.Gradient([&](vec2 p) { return Circle(p, c + P(0, 10), 54); }, Hex(0xFF6B4E),
                   Hex(0xC0231A));
        g.Fill([&](vec2 p) { return Polygon(p, Star(c + P(0, -40), 28, 10, 5)); }, Hex(0x4CAF50));
        g.Fill([&](vec2 p) { return Circle(p, c + P(-22, -6), 10); }, Hex(0xFFFFFF, 0.6f));
    } else if (name == "icon_bow") {
        const auto bow = [&](vec2 p) {
            // The bow is the part of a large ring left of x = 96. The ring's middle line crosses
            // that x about 61 above and below y = 80, close to the ends of the string at 22 and
            // 138; changing the radius or the cut means moving the string.
            return std::min({std::max(std::abs(Circle(p, {130, 80}, 70)) - 8, p.x - 96),
                             Segment(p, {96, 22}, {96, 138}, 3),
                             Segment(p, {30, 80}, {140, 80}, 5)});
        };
        outline(bow, 6);
        g.Fill(bow, Hex(0xC98A4B));
        g.Fill([&](vec2 p) { return Polygon(p, {{14, 80}, {40, 64}, {40, 96}}); }, Hex(0xE0E6F0));
    } else if (name == "icon_cauldron") {
        const auto pot = [&](vec2 p) {
            return std::min(std::max(Circle(p, c + P(0, 16), 58), p.y - 140),
                            Box(p, c + P(0, -30), P(64, 10), 8));
        };
        outline(pot);
        g.Gradient(pot, Hex(0x5A5F73), Hex(0x2E3140));
        g.Fill(
            [&](vec2 p) {
                return std::min(
                    {Circle(p, {62, 30}, 12), Circle(p, {92, 20}, 9), Circle(p, {108, 38}, 7)});
            },
            Hex(0x7CFF6B));
    } else if (name == "icon_portal") {
        // The ring covers radius 36 to 64, and its outline reaches in to 29. The disc of radius 34
        // painted later is partly transparent, so it tints the inner edge of that outline, and a
        // thin dark line stays between disc and ring.
        outline([&](vec2 p) { return std::abs(Circle(p, c, 50)) - 14; });
        g.Gradient([&](vec2 p) { return std::abs(Circle(p, c, 50)) - 14; }, Hex(0xE07BFF),
                   Hex(0x7A2FD0));
        g.Fill([&](vec2 p) { return Circle(p, c, 34); }, Hex(0x35E0FF, 0.8f));
    } else if (name == "icon_hamster_wheel") {
        const auto wheel = [&](vec2 p) {
            float d = std::abs(Circle(p, c, 56)) - 8;
            // Each stroke runs through the centre from rim to rim, so four of them 45 degrees
            // apart make eight spokes. They end at radius 52, inside the rim that starts at 48.
            for (int i = 0; i < 4; ++i) {
                const float a = static_cast<float>(i) * kPi / 4;
                d = std::min(d, Segment(p, c - P(std::cos(a), std::sin(a)) * 52.0f,
                                        c + P(std::cos(a), std::sin(a)) * 52.0f, 4));
            }
            return d;
        };
        outline(wheel, 6);
        g.Fill(wheel, Hex(0xFFB347));
    } else if (name == "icon_pushups") {
        const auto bell = [&](vec2 p) {
            return std::min({Segment(p, {40, 80}, {120, 80}, 7), Box(p, {36, 80}, {12, 34}, 6),
                             Box(p, {124, 80}, {12, 34}, 6), Box(p, {16, 80}, {8, 22}, 4),
                             Box(p, {144, 80}, {8, 22}, 4)});
        };
        outline(bell, 6);
        g.Gradient(bell, Hex(0x9FB3D9), Hex(0x4A5A80));
    } else if (name == "icon_lifts") {
        // The cable passes through (80, 40), just where the hanger begins. Painted first, it runs
        // behind the hanger and its outline.
        g.Fill([&](vec2 p) { return Segment(p, {10, 30}, {150, 50}, 4); }, dark);
        const auto cabin = [&](vec2 p) {
            return std::min(Box(p, {80, 104}, {44, 36}, 10), Segment(p, {80, 42}, {80, 68}, 4));
        };
        outline(cabin);
        g.Gradient(cabin, Hex(0x5AD1FF), Hex(0x1E88C8));
        g.Fill([&](vec2 p) { return Box(p, {80, 96}, {30, 14}, 4); }, Hex(0xDFF6FF));
    } else if (name.starts_with("resort_") && name.size() == 8 && name[7] >= '1' &&
               name[7] <= '5') {
        // Each resort's lava and rock, in the order the resorts come.
        struct Palette {
            unsigned lava, rock;
        };
        constexpr Palette kPalettes[] = {{0xFF5A1F, 0x5A5270},
                                         {0xFFE066, 0xA8663A},
                                         {0xFF4FA3, 0xC9C4BF},
                                         {0xF2C94C, 0x8C6D1F},
                                         {0x9B5CFF, 0x1E1A2B}};
        // The branch has already checked that the eighth character lies between '1' and '5', so
        // the index stays from 0 to 4: \"resort_3\" takes entry 2. A sixth resort needs both a new
        // entry here and a wider check.
        const Palette& palette = kPalettes[name[7] - '1'];
        outline([&](vec2 p) { return Circle(p, c, 64); });
        g.Fill([&](vec2 p) { return Circle(p, c, 64); }, Hex(palette.lava));
        // Later resorts rise higher: a third peak from the fourth on.
        const bool spires = name[7] >= '4';
        g.Fill(
            [&](vec2 p) {
                const float hills =
                    Polygon(p, {{28, 110}, {70, 44}, {96, 80}, {112, 60}, {140, 110}});
                return spires ? std::min(hills, Polygon(p, {{44, 110}, {52, 30}, {62, 110}}))
                              : hills;
            },
            Hex(palette.rock));
    } else if (name == "boat") {
        const auto hull = [&](vec2 p) {
            return Polygon(p, {{14, 92}, {146, 92}, {120, 128}, {40, 128}});
        };
        outline(hull);
        g.Gradient(hull, Hex(0x8E5B3E), Hex(0x5A3520));
        g.Fill([&](vec2 p) { return Polygon(p, {{84, 24}, {84, 84}, {130, 84}}); }, Hex(0xE8E0D0));
    } else if (name == "meteor") {
        // The rock is painted last and hides the wide end of the tail: that end's corners (35, 77)
        // and (85, 127) lie about 35 from the rock's centre, inside its radius of 40. If the rock
        // moves, the tail's corners have to move with it.
        const P rock(60, 102);
        const auto tail = [&](vec2 p) {
            return std::min(Polygon(p, {{35, 77}, {146, 14}, {85, 127}}),
                            Segment(p, rock, {140, 20}, 12));
        };
        outline(tail);
        g.Gradient(tail, Hex(0xFF8A3D), Hex(0xE8401C));
        g.Gradient(
            [&](vec2 p) {
                return Polygon(p, {{50, 84}, {134, 26}, {78, 114}});
            },
            Hex(0xFFF07A), Hex(0xFFB347));
        g.Fill(
            [&](vec2 p) {
                return std::min(Circle(p, {118, 74}, 6), Circle(p, {96, 26}, 5));
            },
            Hex(0xFFD45C));
        outline([&](vec2 p) { return Circle(p, rock, 40); });
        g.Gradient([&](vec2 p) { return Circle(p, rock, 40); }, Hex(0xA8785E), Hex(0x5A3A2A));
        g.Fill(
            [&](vec2 p) {
                return std::min({Circle(p, rock + P(-14, -8), 9), Circle(p, rock + P(14, 14), 7),
                                 Circle(p, rock + P(16, -16), 5)});
            },
            Hex(0x4A2E20));
    } else if (name == "dragon") {
        // Kept apart because the horns are used twice: as part of `head`, so that one outline runs
        // around everything, and again alone to repaint them yellow over the red gradient.
        const auto horns = [&](vec2 p) {
            return std::min(Polygon(p, {{42, 52}, {16, 8}, {64, 36}}),
                            Polygon(p, {{118, 52}, {144, 8}, {96, 36}}));
        };
        const auto head = [&](vec2 p) {
            return std::min({Circle(p, {80, 72}, 44), Box(p, {80, 110}, {36, 26}, 20), horns(p),
                             Polygon(p, {{40, 82}, {8, 98}, {44, 106}}),
                             Polygon(p, {{120, 82}, {152, 98}, {116, 106}})});
        };
        outline(head);
        g.Gradient(head, Hex(0xE8503F), Hex(0x8E1C16));
        g.Gradient(horns, Hex(0xFFF07A), Hex(0xE09A1E));
        g.Fill(
            [&](vec2 p) {
                return std::min(Circle(p, {62, 70}, 11), Circle(p, {98, 70}, 11));
            },
            Hex(0xFFE066));
        g.Fill(
            [&](vec2 p) {
                return std::min(Box(p, {62, 70}, {2.5f, 8}, 2), Box(p, {98, 70}, {2.5f, 8}, 2));
            },
            dark);
        g.Fill(
            [&](vec2 p) {
                return std::min(Circle(p, {70, 118}, 5), Circle(p, {90, 118}, 5));
            },
            dark);
    } else {
        // Names not known here go on to the second list. One that is missing there too paints
        // nothing, and its cell stays transparent.
        PaintSettingsIcon(name, g);
    }
}

// The loading screen's backdrop: a glowing sky over a lava sea and the island's silhouette with
// its attraction towers. Soft shapes only, so the small picture stretches to a whole screen. It is
// the largest picture and paints while the first frame waits, so it is one pass over its pixels.
void PaintSplash(Painter& g) {
    // Positions and sizes are fractions of the cell, because the same scene is painted into two
    // sprites. Some lengths follow the width and others the height, so a cell of another shape
    // moves the parts relative to each other.
    const vec2 e = g.extent();
    const float horizon = e.y * 0.62f;
    const vec4 skyTop = Hex(0x1B0F26), skyLow = Hex(0x7A1E2C), glow = Hex(0xFF7A2F);
    const vec4 moon = Hex(0xFFD9A0), land = Hex(0x24142F), shore = Hex(0xFFB347),
               deep = Hex(0xB8261A), glint = Hex(0xFFE08A);
    const vec2 moonAt(e.x * 0.72f, e.y * 0.2f);
    // The island is the top of a huge circle. Its centre lies 1.1 widths below the horizon and its
    // radius is 1.18, so it rises 0.08 of the width in the middle and meets the horizon about 0.43
    // of the width to either side.
    const vec2 hill(e.x * 0.5f, horizon + e.x * 1.1f);
    struct Tower {
        float x, height, half;
    };
    // Centre and half width are fractions of the picture's width, the height a fraction of its
    // height.
    const Tower towers[] = {{0.24f, 0.10f, 0.030f},
                            {0.38f, 0.16f, 0.036f},
                            {0.55f, 0.12f, 0.030f},
                            {0.70f, 0.19f, 0.040f},
                            {0.84f, 0.09f, 0.028f}};
    const float seaTop = horizon + e.y * 0.04f;
    // The same one-pixel edge as in Shade with soft 1, needed here because Paint takes finished
    // colours and does no blending of its own.
    const auto cover = [](float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); };
    // Each mix lays one layer over the colour so far, from the sky at the back to the glints in
    // front, so the order of the steps is the order of depth.
    g.Paint([&](vec2 p) {
        const float t = p.y / e.y;
        vec4 c = skyTop + (skyLow - skyTop) * t;
        const float haze =
            std::max(0.0f, 1.0f - glm::length(p - vec2(e.x * 0.5f, horizon)) / (e.x * 0.9f));
        // Squaring keeps the glow close to the middle of the horizon: at full haze it adds 0.35 of
        // the glow colour, at half haze less than 0.09.
        c = glm::mix(c, glow, 0.35f * haze * haze);
        c = glm::mix(c, moon, 0.9f * cover((glm::length(p - moonAt) - e.y * 0.06f) / 1.5f));
        float island = Circle(p, hill, e.x * 1.18f);
        for (const Tower& tower : towers) {
            const vec2 base(e.x * tower.x, horizon - e.y * 0.02f);
            const vec2 half(e.x * tower.half, e.y * tower.height * 0.5f);
            island = std::min(island, Box(p, base - vec2(0, half.y), half, e.x * 0.01f));
            // The roof reaches 1.4 half widths to each side, so beyond 1.5 it cannot colour the
            // pixel, and the costlier Polygon is skipped for most of the picture.
            if (std::abs(p.x - base.x) < half.x * 1.5f) {
                island =
                    std::min(island, Polygon(p, {base - vec2(half.x * 1.4f, e.y * tower.height),
                                                 base - vec2(0, e.y * (tower.height + 0.05f)),
                                                 base + vec2(half.x * 1.4f, -e.y * tower.height)}));
            }
        }
        c = glm::mix(c, land, cover(island));
        // Starts a pixel early so that the half-covered row at the shore still gets its blend;
        // further up cover would be zero anyway. The sea is laid over the land and hides the lower
        // part of the island's circle.
        if (p.y > seaTop - 1.0f) {
            const float depth = (p.y - seaTop) / (e.y - seaTop);
            c = glm::mix(c, shore + (deep - shore) * depth, cover(seaTop - p.y));
            // Glints on the lava: short bright streaks in rows.
            for (int i = 0; i < 6; ++i) {
                const float y = horizon + e.y * (0.08f + 0.05f * static_cast<float>(i));
                // Multiplying by 5 modulo 6 visits 0, 5, 4, 3, 2, 1, so the first streak is at 0.2
                // of the width, the second jumps to 0.85 and the others step back to the left by
                // 0.13 each.
                const float x = e.x * (0.2f + 0.13f * static_cast<float>((i * 5) % 6));
                const float d = Segment(p, {x - e.x * 0.12f, y}, {x + e.x * 0.12f, y}, 1.5f);
                // Dividing by 3 spreads the streak's edge over three pixels, and 0.55 lets the
                // lava's colour show through even at its centre.
                c = glm::mix(c, glint, 0.55f * std::clamp(0.5f - d / 3.0f, 0.0f, 1.0f));
            }
        }
        c.a = 1.0f;
        return c;
    });
}

// Paints the plain shapes in white, apart from the shadow, which is black. A name missing from the
// chain leaves its cell transparent.
void PaintShape(const Sprite& sprite, Painter& g) {
    const float s = g.size();
    const vec2 c(s / 2, s / 2);
    const vec4 white(1.0f);
    if (sprite.name == "panel" || sprite.name == "header") {
        // The box stops 1 pixel short of the cell. The centres of the outermost pixels are then
        // half a pixel outside, where coverage is exactly 0, so the edge is not cut off by the
        // cell's border.
        g.Fill([&](vec2 p) { return Box(p, c, c - vec2(1), 47); }, white);
    } else if (sprite.name == "panel_shadow") {
        // A blur of 48 reaches 24 pixels past the box. With the box set in by 34, the shadow has
        // faded out 10 pixels before the cell ends; a wider blur needs a larger inset.
        g.Fill([&](vec2 p) { return Box(p, c, c - vec2(34), 36); }, vec4(0, 0, 0, 0.45f), 48.0f);
    } else if (sprite.name == "button") {
        g.Fill([&](vec2 p) { return Box(p, c, c - vec2(1), 40); }, white);
    } else if (sprite.name == "pill") {
        g.Fill([&](vec2 p) { return Box(p, c, c - vec2(1), 62); }, white);
    } else if (sprite.name == "circle") {
        g.Fill([&](vec2 p) { return Circle(p, c, s / 2 - 1); }, white);
    } else if (sprite.name == "ring") {
        // The middle line lies 10 inside the cell's edge and the band is 9 to each side, so the
        // ring leaves the same 1-pixel margin as the circle.
        g.Fill([&](vec2 p) { return std::abs(Circle(p, c, s / 2 - 10)) - 9; }, white);
    } else if (sprite.name == "white") {
        // A constant far below zero counts as deep inside at each pixel, so the cell is filled to
        // its border with no soft edge.
        g.Fill([](vec2) { return -10.0f; }, white);
    }
}

}  // namespace

// Works in two passes: the sprites are blended in floating point, then the whole sheet is rounded
// to bytes once, so stacked layers do not add up rounding errors. The result has four bytes per
// pixel, row by row, with colour already multiplied by alpha. The second pass reads what the first
// wrote, so it counts on ParallelFor to return after its calls are done.
std::vector<uint8_t> SpriteSheet::Paint() {
    // Each sprite has a cell of its own, so they are painted side by side on every core.
    std::vector<vec4> pixels(static_cast<size_t>(kWidth * kHeight), vec4(0.0f));
    const std::span<const Sprite> sprites = All();
    // The tasks write to the same vector without a lock. That holds as long as no two sprites'
    // cells overlap.
    ParallelFor(sprites.size(), [&](size_t i) {
        const Sprite& sprite = sprites[i];
        Painter painter(pixels, sprite.x, sprite.y, sprite.width, sprite.height);
        // The backdrops are picked by name first. Of the rest, a sprite with no border and exactly
        // one pixel per unit counts as an icon and the others as shapes, so giving an icon a
        // border would send it to PaintShape, which does not know its name.
        if (sprite.name == "splash" || sprite.name == "splash_tablet") {
            PaintSplash(painter);
        } else if (sprite.border == vec4(0.0f) && sprite.pixelsPerUnit == 1.0f) {
            PaintIcon(sprite.name, painter);
        } else {
            PaintShape(sprite, painter);
        }
    });
    std::vector<uint8_t> bytes(pixels.size() * 4);
    ParallelFor(static_cast<size_t>(kHeight), [&](size_t row) {
        const size_t begin = row * static_cast<size_t>(kWidth);
        for (size_t i = begin; i < begin + static_cast<size_t>(kWidth); ++i) {
            for (int k = 0; k < 4; ++k) {
                // The clamp keeps the value within a byte before the cast, and rounding to the
                // nearest makes 0.5 into 128 (from 127.5), where a bare cast would cut it to 127.
                bytes[i * 4 + static_cast<size_t>(k)] = static_cast<uint8_t>(
                    std::lround(std::clamp(pixels[i][k], 0.0f, 1.0f) * 255.0f));
            }
        }
    });
    return bytes;
}

}  // namespace platform::ui
