// Navigation: nearest-point and path queries on a level-sized mesh, and the crowd walking agents
// to random spots, one engine frame per iteration.

#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

#include "BenchResortFloor.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

constexpr float kHalfSize = bench::kFloorHalfSize;

// The shared resort floor, with probe points on it.
struct BenchLevel {
    BenchLevel() {
        surface = &bench::BuildResortFloor(world);
        world.Frame();
        // Probes that find no mesh within 2 units are dropped, so spots may hold fewer than 4096
        // points. What is kept is the position on the mesh, not the raw probe.
        for (int i = 0; i < 4096; ++i) {
            platform::NavMeshHit hit;
            const glm::vec3 probe(random.Range(-kHalfSize, kHalfSize), 0.0f,
                                  random.Range(-kHalfSize, kHalfSize));
            if (platform::NavMesh::SamplePosition(world.engine(), probe, 2.0f, hit)) {
                spots.push_back(hit.position);
            }
        }
    }

    // Needs at least one spot, and relies on the integer Range leaving out its upper bound: a draw
    // equal to size() would index past the end. Each call advances the generator that also placed
    // the probes.
    const glm::vec3& Spot() {
        return spots[static_cast<size_t>(random.Range(0, static_cast<int>(spots.size())))];
    }

    testsupport::TestEngine world;
    platform::NavMeshSurface* surface = nullptr;
    // The fixed seed repeats the same sequence in each run, which keeps timings comparable.
    platform::Random random{20240611};
    std::vector<glm::vec3> spots;
};

// Queries raw random points instead of known spots, with heights from -0.5 to 1.5, so the search
// has to cope with targets off the surface.
void BM_NearestPoint(benchmark::State& state) {
    BenchLevel level;
    // Drawn ahead of the loop to keep random number generation out of the timing.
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
    // The pairs are fixed before timing starts. C++ leaves the order of the two Spot calls open,
    // so compilers may differ in which draw becomes the start and which the end.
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
    // An agent still waiting for its path has none yet, so pathPending is tested too; otherwise it
    // would count as being at rest and get a new destination before the first was answered.
    auto frame = [&] {
        level.world.Frame();
        for (platform::NavMeshAgent* agent : agents) {
            if (!agent->pathPending() && !agent->hasPath()) {
                agent->SetDestination(level.Spot());
            }
        }
    };
    // Two seconds of game time, untimed, get the crowd walking before it is measured.
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    for (auto _ : state) {
        frame();
    }
    state.counters["in_crowd"] =
        platform::NavigationSystem::Find(level.world.engine())->crowdAgentCount();
    // An item is one agent in one frame.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CrowdBare)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
