// The crowd of BM_CrowdBare with the full client logic: every agent is a client that walks to a
// random stand of eight attractions, queues there (ranks, spots, the queue-change check every
// frame, the waiting routine four times a second), is served and is sent to the next random
// stand. One engine frame (1/30 s) per iteration, on the same floor as the bare crowd.
//
// Services are shortened to a tenth (staff training 0.9) so that, as in the bare crowd, most
// clients are walking at any time: the figure is the logic's cost on top of a busy crowd.

#include <benchmark/benchmark.h>

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

#include "BenchResortFloor.h"
#include "agents/AgentComponents.h"
#include "agents/ClientAgent.h"
#include "agents/ProgressableObjective.h"
#include "core/EventsController.h"
#include "core/SceneEvent.h"
#include "data/DataLibrary.h"
#include "data/GlobalSettingsController.h"
#include "data/GlobalSettingsData.h"
#include "data/SectionData.h"
#include "economy/ProgressionQueries.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/RegisterAnimationComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/nav/RegisterNavigationComponents.h"
#include "platform/random/Random.h"
#include "platform/render/RegisterEngineComponents.h"
#include "platform/scene/GameObject.h"
#include "sections/IProgressableSection.h"
#include "sections/SectionComponents.h"
#include "sections/SectionUniversal.h"
#include "sections/SectionsController.h"
#include "support/TestEngine.h"

namespace {

constexpr float kHalfSize = bench::kFloorHalfSize;

// The game always runs with its epic upgrades and boosters present.
class BenchEpicUpgrades : public platform::Component,
                          public Brimvale::Controllers::Gameplay::IEpicUpgradeBonuses {
public:
    float GetCurrentBonusValueByType(Brimvale::Data::EpicUpgradeType type) const override {
        return type == Brimvale::Data::EpicUpgradeType::StaffTraining ? 0.9f : 0.0f;
    }
    bool IsGuardBought() const override { return false; }
    // False with the output left untouched means no manager bonus for this section type.
    bool TryGetManagerBonusValue(Brimvale::Data::SectionType, float&) const override {
        return false;
    }
};

class BenchBoosters : public platform::Component,
                      public Brimvale::Controllers::Gameplay::IBoosterBonuses {
public:
    float GetBonusMultiplierBySection(Brimvale::Data::SectionType,
                                      Brimvale::Data::BoosterType) const override {
        return 0.0f;
    }
};

// The floor of the bare crowd (an 80 x 80 resort with rows of stands, pillars, fences and two
// terraces), eight attractions with all five stands working, and the shipped test client.
struct ClientsLevel {
    // Order matters throughout: the library is shared and the component types registered before
    // the level's objects are made, and the sections exist before EverythingLoaded is raised.
    // Buying and upgrading follow, and the client starts are sampled last, once a frame has run.
    ClientsLevel()
        : content(BRIMVALE_CONTENT_DIR), library(Brimvale::Data::DataLibrary::Load(content)) {
        Brimvale::EventsController::Reset();
        Brimvale::Data::DataLibrary::SetShared(library.get());
        platform::ComponentRegistry& types = world.registry();
        platform::RegisterEngineComponents(types);
        // A type that is already registered skips its whole group, so navigation and animation
        // components are not registered twice.
        if (!types.Has("NavMeshAgent")) {
            platform::RegisterNavigationComponents(types);
        }
        if (!types.Has("Animator")) {
            platform::RegisterAnimationComponents(types);
        }
        Brimvale::RegisterSectionComponents(types);
        Brimvale::RegisterAgentComponents(types);
        world.engine().Facility<platform::AnimationSystem>();
        platform::GameObject& settings = world.Create("settings");
        // Kept inactive until SetData has run, so that the component becomes active with its data
        // already in place. The attractions below are built the same way.
        settings.SetActive(false);
        settings.AddComponent<Brimvale::Controllers::GlobalSettingsController>().SetData(
            library->Find<Brimvale::Data::GlobalSettingsData>("Global"));
        settings.SetActive(true);
        world.Create("epic").AddComponent<BenchEpicUpgrades>();
        world.Create("boosters").AddComponent<BenchBoosters>();

        surface = &bench::BuildResortFloor(world);

        world.Create("sections")
            .AddComponent<Brimvale::Controllers::Gameplay::SectionsController>();
        const char* attractions[] = {"Bricks",   "Rakes",  "TomatoThrow",  "Bow",
                                     "Cauldron", "Portal", "HamsterWheel", "Pushups"};
        // Attractions fill a grid three wide, 24 units apart: x is -24, 0 or 24 and z is -20, 4 or
        // 28. The eighth has placed = 7, so column 7 % 3 = 1 and row 7 / 3 = 2 put it at (0, 28).
        int placed = 0;
        for (const char* name : attractions) {
            platform::GameObject& object = world.Create(name);
            object.SetActive(false);
            object.transform().SetPosition({-24.0f + 24.0f * static_cast<float>(placed % 3), 0.0f,
                                            -20.0f + 24.0f * static_cast<float>(placed / 3)});
            object.AddComponent<Brimvale::Components::SectionUniversal>().SetData(
                library->Find<Brimvale::Data::SectionData>(name));
            object.SetActive(true);
            ++placed;
        }
        Brimvale::EventsController::TriggerEvent(Brimvale::SceneEvent::EverythingLoaded);
        auto* registry = Brimvale::Controllers::Gameplay::SectionsController::Instance();
        for (Brimvale::Components::SectionBase* section : registry->Sections()) {
            auto* universal = dynamic_cast<Brimvale::Components::SectionUniversal*>(section);
            if (!universal->IsBought()) {
                registry->BuySection(universal);
            }
            // The level is read again after each upgrade, so a section that starts above the
            // lowest level gets only the upgrades it still needs.
            while (universal->StandsLevel() < 5) {
                registry->UpgradeStandsLevel(universal);
            }
            for (auto* spot : universal->ProgressableObjectives()) {
                spots.push_back(dynamic_cast<Modules::Tessel::ProgressableObjective*>(spot));
            }
        }
        // The floor's mesh is built during this frame; the sampling below needs it to exist.
        world.Frame();
        // Each probe is a random point on the floor, moved to the nearest mesh position within 2
        // units. Probes that find none are dropped, so starts can hold fewer than 4096 points, but
        // each one kept lies on the mesh.
        for (int i = 0; i < 4096; ++i) {
            platform::NavMeshHit hit;
            const glm::vec3 probe(random.Range(-kHalfSize, kHalfSize), 0.0f,
                                  random.Range(-kHalfSize, kHalfSize));
            if (platform::NavMesh::SamplePosition(world.engine(), probe, 2.0f, hit)) {
                starts.push_back(hit.position);
            }
        }
    }

    // This body runs before the members are destroyed, so the shared pointer is cleared while the
    // library is still alive.
    ~ClientsLevel() {
        Brimvale::Data::DataLibrary::SetShared(nullptr);
        Brimvale::EventsController::Reset();
    }

    // Draws evenly over spots, not attractions, so an attraction with more spots is chosen more
    // often, and a client may get the same spot twice running. The list must not be empty, and the
    // index relies on the upper bound of Range being excluded.
    Modules::Tessel::ProgressableObjective* RandomSpot() {
        return spots[static_cast<size_t>(random.Range(0, static_cast<int>(spots.size())))];
    }

    // The order of these members matters. The library is loaded from content, so content comes
    // first; destruction runs in reverse, so the world and its components go before the library
    // whose data they were given.
    platform::ContentLibrary content;
    std::unique_ptr<Brimvale::Data::DataLibrary> library;
    testsupport::TestEngine world;
    platform::NavMeshSurface* surface = nullptr;
    // The fixed seed repeats the same sequence of draws for each new level, which keeps runs
    // comparable.
    platform::Random random{20240611};
    std::vector<Modules::Tessel::ProgressableObjective*> spots;
    std::vector<glm::vec3> starts;
};

// Builds a fresh level and crowd on each call, outside the timed loop. Only the frames inside the
// state loop are measured, including the small cost of handing out new targets.
void BM_ClientLogic(benchmark::State& state) {
    ClientsLevel level;
    const auto count = static_cast<int>(state.range(0));
    std::vector<ClientAgent*> clients;
    for (int i = 0; i < count; ++i) {
        platform::GameObject* object = level.world.engine().Instantiate("TestClient");
        const glm::vec3 start = level.starts[static_cast<size_t>(
            level.random.Range(0, static_cast<int>(level.starts.size())))];
        object->transform().SetPosition(start);
        auto* client = object->GetComponent<ClientAgent>();
        // The navigation agent is warped to the same point as the transform, so both begin from
        // one place on the mesh.
        client->NavigationAgent()->Warp(start);
        client->Set(false);
        clients.push_back(client);
    }
    int64_t sent = 0;
    // Steps the world, then gives a new random spot to each client left without a target. The sent
    // counter therefore counts assignments, the first one of each client included.
    auto frame = [&] {
        level.world.Frame();
        for (ClientAgent* client : clients) {
            if (client->ProgressableTarget() == nullptr) {
                client->SetProgressableObjective(level.RandomSpot(), false);
                ++sent;
            }
        }
    };
    // Warm-up of 150 frames, or 5 s at 1/30 s each, so that the clients have spread out from their
    // starts before timing begins.
    for (int i = 0; i < 150; ++i) {
        frame();
    }
    // Assignments made during the warm-up, the first targets among them, are subtracted below, so
    // the rate covers the timed frames alone.
    const int64_t sentBefore = sent;
    for (auto _ : state) {
        frame();
    }
    // A snapshot taken after the last timed frame, not an average over the run.
    int waiting = 0;
    for (const ClientAgent* client : clients) {
        waiting += client->WaitsInQueue() ? 1 : 0;
    }
    state.counters["in_crowd"] =
        platform::NavigationSystem::Find(level.world.engine())->crowdAgentCount();
    state.counters["served_per_frame"] =
        static_cast<double>(sent - sentBefore) / static_cast<double>(state.iterations());
    state.counters["waiting_share"] = static_cast<double>(waiting) / count;
    // One item is one client for one frame: 10 iterations with 500 clients count as 5000 items,
    // which makes throughput comparable between crowd sizes.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ClientLogic)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
