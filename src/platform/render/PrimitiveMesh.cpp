/*
 * Builds one low-poly mesh for each primitive shape and hands out references to them. MeshOf makes
 * the whole set on its first call; each shape function fills a MeshBuilder and gives the mesh away
 * with Take. The shapes fit a box of side 1 around the origin, and the Capsule and Torus carry an
 * extra vector per vertex so the vertex stage can reshape them. Triangles wind counter-clockwise
 * seen from outside, which a new shape has to keep.
 */
#include "platform/render/PrimitiveMesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace platform {
namespace {

constexpr float kTau = glm::two_pi<float>();

// Few segments on purpose: the look is chunky low-poly, and the software rasteriser pays for
// every vertex of every client.
constexpr int kRoundSegments = 10;
// Has to stay even: Dome and Capsule split the sphere at ring kSphereRings / 2, which is the
// equator just when half the steps lie below it. With 6, rings are 30 degrees apart and ring 3 is
// level.
constexpr int kSphereRings = 6;

// Collects the vertices and triangle indices of one mesh. Methods append, so an index handed out
// stays good until Take.
class MeshBuilder {
public:
    explicit MeshBuilder(MeshDeform deform = MeshDeform::Stretch) { mesh_.deform = deform; }

    // Returns the new vertex's index for use in triangles. Indices have 16 bits, so a mesh can't
    // address more than 65536 vertices.
    uint16_t Vertex(glm::vec3 position, glm::vec3 normal, glm::vec3 aux = glm::vec3(0.0f)) {
        mesh_.vertices.push_back({position, normal, aux});
        return static_cast<uint16_t>(mesh_.vertices.size() - 1);
    }
    void Triangle(uint16_t a, uint16_t b, uint16_t c) {
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat polygon with one normal, its corners counter-clockwise seen from outside.
    void Face(std::initializer_list<glm::vec3> corners) {
        const glm::vec3* points = corners.begin();
        // The first three corners set the normal for the whole face, so they must not lie on one
        // line and the polygon must be flat.
        const glm::vec3 normal =
            glm::normalize(glm::cross(points[1] - points[0], points[2] - points[0]));
        const auto first = static_cast<uint16_t>(mesh_.vertices.size());
        for (const glm::vec3& corner : corners) {
            Vertex(corner, normal);
        }
        // A fan from the first corner, right for convex polygons: four corners give (0, 1, 2) and
        // (0, 2, 3), three give one triangle.
        for (size_t i = 1; i + 1 < corners.size(); ++i) {
            Triangle(first, static_cast<uint16_t>(first + i), static_cast<uint16_t>(first + i + 1));
        }
    }
    // A disc at height y facing up (or down), radius 0.5.
    void Disc(float y, bool up) {
        const glm::vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
        const uint16_t centre = Vertex({0.0f, y, 0.0f}, normal);
        const auto first = static_cast<uint16_t>(mesh_.vertices.size());
        // Runs to kRoundSegments inclusive, so the rim's last vertex repeats the first and the
        // index b below needs no wrap-around.
        for (int i = 0; i <= kRoundSegments; ++i) {
            const float angle = kTau * static_cast<float>(i) / kRoundSegments;
            Vertex({0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}, normal);
        }
        for (int i = 0; i < kRoundSegments; ++i) {
            const auto a = static_cast<uint16_t>(first + i);
            const auto b = static_cast<uint16_t>(first + i + 1);
            // Growing angles go from +x to +z, which is clockwise seen from above, so the upper
            // disc swaps a and b.
            up ? Triangle(centre, b, a) : Triangle(centre, a, b);
        }
    }
    size_t VertexCount() const { return mesh_.vertices.size(); }
    // Moves the mesh out; the builder is finished after this call.
    PrimitiveMesh Take() { return std::move(mesh_); }

private:
    PrimitiveMesh mesh_;
};

glm::vec3 Ring(float angle, float radius, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

PrimitiveMesh Box() {
    MeshBuilder b;
    const float h = 0.5f;
    b.Face({{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}});  // front (-z)
    b.Face({{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}});      // back
    b.Face({{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}});  // left
    b.Face({{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}});      // right
    b.Face({{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}});      // top
    b.Face({{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}});  // bottom
    return b.Take();
}

PrimitiveMesh Cylinder() {
    MeshBuilder b;
    const auto first = static_cast<uint16_t>(b.VertexCount());
    // Bottom and top vertices alternate, eleven pairs with the seam pair doubled. The discs add
    // their own rims, so wall and cap normals stay apart and the edge looks sharp.
    for (int i = 0; i <= kRoundSegments; ++i) {
        const float angle = kTau * static_cast<float>(i) / kRoundSegments;
        const glm::vec3 normal = Ring(angle, 1.0f, 0.0f);
        b.Vertex(Ring(angle, 0.5f, -0.5f), normal);
        b.Vertex(Ring(angle, 0.5f, 0.5f), normal);
    }
    for (int i = 0; i < kRoundSegments; ++i) {
        const auto at = static_cast<uint16_t>(first + 2 * i);
        b.Quad(at, static_cast<uint16_t>(at + 1), static_cast<uint16_t>(at + 3),
               static_cast<uint16_t>(at + 2));
    }
    b.Disc(0.5f, true);
    b.Disc(-0.5f, false);
    return b.Take();
}

PrimitiveMesh Cone() {
    MeshBuilder b;
    // The side normal leans up by the slope of a unit cone (radius 0.5 over height 1).
    const float lean = 0.5f;
    // Each side has its own apex vertex, because one shared tip could hold just one normal; here
    // it takes the normal at the side's middle angle.
    for (int i = 0; i < kRoundSegments; ++i) {
        const float a0 = kTau * static_cast<float>(i) / kRoundSegments;
        const float a1 = kTau * static_cast<float>(i + 1) / kRoundSegments;
        const float middle = (a0 + a1) * 0.5f;
        const uint16_t apex =
            b.Vertex({0.0f, 0.5f, 0.0f}, glm::normalize(Ring(middle, 1.0f, lean)));
        const uint16_t p0 = b.Vertex(Ring(a0, 0.5f, -0.5f), glm::normalize(Ring(a0, 1.0f, lean)));
        const uint16_t p1 = b.Vertex(Ring(a1, 0.5f, -0.5f), glm::normalize(Ring(a1, 1.0f, lean)));
        b.Triangle(apex, p1, p0);
    }
    b.Disc(-0.5f, false);
    return b.Take();
}

// Rings of a unit sphere from `firstRing` to `lastRing` (0 is the bottom pole, kSphereRings the
// top), joined into quads; `place` adds the vertex for a direction and its ring.
template <class Place>
void SphereRings(MeshBuilder& b, int firstRing, int lastRing, Place place) {
    // Later indices count from here, so `place` must add exactly one vertex per call. Vertices
    // already in the builder are left alone.
    const auto first = static_cast<uint16_t>(b.VertexCount());
    for (int ring = firstRing; ring <= lastRing; ++ring) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / kSphereRings;
        for (int i = 0; i <= kRoundSegments; ++i) {
            const float angle = kTau * static_cast<float>(i) / kRoundSegments;
            const glm::vec3 direction(std::sin(polar) * std::cos(angle), -std::cos(polar),
                                      std::sin(polar) * std::sin(angle));
            place(direction);
        }
    }
    constexpr int columns = kRoundSegments + 1;
    for (int ring = 0; ring < lastRing - firstRing; ++ring) {
        for (int i = 0; i < kRoundSegments; ++i) {
            // c lies one ring above a: for ring 1 and i = 2, a is first + 13 and c is first + 24.
            // At a pole a whole ring shares one point, so one triangle of each quad there has no
            // area.
            const auto a = static_cast<uint16_t>(first + ring * columns + i);
            const auto c = static_cast<uint16_t>(a + columns);
            b.Quad(a, c, static_cast<uint16_t>(c + 1), static_cast<uint16_t>(a + 1));
        }
    }
}

PrimitiveMesh Sphere() {
    MeshBuilder b;
    // On a unit sphere the direction is also the normal.
    SphereRings(b, 0, kSphereRings,
                [&](glm::vec3 direction) { b.Vertex(direction * 0.5f, direction); });
    return b.Take();
}

PrimitiveMesh Dome() {
    MeshBuilder b;
    // The upper half of a sphere stretched to the whole height: base at -0.5, crown at 0.5.
    SphereRings(b, kSphereRings / 2, kSphereRings, [&](glm::vec3 d) {
        // Directions here have y from 0 to 1, so subtracting 0.5 fills the full height. The dome
        // is half an ellipsoid with half-axes 0.5, 1 and 0.5, whose normal is the direction
        // divided by them, hence the 2 on x and z.
        b.Vertex({d.x * 0.5f, d.y - 0.5f, d.z * 0.5f},
                 glm::normalize(glm::vec3(d.x * 2.0f, d.y, d.z * 2.0f)));
    });
    b.Disc(-0.5f, false);
    return b.Take();
}

PrimitiveMesh Capsule() {
    MeshBuilder b(MeshDeform::Capsule);
    // Two hemispheres, each with its own equator ring; the vertex stage pulls the halves apart
    // to the capsule's height and the band between the equators becomes its straight side.
    constexpr int equator = kSphereRings / 2;
    // The side, -1 below and +1 above, travels in the y of the extra vector and tells which half a
    // vertex belongs to.
    auto half = [&](float side) {
        return [&b, side](glm::vec3 d) { b.Vertex(d * 0.5f, d, {0.0f, side, 0.0f}); };
    };
    SphereRings(b, 0, equator, half(-1.0f));
    // Must be read between the two SphereRings calls: the lower equator is the last ring so far
    // and the upper one comes next. Four rings of 11 give 44 vertices, so the equators start at 33
    // and 44.
    const auto lowerEquator = static_cast<uint16_t>(b.VertexCount() - (kRoundSegments + 1));
    const auto upperEquator = static_cast<uint16_t>(b.VertexCount());
    SphereRings(b, equator, kSphereRings, half(1.0f));
    for (int i = 0; i < kRoundSegments; ++i) {
        const auto a = static_cast<uint16_t>(lowerEquator + i);
        const auto c = static_cast<uint16_t>(upperEquator + i);
        // Both equators sit at y = 0, so this band has no height until the halves move apart.
        b.Quad(a, c, static_cast<uint16_t>(c + 1), static_cast<uint16_t>(a + 1));
    }
    return b.Take();
}

PrimitiveMesh Torus() {
    MeshBuilder b(MeshDeform::Torus);
    constexpr int ringSegments = 16;
    constexpr int tubeSegments = 6;
    for (int i = 0; i <= ringSegments; ++i) {
        const float around = kTau * static_cast<float>(i) / ringSegments;
        // The direction around the hole lies in the xz plane: ring.y serves as z below. It is
        // stored as the extra vector beside the tube's normal.
        const glm::vec3 ring(std::cos(around), std::sin(around), 0.0f);
        for (int j = 0; j <= tubeSegments; ++j) {
            const float tube = kTau * static_cast<float>(j) / tubeSegments;
            const glm::vec3 normal(std::cos(tube) * ring.x, std::sin(tube),
                                   std::cos(tube) * ring.y);
            // The position is a stand-in for a thin ring; the vertex stage rebuilds it.
            const glm::vec3 position(ring.x * (0.4f + 0.1f * std::cos(tube)), 0.5f * std::sin(tube),
                                     ring.y * (0.4f + 0.1f * std::cos(tube)));
            b.Vertex(position, normal, ring);
        }
    }
    const int columns = tubeSegments + 1;
    for (int i = 0; i < ringSegments; ++i) {
        for (int j = 0; j < tubeSegments; ++j) {
            const auto a = static_cast<uint16_t>(i * columns + j);
            const auto c = static_cast<uint16_t>(a + columns);
            b.Quad(a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(c + 1), c);
        }
    }
    return b.Take();
}

PrimitiveMesh Plane() {
    MeshBuilder b;
    b.Face({{-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}});
    return b.Take();
}

PrimitiveMesh Wedge() {
    MeshBuilder b;
    const float h = 0.5f;
    // Rises from the low front edge at -z to the high back edge at +z.
    b.Face({{-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h}});    // slope
    b.Face({{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}});      // back
    b.Face({{-h, -h, h}, {-h, h, h}, {-h, -h, -h}});               // left
    b.Face({{h, -h, -h}, {h, h, h}, {h, -h, h}});                  // right
    b.Face({{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}});  // bottom
    return b.Take();
}

PrimitiveMesh Prism() {
    MeshBuilder b;
    const float h = 0.5f;
    // The two slopes meet in a ridge that runs along x at z = 0.
    b.Face({{-h, -h, -h}, {-h, h, 0.0f}, {h, h, 0.0f}, {h, -h, -h}});  // front slope
    b.Face({{h, -h, h}, {h, h, 0.0f}, {-h, h, 0.0f}, {-h, -h, h}});    // back slope
    b.Face({{-h, -h, h}, {-h, h, 0.0f}, {-h, -h, -h}});                // left gable
    b.Face({{h, -h, -h}, {h, h, 0.0f}, {h, -h, h}});                   // right gable
    b.Face({{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}});      // bottom
    return b.Take();
}

// An icosahedron split once, its corners pushed in and out by a fixed pattern so every rock is
// the same lump (renderers turn and stretch it), then shaded flat.
PrimitiveMesh Rock() {
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                     {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                     {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<int, 3>> faces = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (glm::vec3& p : points) {
        p = glm::normalize(p);
    }
    std::map<std::pair<int, int>, int> middles;
    // Two faces share an edge and name it in opposite order. The sorted key gives both the same
    // midpoint, so the 12 corners gain 30 points, not 60, and no cracks open once the points are
    // moved.
    auto middle = [&](int a, int b) {
        const auto key = std::minmax(a, b);
        if (const auto found = middles.find(key); found != middles.end()) {
            return found->second;
        }
        points.push_back(
            glm::normalize(points[static_cast<size_t>(a)] + points[static_cast<size_t>(b)]));
        const int index = static_cast<int>(points.size() - 1);
        middles[key] = index;
        return index;
    };
    std::vector<std::array<int, 3>> split;
    for (const auto& [a, b, c] : faces) {
        const int ab = middle(a, b);
        const int bc = middle(b, c);
        const int ca = middle(c, a);
        // Three corner triangles and the middle one, all wound like their parent, take 20 faces to
        // 80.
        split.insert(split.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
    }
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (size_t i = 0; i < points.size(); ++i) {
        // Factors lie between 0.64 and 1 and depend on the point's index, so reordering the faces
        // or points changes the rock.
        const float lump = 0.82f + 0.18f * std::sin(static_cast<float>(i) * 2.39996f + 0.7f) *
                                       std::cos(static_cast<float>(i) * 1.3f);
        points[i] *= lump;
        points[i].y = std::max(points[i].y, -0.55f);  // a flat underside to sit on
        low = glm::min(low, points[i]);
        high = glm::max(high, points[i]);
    }
    MeshBuilder b;
    // Measured after the lumps and the flat underside are in place, so each axis ends up spanning
    // -0.5 to 0.5.
    const glm::vec3 centre = (low + high) * 0.5f;
    const glm::vec3 scale = 1.0f / (high - low);
    for (const auto& [a, bIndex, c] : split) {
        auto place = [&](int index) {
            return (points[static_cast<size_t>(index)] - centre) * scale;
        };
        b.Face({place(a), place(bIndex), place(c)});
    }
    return b.Take();
}

// A value outside the enumeration falls through to the box.
PrimitiveMesh Build(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box:
            return Box();
        case PrimitiveShape::Cylinder:
            return Cylinder();
        case PrimitiveShape::Sphere:
            return Sphere();
        case PrimitiveShape::Cone:
            return Cone();
        case PrimitiveShape::Capsule:
            return Capsule();
        case PrimitiveShape::Torus:
            return Torus();
        case PrimitiveShape::Plane:
            return Plane();
        case PrimitiveShape::Wedge:
            return Wedge();
        case PrimitiveShape::Prism:
            return Prism();
        case PrimitiveShape::Dome:
            return Dome();
        case PrimitiveShape::Rock:
            return Rock();
    }
    return Box();
}

}  // namespace

// The static is built once, even with several threads calling, and lasts until the program ends,
// so callers may keep the reference. The shape indexes the array directly and must be below
// kPrimitiveShapeCount.
const PrimitiveMesh& MeshOf(PrimitiveShape shape) {
    static const auto meshes = [] {
        std::array<PrimitiveMesh, kPrimitiveShapeCount> built;
        for (int i = 0; i < kPrimitiveShapeCount; ++i) {
            built[static_cast<size_t>(i)] = Build(static_cast<PrimitiveShape>(i));
        }
        return built;
    }();
    return meshes[static_cast<size_t>(shape)];
}

}  // namespace platform
