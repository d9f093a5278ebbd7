// Restored clients: the 1st, 3rd, 5th... restoration starts at a random spot of the park with a
// visible demon, the others in their line with a hidden demon; before the tutorial's
// park-entrance upgrade every restored client goes to the entrance.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "agents/RoutingTestWorld.h"
#include "agents/demons/DemonAgent.h"
#include "agents/routing/ClientAgentFirstActionAfterSpawn.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "tutorial/TutorialController.h"

namespace routingtest {
namespace {

using Brimvale::Controllers::TutorialStepType;
using Modules::Tessel::Actions::ClientAgentFirstActionAfterSpawn;

bool InParkArea(const glm::vec3& position) {
    return position.x >= -28.5f && position.x <= -21.5f && position.z >= 20.5f &&
           position.z <= 27.5f;
}

float DistanceToPlaceInLine(const ClientAgent& client) {
    const ProgressableObjective* target = client.ProgressableTarget();
    if (target == nullptr) {
        return 1e9f;
    }
    const glm::vec3 place =
        target->GetQueuePosition(target->GetQueueIndexByArrivalTimeAndDistance(client));
    const glm::vec3 at = client.transform().position();
    return glm::distance(glm::vec2(at.x, at.z), glm::vec2(place.x, place.z));
}

TEST_F(RoutingTest, RestoredClientsAlternateBetweenTheParkWithTheirDemonAndTheLineWithout) {
    LoadLevel();
    auto& restore = world_->Create("Restore").AddComponent<ClientAgentFirstActionAfterSpawn>();
    auto& tutorial =
        world_->Create("Tutorial").AddComponent<Brimvale::Controllers::TutorialController>();
    const glm::vec3 spawnPoint(0, 0, -35);

    // Before the entrance upgrade: into an entrance line, whatever the count.
    ClientAgent& early = AddClient(spawnPoint);
    early.NavigationAgent()->SetEnabled(false);  // as the clients controller hands them out
    Modules::Tessel::BehaviourAction::StartAction(early, &restore);
    EXPECT_TRUE(early.NavigationAgent()->enabled());
    ASSERT_NE(early.ProgressableTarget(), nullptr);
    EXPECT_EQ(early.ProgressableTarget()->ParentSection()->Type(), SectionType::ParkEntrance);
    EXPECT_EQ(ClientAgentFirstActionAfterSpawn::GlobalSpawnCounter(engine()), 1);

    tutorial.SetStepAsCompleted(TutorialStepType::ParkEntranceUpgrade);
    std::vector<ClientAgent*> restored;
    for (int i = 0; i < 4; ++i) {
        ClientAgent& client = AddClient(spawnPoint);
        client.NavigationAgent()->SetEnabled(false);
        Modules::Tessel::BehaviourAction::StartAction(client, &restore);
        restored.push_back(&client);
        const int count = ClientAgentFirstActionAfterSpawn::GlobalSpawnCounter(engine());
        EXPECT_EQ(count, i + 2);
        ASSERT_NE(client.ProgressableTarget(), nullptr);
        const SectionType type = client.ProgressableTarget()->ParentSection()->Type();
        EXPECT_TRUE(type != SectionType::ParkEntrance && type != SectionType::Lifts);
        EXPECT_EQ(InParkArea(client.transform().position()), count % 2 == 1)
            << "restoration " << count;
    }
    world_->Frames(2);
    EXPECT_LT(DistanceToPlaceInLine(early), 0.3f);
    for (size_t i = 0; i < restored.size(); ++i) {
        if (i % 2 == 0) {  // the 2nd and 4th restorations: put straight into their line
            EXPECT_LT(DistanceToPlaceInLine(*restored[i]), 0.3f) << "restoration " << i + 2;
        }
    }

    world_->Frames(20);  // the demons come half a second later
    ASSERT_NE(early.ClientDemonAgent(), nullptr);
    EXPECT_FALSE(early.ClientDemonAgent()->IsVisible());
    for (size_t i = 0; i < restored.size(); ++i) {
        const DemonAgent* demon = restored[i]->ClientDemonAgent();
        ASSERT_NE(demon, nullptr) << "restoration " << i + 2;
        EXPECT_EQ(demon->IsVisible(), i % 2 == 1) << "restoration " << i + 2;
    }
}

}  // namespace
}  // namespace routingtest
