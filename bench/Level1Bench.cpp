// The first resort as shipped, busy: the whole headless game on Level_1 with every section bought
// and at five stands, the boats running, and a crowd of clients with their demons (restored the
// way a loaded game restores its previous session's clients, so each picks its first target,
// takes its demon and tours the park). One engine frame (1/30 s) per iteration.
//
// Counters: the clients and crowd agents present, per-agent time (items are agents), the game
// time simulated per wall second, and the frame's cost against a bare crowd of the same number of
// agents on the floor of BM_CrowdBare (measured here, after the level, the same way).

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchResortFloor.h"
#include "BusyResort.h"
#include "agents/ClientAgent.h"
#include "agents/clients/ClientsController.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
#include "support/TestGame.h"

namespace {

using Brimvale::Controllers::Gameplay::ClientsController;
using Clock = std::chrono::steady_clock;

// Seconds per frame of a crowd of `count` bare agents walking to random spots of the benchmark
// floor, as BM_CrowdBare runs it.
double BareCrowdFrameSeconds(int count) {
    testsupport::TestEngine world;
    bench::BuildResortFloor(world);
    world.Frame();
    platform::Random random(20240611);
    std::vector<glm::vec3> spots;
    for (int i = 0; i < 4096; ++i) {
        platform::NavMeshHit hit;
        const glm::vec3 probe(random.Range(-bench::kFloorHalfSize, bench::kFloorHalfSize), 0.0f,
                              random.Range(-bench::kFloorHalfSize, bench::kFloorHalfSize));
        if (platform::NavMesh::SamplePosition(world.engine(), probe, 2.0f, hit)) {
            spots.push_back(hit.position);
        }
    }
    auto spot = [&] {
        return spots[static_cast<size_t>(random.Range(0, static_cast<int>(spots.size())))];
    };
    std::vector<platform::NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        platform::GameObject& object = world.Create("agent");
        object.transform().SetPosition(spot());
        auto& agent = object.AddComponent<platform::NavMeshAgent>();
        agent.SetRadius(0.4f);
        agent.SetDestination(spot());
        agents.push_back(&agent);
    }
    auto frame = [&] {
        world.Frame();
        for (platform::NavMeshAgent* agent : agents) {
            if (!agent->pathPending() && !agent->hasPath()) {
                agent->SetDestination(spot());
            }
        }
    };
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    constexpr int kFrames = 120;
    const auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
        frame();
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / kFrames;
}

void BM_Level1(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    testsupport::TempDir data;
    auto game = std::make_unique<testsupport::TestGame>(data.Path());
    bench::OpenEverything(*game);
    bench::Populate(count);
    // Let the crowd spread out of its first frame before measuring.
    game->Frames(150);

    const auto start = Clock::now();
    int64_t frames = 0;
    for (auto _ : state) {
        game->Frames(1);
        ++frames;
    }
    const double levelFrameSeconds =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(frames);
    const int present = static_cast<int>(ClientsController::Instance()->Agents().size());
    const int inCrowd = platform::NavigationSystem::Find(game->engine())->crowdAgentCount();
    game.reset();

    state.counters["clients"] = present;
    state.counters["in_crowd"] = inCrowd;
    state.counters["game_seconds_per_wall_second"] =
        benchmark::Counter(static_cast<double>(frames) / 30.0, benchmark::Counter::kIsRate);
    state.counters["us_per_agent"] = levelFrameSeconds * 1e6 / std::max(inCrowd, 1);
    state.counters["vs_crowd_bare"] = levelFrameSeconds / BareCrowdFrameSeconds(inCrowd);
    state.SetItemsProcessed(state.iterations() * inCrowd);
}
BENCHMARK(BM_Level1)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// Probe points of the shipped first resort's own mesh, for the query benchmarks.
std::vector<glm::vec3> Level1Spots(platform::Engine& engine) {
    platform::Random random(20240611);
    std::vector<glm::vec3> spots;
    for (int i = 0; i < 4096; ++i) {
        platform::NavMeshHit hit;
        const glm::vec3 probe(random.Range(-40.0f, 40.0f), 0.0f, random.Range(-40.0f, 100.0f));
        if (platform::NavMesh::SamplePosition(engine, probe, 2.0f, hit)) {
            spots.push_back(hit.position);
        }
    }
    return spots;
}

void BM_Level1NearestPoint(benchmark::State& state) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    game.RunUntilLoaded();
    const std::vector<glm::vec3> spots = Level1Spots(game.engine());
    size_t next = 0;
    for (auto _ : state) {
        platform::NavMeshHit hit;
        const glm::vec3 probe = spots[next++ % spots.size()] + glm::vec3(0.7f, 0.5f, -0.4f);
        benchmark::DoNotOptimize(
            platform::NavMesh::SamplePosition(game.engine(), probe, 3.0f, hit));
    }
    state.counters["spots"] = static_cast<double>(spots.size());
}
BENCHMARK(BM_Level1NearestPoint);

void BM_Level1PathQuery(benchmark::State& state) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    game.RunUntilLoaded();
    const std::vector<glm::vec3> spots = Level1Spots(game.engine());
    size_t next = 0;
    int64_t corners = 0;
    for (auto _ : state) {
        platform::NavMeshPath path;
        const glm::vec3& from = spots[next % spots.size()];
        const glm::vec3& to = spots[(next * 7 + 13) % spots.size()];
        ++next;
        platform::NavMesh::CalculatePath(game.engine(), from, to, path);
        corners += static_cast<int64_t>(path.corners.size());
    }
    state.counters["corners_per_path"] =
        static_cast<double>(corners) /
        static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_Level1PathQuery)->Unit(benchmark::kMicrosecond);

// The first resort as a new game runs it once its opening is behind it: the entrance and Bricks,
// its six demons all out, a boat at the sinners rate. Game time per wall second, one minute of
// game time per iteration.
void BM_Level1BusyNewResort(benchmark::State& state) {
    testsupport::TempDir data;
    testsupport::TestGame game(data.Path());
    game.RunUntilLoaded();
    game.Run("tutorial complete all");
    game.Frames(30 * 120);  // the park fills up
    int64_t frames = 0;
    for (auto _ : state) {
        game.Frames(30 * 60);
        frames += 30 * 60;
    }
    state.counters["game_seconds_per_wall_second"] =
        benchmark::Counter(static_cast<double>(frames) / 30.0, benchmark::Counter::kIsRate);
    state.counters["clients"] = static_cast<double>(ClientsController::Instance()->Agents().size());
}
BENCHMARK(BM_Level1BusyNewResort)->Unit(benchmark::kMillisecond);

}  // namespace
