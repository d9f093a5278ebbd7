/*
 * Lays out a fixed floor as separate scene objects, one navigation source per shape, each placed
 * by its centre. AddNavMeshSource makes the upright shapes, while the ramps are assembled by hand
 * because they also need a tilt. The surface is added last, and callers must run a frame before
 * they query the mesh.
 */
#pragma once
// The benchmark resort floor shared by the navigation and client benchmarks: an 80 x 80 floor
// with rows of stands (boxes), round pillars, long fences and two raised terraces with ramps.

#include <glm/vec3.hpp>

#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace bench {

inline constexpr float kFloorHalfSize = 40.0f;

inline void AddNavMeshSource(testsupport::TestEngine& world, const glm::vec3& at,
                             platform::NavMeshSourceShape shape, const glm::vec3& size,
                             platform::NavMeshSourceArea area) {
    platform::GameObject& object = world.Create("source");
    object.transform().SetPosition(at);
    auto& source = object.AddComponent<platform::NavMeshSource>();
    source.SetShape(shape);
    source.SetSize(size);
    source.SetArea(area);
}

// Adds the floor's geometry and its surface; the mesh is built on the next frame.
inline platform::NavMeshSurface& BuildResortFloor(testsupport::TestEngine& world) {
    using platform::NavMeshSourceArea;
    using platform::NavMeshSourceShape;
    // One unit thick and centred at -0.5, so the walking surface lies at y = 0.
    AddNavMeshSource(world, {0.0f, -0.5f, 0.0f}, NavMeshSourceShape::Box,
                     {2 * kFloorHalfSize, 1.0f, 2 * kFloorHalfSize}, NavMeshSourceArea::Walkable);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 6; ++column) {
            const glm::vec3 at(-30.0f + 12.0f * static_cast<float>(column), 1.0f,
                               -30.0f + 12.0f * static_cast<float>(row));
            // Cylinders fall on diagonals, two in each row, so 12 of the 36 obstacles are round.
            if ((row + column) % 3 == 0) {
                AddNavMeshSource(world, at, NavMeshSourceShape::Cylinder, {2.5f, 2.0f, 2.5f},
                                 NavMeshSourceArea::NotWalkable);
            } else {
                AddNavMeshSource(world, at, NavMeshSourceShape::Box, {4.0f, 2.0f, 2.0f},
                                 NavMeshSourceArea::NotWalkable);
            }
        }
    }
    for (int fence = 0; fence < 4; ++fence) {
        // Fences stand at z = -24, -8, 8 and 24. Their 40 units cover x from -28 to 12, then -12
        // to 28, so the wider opening changes sides and paths must weave.
        const float z = -24.0f + 16.0f * static_cast<float>(fence);
        AddNavMeshSource(world, {fence % 2 == 0 ? -8.0f : 8.0f, 0.75f, z}, NavMeshSourceShape::Box,
                         {40.0f, 1.5f, 0.4f}, NavMeshSourceArea::NotWalkable);
    }
    for (const float x : {-34.0f, 34.0f}) {
        AddNavMeshSource(world, {x, 0.25f, 0.0f}, NavMeshSourceShape::Box, {8.0f, 0.5f, 20.0f},
                         NavMeshSourceArea::Walkable);
        platform::GameObject& ramp = world.Create("ramp");
        // The ramp sits on the side facing the centre: for x = 34 the terrace edge is at 30 and
        // the ramp is centred at 29. Tilted 10 degrees, its 3 units rise about 0.52, close to the
        // terrace height of 0.5.
        ramp.transform().SetPosition({x > 0 ? x - 5.0f : x + 5.0f, 0.12f, 0.0f});
        ramp.transform().SetLocalEulerAngles({0.0f, 0.0f, x > 0 ? 10.0f : -10.0f});
        auto& source = ramp.AddComponent<platform::NavMeshSource>();
        source.SetShape(NavMeshSourceShape::Box);
        source.SetSize({3.0f, 0.1f, 6.0f});
    }
    return world.Create("navigation").AddComponent<platform::NavMeshSurface>();
}

}  // namespace bench
