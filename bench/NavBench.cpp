// Navigation: nearest-point and path queries on a level-sized mesh, and the crowd walking agents
// to random spots, one engine frame per iteration.

#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

using platform::NavMeshSourceArea;
using platform::NavMeshSourceShape;

constexpr float kHalfSize = 40.0f;

// An 80 x 80 resort floor with rows of stands (boxes), round pillars, long fences and two raised
// terraces with ramps.
struct BenchLevel {
    BenchLevel() {
        Add({0.0f, -0.5f, 0.0f}, NavMeshSourceShape::Box, {2 * kHalfSize, 1.0f, 2 * kHalfSize},
            NavMeshSourceArea::Walkable);
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 6; ++column) {
                const glm::vec3 at(-30.0f + 12.0f * static_cast<float>(column), 1.0f,
                                   -30.0f + 12.0f * static_cast<float>(row));
                if ((row + column) % 3 == 0) {
                    Add(at, NavMeshSourceShape::Cylinder, {2.5f, 2.0f, 2.5f},
                        NavMeshSourceArea::NotWalkable);
                } else {
                    Add(at, NavMeshSourceShape::Box, {4.0f, 2.0f, 2.0f},
                        NavMeshSourceArea::NotWalkable);
                }
            }
        }
        for (int fence = 0; fence < 4; ++fence) {
            const float z = -24.0f + 16.0f * static_cast<float>(fence);
            Add({fence % 2 == 0 ? -8.0f : 8.0f, 0.75f, z}, NavMeshSourceShape::Box,
                {40.0f, 1.5f, 0.4f}, NavMeshSourceArea::NotWalkable);
        }
        for (const float x : {-34.0f, 34.0f}) {
            Add({x, 0.25f, 0.0f}, NavMeshSourceShape::Box, {8.0f, 0.5f, 20.0f},
                NavMeshSourceArea::Walkable);
            platform::GameObject& ramp = world.Create("ramp");
            ramp.transform().SetPosition({x > 0 ? x - 5.0f : x + 5.0f, 0.12f, 0.0f});
            ramp.transform().SetLocalEulerAngles({0.0f, 0.0f, x > 0 ? 10.0f : -10.0f});
            auto& source = ramp.AddComponent<platform::NavMeshSource>();
            source.SetShape(NavMeshSourceShape::Box);
            source.SetSize({3.0f, 0.1f, 6.0f});
        }
        surface = &world.Create("navigation").AddComponent<platform::NavMeshSurface>();
        world.Frame();
        for (int i = 0; i < 4096; ++i) {
            platform::NavMeshHit hit;
            const glm::vec3 probe(random.Range(-kHalfSize, kHalfSize), 0.0f,
                                  random.Range(-kHalfSize, kHalfSize));
            if (platform::NavMesh::SamplePosition(world.engine(), probe, 2.0f, hit)) {
                spots.push_back(hit.position);
            }
        }
    }

    void Add(const glm::vec3& at, NavMeshSourceShape shape, const glm::vec3& size,
             NavMeshSourceArea area) {
        platform::GameObject& object = world.Create("source");
        object.transform().SetPosition(at);
        auto& source = object.AddComponent<platform::NavMeshSource>();
        source.SetShape(shape);
        source.SetSize(size);
        source.SetArea(area);
    }

    const glm::vec3& Spot() {
        return spots[static_cast<size_t>(random.Range(0, static_cast<int>(spots.size())))];
    }

    testsupport::TestEngine world;
    platform::NavMeshSurface* surface = nullptr;
    platform::Random random{20240611};
    std::vector<glm::vec3> spots;
};

void BM_NearestPoint(benchmark::State& state) {
    BenchLevel level;
    std::vector<glm::vec3> probes;
    for (int i = 0; i < 1024; ++i) {
        probes.emplace_back(level.random.Range(-kHalfSize, kHalfSize),
                            level.random.Range(-0.5f, 1.5f),
                            level.random.Range(-kHalfSize, kHalfSize));
    }
    size_t next = 0;
    int found = 0;
    for (auto _ : state) {
        platform::NavMeshHit hit;
        // The game samples within 4 agent heights of a target.
        found += platform::NavMesh::SamplePosition(level.world.engine(), probes[next], 8.0f, hit)
                     ? 1
                     : 0;
        next = (next + 1) % probes.size();
    }
    benchmark::DoNotOptimize(found);
    state.counters["polygons"] = level.surface->polygonCount();
}
BENCHMARK(BM_NearestPoint);

void BM_PathQuery(benchmark::State& state) {
    BenchLevel level;
    std::vector<std::pair<glm::vec3, glm::vec3>> pairs;
    for (int i = 0; i < 256; ++i) {
        pairs.emplace_back(level.Spot(), level.Spot());
    }
    size_t next = 0;
    size_t corners = 0;
    platform::NavMeshPath path;
    for (auto _ : state) {
        platform::NavMesh::CalculatePath(level.world.engine(), pairs[next].first,
                                         pairs[next].second, path);
        corners += path.corners.size();
        next = (next + 1) % pairs.size();
    }
    benchmark::DoNotOptimize(corners);
    state.counters["polygons"] = level.surface->polygonCount();
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

// One engine frame (1/30 s) of a crowd that walks to random spots: an agent that has come to
// rest is sent on to the next spot.
void BM_CrowdBare(benchmark::State& state) {
    BenchLevel level;
    const auto count = static_cast<int>(state.range(0));
    std::vector<platform::NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        platform::GameObject& object = level.world.Create("agent");
        object.transform().SetPosition(level.Spot());
        auto& agent = object.AddComponent<platform::NavMeshAgent>();
        agent.SetRadius(0.4f);
        agent.SetDestination(level.Spot());
        agents.push_back(&agent);
    }
    auto frame = [&] {
        level.world.Frame();
        for (platform::NavMeshAgent* agent : agents) {
            if (!agent->pathPending() && !agent->hasPath()) {
                agent->SetDestination(level.Spot());
            }
        }
    };
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    for (auto _ : state) {
        frame();
    }
    state.counters["in_crowd"] =
        platform::NavigationSystem::Find(level.world.engine())->crowdAgentCount();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CrowdBare)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
