// The shipped test level: clients walk from the spawn point to a stand, queue, are served for the
// section's processing time and walk on to the exit.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>

#include "agents/AgentComponents.h"
#include "agents/AgentsTestWorld.h"
#include "agents/ResortStats.h"
#include "agents/TestClientsSpawner.h"
#include "core/EventsController.h"
#include "data/DataLibrary.h"
#include "lab/GameHost.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/RegisterAnimationComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/nav/RegisterNavigationComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "sections/IProgressableSection.h"
#include "sections/SectionsController.h"
#include "support/TestEngine.h"
#include "ui/GameComponents.h"

namespace agentstest {
namespace {

using Brimvale::Controllers::Gameplay::SectionsController;

// Boots an engine with the shipped content and the game's components. Member order matters: the
// library is loaded from content_, so content_ is declared first, and world_ comes after both so
// that it is destroyed before the data it uses.
class TestQueuesScene : public testing::Test {
protected:
    TestQueuesScene()
        : content_(BRIMVALE_CONTENT_DIR), library_(Brimvale::Data::DataLibrary::Load(content_)) {
        // The bus is static and shared by all tests in the program, so it is emptied before this
        // world subscribes to anything.
        Brimvale::EventsController::Reset();
        // Only a raw pointer is shared; library_ keeps the ownership.
        Brimvale::Data::DataLibrary::SetShared(library_.get());
        platform::ComponentRegistry& registry = world_.registry();
        Brimvale::RegisterGameComponents(registry);
        // Until the game registers them itself.
        if (!registry.Has("NavMeshSurface")) {
            platform::RegisterNavigationComponents(registry);
        }
        if (!registry.Has("Animator")) {
            platform::RegisterAnimationComponents(registry);
        }
        if (!registry.Has("ClientAgent")) {
            Brimvale::RegisterAgentComponents(registry);
        }
        world_.engine().Facility<platform::AnimationSystem>();
        // The test level is loaded by name; it is no part of the game's build.
        world_.engine().scenes().SetBuildList({"Test", "Test_Queues"});
        // Subscribes last, after the reset above, which would otherwise drop these listeners.
        events_.Listen();
    }
    // The body runs before the members are destroyed, so the shared pointer is cleared while the
    // library still exists and nobody is left holding a dead one.
    ~TestQueuesScene() override {
        events_.Forget();
        Brimvale::Data::DataLibrary::SetShared(nullptr);
        Brimvale::EventsController::Reset();
    }

    platform::ContentLibrary content_;
    std::unique_ptr<Brimvale::Data::DataLibrary> library_;
    testsupport::TestEngine world_;
    ServiceEvents events_;
};

TEST_F(TestQueuesScene, AClientQueuesBehindTwoIsServedAndWalksOut) {
    ASSERT_NE(world_.engine().scenes().LoadScene("Test_Queues"), nullptr);
    world_.Frame();
    SectionsController* registry = SectionsController::Instance();
    ASSERT_NE(registry, nullptr);
    auto* bricks = registry->GetSectionByType<Brimvale::Components::SectionUniversal>(
        Brimvale::Data::SectionType::Bricks);
    ASSERT_NE(bricks, nullptr);
    EXPECT_EQ(bricks->StandsLevel(), 3) << "one section of three stands";
    // The section hands out interface pointers; the queue and service queries below need the
    // concrete spot.
    auto* spot = dynamic_cast<ProgressableObjective*>(bricks->ProgressableObjectives().at(0));
    ASSERT_NE(spot, nullptr);
    auto* spawner = world_.engine().FindFirstObjectByType<TestClientsSpawner>();
    ASSERT_NE(spawner, nullptr);
    spawner->Spawn(3, 0);
    world_.Frames(40);
    const std::vector<ClientAgent*> clients = spawner->Clients();
    ASSERT_EQ(clients.size(), 3u);
    ClientAgent& third = *clients[2];
    // The client is destroyed when it leaves the level, after which the plain reference must not
    // be touched. This handle turns false at that moment and is what the last wait looks at.
    const platform::Ref<ClientAgent> alive(&third);
    const glm::vec3 from = third.transform().position();

    // It walks up and joins the line behind the two others.
    auto run = [&](const std::function<bool()>& done, int frames) {
        // The condition is tested before each frame, so one that already holds costs no time. The
        // frame count is the limit: at 30 frames a second, 600 frames are 20 seconds.
        for (int i = 0; i < frames && !done(); ++i) {
            world_.Frame();
        }
        // Asked once more, because the last allowed frame may be the one that fulfils it.
        return done();
    };
    ASSERT_TRUE(run([&] { return third.WaitsInQueue(); }, 600));
    EXPECT_GT(glm::distance(from, third.transform().position()), 10.0f);
    // The index counts from zero and includes the client being served, so the third in line has
    // index 2.
    EXPECT_EQ(spot->GetQueueIndexByArrivalTimeAndDistance(third), 2);
    EXPECT_TRUE(spot->IsBusy(*clients[0]));

    ASSERT_TRUE(run([&] { return spot->IsProgressing(third); }, 900));
    // Service time is measured in frames from the moment progress is first seen.
    const int64_t started = world_.engine().time().frameCount;
    ASSERT_TRUE(
        run([&] { return !events_.completed.empty() && events_.completed.back() == &third; }, 900));
    // Frames divided by 30 give seconds; the tolerance of 0.1 allows three frames of error.
    const double served = static_cast<double>(world_.engine().time().frameCount - started) / 30.0;
    EXPECT_NEAR(served, SectionsController::GetProcessingTime(bricks), 0.1);
    // Comparing whole lists checks order and number together: a client served twice or out of turn
    // would make them differ.
    EXPECT_EQ(events_.completed, clients) << "served in the order they came";
    EXPECT_EQ(events_.sectionPayloads, 3);

    // Then out through the exit, where it leaves the level.
    const glm::vec3 servedAt = third.transform().position();
    ASSERT_TRUE(run([&] { return !alive; }, 900));
    EXPECT_GT(glm::distance(servedAt, glm::vec3(14, 0, -16)), 10.0f);
    EXPECT_TRUE(spawner->Clients().empty());
}

// A line longer than a row, and one of several blocks of rows, are both served to their end:
// nobody is left standing a hand's breadth from a place the crowd keeps it from.
TEST_F(TestQueuesScene, ALineOfAnyLengthAtOneStandIsServedToItsEnd) {
    // Line lengths with the simulated time each is given: 120 seconds are 3600 frames, 240 seconds
    // are 7200.
    const struct {
        int clients;
        int seconds;
    } cases[] = {{9, 120}, {20, 240}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clients);
        ASSERT_NE(world_.engine().scenes().LoadScene("Test_Queues"), nullptr);
        world_.Frame();
        Brimvale::ResortStats& stats = *Brimvale::ResortStats::Of(&world_.engine());
        auto* spawner = world_.engine().FindFirstObjectByType<TestClientsSpawner>();
        ASSERT_NE(spawner, nullptr);
        // The listener lives as long as the fixture. Without this the second case would find 9 +
        // 20 = 29 completions.
        events_.completed.clear();
        spawner->Spawn(c.clients, 0);
        world_.Frames(c.seconds * 30);

        // The set drops repeats, so its size says how many different clients were served. The
        // list's size, checked next, then reveals a client that was served more than once.
        const std::set<ClientAgent*> served(events_.completed.begin(), events_.completed.end());
        EXPECT_EQ(served.size(), static_cast<size_t>(c.clients));
        EXPECT_EQ(events_.completed.size(), static_cast<size_t>(c.clients)) << "once each";
        EXPECT_TRUE(spawner->Clients().empty()) << "all walked out";
        EXPECT_EQ(stats.StuckCount(), 0);
        // The next case loads the same scene again, so this one is taken down first, with two
        // frames for the asynchronous unload to run.
        world_.engine().scenes().UnloadSceneAsync("Test_Queues");
        world_.Frames(2);
    }
}

}  // namespace
}  // namespace agentstest
