// The resorts as shipped, booted in a whole headless game: the first resort's arrivals, escorts
// and exit, ten busy minutes of it, and the walkable park of every resort.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <any>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "agents/ClientAgent.h"
#include "agents/ClientAgentEvent.h"
#include "agents/ProgressableObjective.h"
#include "agents/ProgressableStateEvent.h"
#include "agents/ResortStats.h"
#include "agents/arrivals/BoatAgent.h"
#include "agents/arrivals/BoatsController.h"
#include "agents/clients/ClientsController.h"
#include "agents/demons/DemonAgent.h"
#include "agents/demons/DemonSpawner.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "agents/props/LineLocator.h"
#include "agents/props/NonSectionUsableObjective.h"
#include "core/EventsController.h"
#include "economy/GameController.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "sections/IProfitableSection.h"
#include "sections/SectionBase.h"
#include "sections/SectionsController.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using Brimvale::EventsController;
using Brimvale::ResortStats;
using Brimvale::Controllers::Gameplay::BoatsController;
using Brimvale::Controllers::Gameplay::ClientsController;
using Brimvale::Controllers::Gameplay::DemonsSpawnerController;
using Brimvale::Controllers::Gameplay::GameController;
using Brimvale::Controllers::Gameplay::SectionsController;
using Brimvale::Data::SectionType;
using Modules::Tessel::NonSectionUsableObjective;
using Modules::Tessel::ProgressableObjective;

constexpr const char* kAllSections[] = {"Rakes",  "TomatoThrow",  "Bow",     "Cauldron",
                                        "Portal", "HamsterWheel", "Pushups", "Lifts"};

// Every completed service with the section it was done at.
struct Completions {
    std::vector<Brimvale::Components::SectionBase*> sections;
    Completions() {
        EventsController::RegisterListener(Brimvale::ClientAgentEvent::ProgressCompleted, this,
                                           &Completions::OnCompleted);
    }
    ~Completions() {
        EventsController::UnregisterListener(Brimvale::ClientAgentEvent::ProgressCompleted, this,
                                             &Completions::OnCompleted);
    }
    Completions(const Completions&) = delete;
    Completions& operator=(const Completions&) = delete;
    void OnCompleted(const std::any& payload) {
        sections.push_back(std::any_cast<Brimvale::Components::SectionBase*>(payload));
    }
    int At(SectionType type) const {
        int count = 0;
        for (const auto* section : sections) {
            count += section != nullptr && section->Type() == type ? 1 : 0;
        }
        return count;
    }
};

// The services one client starts and completes, with their sections.
struct ServicesOf {
    ClientAgent* client;
    int started = 0;
    int completed = 0;
    std::vector<SectionType> sections;
    explicit ServicesOf(ClientAgent& agent) : client(&agent) {
        EventsController::RegisterListener(Brimvale::ProgressableStateEvent::Started, this,
                                           &ServicesOf::OnStarted);
        EventsController::RegisterListener(Brimvale::ProgressableStateEvent::Completed, this,
                                           &ServicesOf::OnCompleted);
    }
    ~ServicesOf() {
        EventsController::UnregisterListener(Brimvale::ProgressableStateEvent::Started, this,
                                             &ServicesOf::OnStarted);
        EventsController::UnregisterListener(Brimvale::ProgressableStateEvent::Completed, this,
                                             &ServicesOf::OnCompleted);
    }
    ServicesOf(const ServicesOf&) = delete;
    ServicesOf& operator=(const ServicesOf&) = delete;
    void OnStarted(const std::any& payload) {
        if (std::any_cast<ClientAgent*>(payload) == client) {
            ++started;
            sections.push_back(client->ProgressableTarget()->ParentSection()->Type());
        }
    }
    void OnCompleted(const std::any& payload) {
        completed += std::any_cast<ClientAgent*>(payload) == client ? 1 : 0;
    }
};

class Level1Scene : public testing::Test {
protected:
    Level1Scene() : game_(data_.Path()) {}

    void SetUp() override { ASSERT_TRUE(game_.RunUntilLoaded()); }

    platform::Engine& engine() { return game_.engine(); }
    std::string Run(const std::string& command) { return game_.Run(command); }

    // Steps frames until done() holds; false when maxSeconds of game time pass first.
    template <class Done>
    bool RunUntil(Done&& done, double maxSeconds) {
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 30.0); ++frame) {
            if (done()) {
                return true;
            }
            game_.Frames(1);
        }
        return done();
    }

    // Every object of the loaded scenes whose name is wanted, inactive ones included.
    template <class Predicate>
    std::vector<const platform::GameObject*> Named(Predicate&& wanted) {
        std::vector<const platform::GameObject*> found;
        for (const auto& scene : engine().scenes().loadedScenes()) {
            for (const auto& root : scene->rootObjects()) {
                root->Visit(true, [&](const platform::GameObject& object) {
                    if (wanted(object.name())) {
                        found.push_back(&object);
                    }
                    return true;
                });
            }
        }
        return found;
    }

    // A client that holds one of the cave's demons without going anywhere.
    ClientAgent& HoldDemon(const glm::vec3& at) {
        ClientAgent* client = ClientsController::Instance()->SpawnClient(
            at, glm::quat(1, 0, 0, 0), ClientsController::TemplateSpawnGroup::DefaultTemplates);
        EXPECT_NE(client, nullptr);
        DemonsSpawnerController::Instance()->SpawnDemon(*client, client->transform());
        return *client;
    }

    testsupport::TempDir data_;
    testsupport::TestGame game_;
};

TEST_F(Level1Scene, ABoatOfTwoWithOneFreeDemonLandsOneAndCarriesTheOtherOff) {
    // Launches wait for the tutorial, so this boat is the only one on the lava.
    auto* demons = DemonsSpawnerController::Instance();
    ASSERT_NE(demons, nullptr);
    for (int i = 0; i < 5; ++i) {
        HoldDemon(glm::vec3(-4.0f + 2.0f * static_cast<float>(i), 0.0f, -10.0f));
    }
    ASSERT_EQ(demons->GetFreeDemonsCount(), 1);

    BoatAgent* boat = BoatsController::Instance()->SpawnBoatWithClient(false);
    ASSERT_NE(boat, nullptr);
    ASSERT_EQ(boat->ClientAgents().size(), 1u);
    // Seat a second passenger the way a double-customers launch does.
    ClientAgent* second = ClientsController::Instance()->SpawnClient(
        boat->transform().position(), glm::quat(1, 0, 0, 0),
        ClientsController::TemplateSpawnGroup::DefaultTemplates);
    ASSERT_NE(second, nullptr);
    second->SetClientBoatAgent(boat);
    second->transform().SetParent(boat->ClientLocatorEpic(), false);
    second->transform().SetLocalPosition(glm::vec3(0.0f));
    boat->Set({second}, boat->Path(), boat->Speed());
    const std::vector<ClientAgent*> aboard = boat->ClientAgents();
    ASSERT_EQ(aboard.size(), 2u);
    const platform::Ref<ClientAgent> first(aboard[0]);
    const platform::Ref<ClientAgent> other(aboard[1]);
    ResortStats* stats = ResortStats::Current();
    ASSERT_NE(stats, nullptr);
    const int64_t arrived = stats->ClientsArrived();
    const int64_t turnedAway = stats->ClientsTurnedAway();

    // Past the landing the first is ashore with the last demon; the boat sails on with the other.
    ASSERT_TRUE(RunUntil([&] { return boat->ClientAgents().size() < 2; }, 40));
    ASSERT_EQ(boat->ClientAgents().size(), 1u);
    ClientAgent& ashore = *first;
    EXPECT_EQ(boat->ClientAgents()[0], other.Get());
    ASSERT_TRUE(RunUntil([&] { return ashore.ClientDemonAgent() != nullptr; }, 5));
    EXPECT_EQ(demons->GetFreeDemonsCount(), 0);
    EXPECT_EQ(stats->ClientsArrived(), arrived + 1);
    EXPECT_EQ(stats->ClientsTurnedAway(), turnedAway + 1);

    // The one ashore walks to the park entrance and queues there; the other goes back to the pool
    // with the boat at the end of the lava.
    ASSERT_TRUE(RunUntil(
        [&] {
            const ProgressableObjective* target = ashore.ProgressableTarget();
            return target != nullptr && target->ContainsClientAgent(ashore) &&
                   target->ParentSection()->Type() == SectionType::ParkEntrance;
        },
        20));
    ASSERT_TRUE(RunUntil([&] { return !boat->gameObject().activeSelf(); }, 40));
    EXPECT_FALSE(other->gameObject().activeSelf());
    const auto& agents = ClientsController::Instance()->Agents();
    EXPECT_EQ(std::count(agents.begin(), agents.end(), other.Get()), 0);
    EXPECT_EQ(other->ClientDemonAgent(), nullptr);
}

TEST_F(Level1Scene, ADemonReappearsOnlyWhenItsClientHeadsForAnotherSection) {
    Run("tutorial complete all");
    // Follow the first client that lands through the entrance and two services at Bricks (the
    // only attraction bought, so it returns there).
    ClientAgent* client = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (ClientAgent* agent : ClientsController::Instance()->Agents()) {
                if (agent->ClientDemonAgent() != nullptr) {
                    client = agent;
                }
            }
            return client != nullptr;
        },
        40));
    const platform::Ref<ClientAgent> alive(client);
    DemonAgent& demon = *client->ClientDemonAgent();
    ServicesOf services(*client);

    // Whether the demon showed itself on each leg: to the entrance, from there to Bricks, and from
    // Bricks back to Bricks (the only attraction bought, so it returns there). A leg ends when the
    // next service starts.
    struct Leg {
        bool shown = false;
        bool hidden = false;
    };
    std::vector<Leg> legs(3);
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!alive || alive->ClientDemonAgent() != &demon) {
                return true;
            }
            const int leg = services.completed;
            if (leg >= 3) {
                return true;
            }
            if (services.started <= leg) {
                (demon.IsVisible() ? legs[leg].shown : legs[leg].hidden) = true;
            }
            return false;
        },
        240));
    ASSERT_EQ(services.completed, 3) << "entrance, Bricks, Bricks";
    EXPECT_EQ(services.sections[0], SectionType::ParkEntrance);
    EXPECT_EQ(services.sections[1], SectionType::Bricks);
    EXPECT_EQ(services.sections[2], SectionType::Bricks);
    EXPECT_TRUE(legs[0].shown && legs[0].hidden)
        << "it walks out of the cave and vanishes at the queue";
    EXPECT_TRUE(legs[1].shown) << "a new section: it reappears in front of its client";
    EXPECT_TRUE(legs[1].hidden);
    EXPECT_FALSE(legs[2].shown) << "the same section again: it stays out of sight";
}

// Clients sent to the lifts each pick a place on the waiting line before them. Those that pick
// the same place push each other off it for good; each still looks up at the lifts once it has
// got as close as the others let it and moves on into their queue, instead of standing there
// holding its demon.
TEST_F(Level1Scene, ACrowdAtTheLiftsApproachMovesOnIntoTheQueue) {
    Run("money add 1e9");
    Run("buy Lifts");
    for (int level = 1; level < 10; ++level) {
        Run("upgrade queue Lifts");
    }
    Run("demons upgrade count");
    auto* lifts = dynamic_cast<ProgressableObjective*>(
        SectionsController::Instance()->GetProgressableStandObjective(SectionType::Lifts, 0));
    ASSERT_NE(lifts, nullptr);
    ASSERT_TRUE(lifts->HasActionBeforeGoToQueue());
    // Everyone draws the same place: the line shrunk to its middle.
    const platform::Transform* choreography = lifts->transform().Find("ChoreographyLifts");
    platform::Transform* line =
        choreography != nullptr ? choreography->Find("ApproachLine") : nullptr;
    ASSERT_NE(line, nullptr);
    for (int end = 0; end < line->childCount(); ++end) {
        line->GetChild(end).SetLocalPosition({0, 0, -1});
    }
    // As many as the lifts' queue takes, all at once.
    std::vector<platform::Ref<ClientAgent>> crowd;
    for (int i = 0; i < 10; ++i) {
        ClientAgent& client =
            HoldDemon(lifts->QueueLocator().position() +
                      glm::vec3(-2.5f + 0.5f * static_cast<float>(i), 0.0f, -16.0f));
        client.NavigationAgent()->SetEnabled(true);
        client.SetProgressableObjective(lifts, false);
        crowd.emplace_back(&client);
    }
    std::set<const ClientAgent*> queued;
    const auto allQueued = [&] {
        for (const platform::Ref<ClientAgent>& client : crowd) {
            if (client && client->ProgressableTarget() == lifts) {
                queued.insert(client.Get());
            }
        }
        return queued.size() == crowd.size();
    };
    EXPECT_TRUE(RunUntil(allQueued, 30)) << queued.size() << " of " << crowd.size();
}

TEST_F(Level1Scene, TenBusyMinutesFillTheResortByItself) {
    Run("tutorial complete all");
    Completions completions;
    ResortStats* stats = ResortStats::Current();
    ASSERT_NE(stats, nullptr);
    auto* wallet = GameController::Instance();
    auto* demons = DemonsSpawnerController::Instance();
    auto* clients = ClientsController::Instance();
    ASSERT_NE(wallet, nullptr);
    ASSERT_NE(demons, nullptr);
    ASSERT_NE(clients, nullptr);
    const double moneyBefore = wallet->Money();
    const int64_t boatsBefore = stats->BoatsLaunched();
    const std::vector<NonSectionUsableObjective*> exits =
        engine().FindObjectsByType<NonSectionUsableObjective>();
    ASSERT_GE(exits.size(), 1u);

    // Each exit lane lets one client walk out at a time.
    int mostLeavingAtOnce = 0;
    int pooledDemonsSeen = 0;
    for (int second = 0; second < 600; ++second) {
        game_.Frames(30);
        for (const NonSectionUsableObjective* exit : exits) {
            const glm::vec3 point = exit->transform().Find("ClientDestroyLocator")->position();
            int leaving = 0;
            for (const ClientAgent* client : clients->Agents()) {
                // Leaving: done with the park (no target) and walked out by its demon.
                const auto* walker = client->NavigationAgent();
                if (client->ProgressableTarget() == nullptr &&
                    client->ClientDemonAgent() != nullptr && walker != nullptr &&
                    walker->enabled() && std::isfinite(walker->destination().x) &&
                    glm::distance(walker->destination(), point) < 0.5f) {
                    ++leaving;
                }
            }
            mostLeavingAtOnce = std::max(mostLeavingAtOnce, leaving);
        }
        pooledDemonsSeen = std::max(pooledDemonsSeen, demons->GetFreeDemonsCount());
    }

    // Boats at the sinners rate: one every 60 / 8 seconds.
    const double expectedBoats = 600.0 * demons->GetSinnersEntryPerMinute() / 60.0;
    EXPECT_NEAR(static_cast<double>(stats->BoatsLaunched() - boatsBefore), expectedBoats, 2.0);
    // Served at the entrance and at Bricks.
    const int entrance = completions.At(SectionType::ParkEntrance);
    const int bricks = completions.At(SectionType::Bricks);
    EXPECT_GT(entrance, 10);
    EXPECT_GT(bricks, 20);
    EXPECT_EQ(entrance + bricks, static_cast<int>(completions.sections.size()));
    // The wallet holds what the pay actions paid: each service its section's profit.
    double owed = 0;
    for (auto* section : completions.sections) {
        owed += SectionsController::GetProfit(
            dynamic_cast<const Brimvale::Components::IProfitableSection*>(section));
    }
    EXPECT_GT(owed, 0.0);
    EXPECT_NEAR(stats->MoneyPaid(), owed, 1e-6);
    EXPECT_NEAR(wallet->Money() - moneyBefore, owed, 1e-6);
    // Clients left through the exit and gave their demons back.
    EXPECT_GT(stats->ClientsLeft(), 5);
    EXPECT_LE(mostLeavingAtOnce, 1);
    EXPECT_GT(pooledDemonsSeen, 0) << "no demon ever came back to the cave";
    // Every escort was one of the cave's six, taken again and again: none was lost on the way.
    EXPECT_LE(demons->DemonAgentPool().CountAll(),
              static_cast<size_t>(demons->GetTotalDemonsCount()));
    EXPECT_LT(static_cast<int64_t>(demons->DemonAgentPool().CountAll()), stats->ClientsArrived());
    EXPECT_EQ(stats->StuckCount(), 0);
}

// Every place a client or demon is sent to lies on the mesh, and each can be reached from the
// landing: in the first resort and in the next two, reached by moving on.
TEST_F(Level1Scene, EveryResortIsOneWalkableParkFromTheLandingToTheExit) {
    // Walk targets of the choreographies and the landing end in "Spot".
    auto isPlace = [](const std::string& name) {
        static const std::set<std::string> named = {"SpawnLocator", "ClientDestroyLocator",
                                                    "PatrolPoint",  "TemporarySpawnPoint",
                                                    "Lane_0",       "Lane_1",
                                                    "Lane_2"};
        return named.contains(name) || name.ends_with("Spot");
    };
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("Level_" + std::to_string(level));
        if (level > 1) {
            Run("money add 1e15");
            ASSERT_NE(Run("prestige").find("\"to\":" + std::to_string(level)), std::string::npos);
            ASSERT_TRUE(RunUntil(
                [&] {
                    auto* scene = engine().scenes().GetActiveScene();
                    return scene != nullptr && scene->name() == "Level_" + std::to_string(level) &&
                           SectionsController::Instance() != nullptr;
                },
                10));
            game_.Frames(30);
        }
        Run("money add 1e15");
        for (const char* section : kAllSections) {
            const std::string reply = Run(std::string("buy ") + section);
            ASSERT_EQ(reply.find("error"), std::string::npos) << reply;
        }
        game_.Frames(2);

        std::vector<std::pair<std::string, glm::vec3>> points;
        for (const platform::GameObject* object : Named(isPlace)) {
            points.emplace_back(object->name(), object->transform().position());
        }
        int spots = 0;
        for (const ProgressableObjective* spot :
             engine().FindObjectsByType<ProgressableObjective>(true)) {
            ++spots;
            const std::string where =
                std::string(Brimvale::Data::SectionTypeName(spot->ParentSection()->Type())) +
                " stand " + std::to_string(spot->StandIndex());
            for (int rank = 0; rank < 12; ++rank) {
                points.emplace_back(where + " rank " + std::to_string(rank),
                                    spot->GetQueuePosition(rank));
            }
        }
        EXPECT_EQ(spots, 50) << "five stands in each of the ten sections";

        auto* spawner = DemonsSpawnerController::Instance()->Spawner();
        ASSERT_NE(spawner, nullptr);
        ASSERT_NE(spawner->LineLocator(), nullptr);
        platform::NavMeshHit landing;
        ASSERT_TRUE(platform::NavMesh::SamplePosition(
            engine(), spawner->LineLocator()->GetRandomPoint(), 0.5f, landing));
        for (const auto& [name, point] : points) {
            platform::NavMeshHit hit;
            ASSERT_TRUE(platform::NavMesh::SamplePosition(engine(), point, 0.6f, hit))
                << name << " at " << point.x << ", " << point.z << " is off the mesh";
            platform::NavMeshPath path;
            ASSERT_TRUE(
                platform::NavMesh::CalculatePath(engine(), landing.position, hit.position, path));
            EXPECT_EQ(path.status, platform::NavMeshPathStatus::PathComplete)
                << name << " at " << point.x << ", " << point.z << " cannot be reached";
        }
    }
}

}  // namespace
