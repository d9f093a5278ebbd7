#pragma once
// The agents' test resort with the cave: the demon spawner and its controller (demons from the
// shipped Demon template), the clients controller with its pool (the shipped test client, and a
// copy of it as the VIP template), a temporary spawn point and the park exit. The initial client
// action takes two frames to come ashore ("ashore"), spawns the client's demon at the cave door
// and then logs "arrived".

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>
#include <string>

#include "agents/AgentsTestWorld.h"
#include "agents/clients/ClientsController.h"
#include "agents/demons/DemonAgent.h"
#include "agents/demons/DemonSpawner.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "agents/props/NonSectionUsableObjective.h"
#include "core/SaveController.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"

namespace Brimvale::Controllers {
class TutorialController;
}

namespace demonstest {

using agentstest::BehaviourAction;
using agentstest::ProgressableObjective;
using Brimvale::Components::DemonSpawner;
using Brimvale::Controllers::Gameplay::ClientsController;
using Brimvale::Controllers::Gameplay::DemonsSpawnerController;
using Brimvale::Controllers::Project::SaveController;
using Group = ClientsController::TemplateSpawnGroup;

// Distance over the ground: agents stand on the mesh, a little above the authored points.
inline float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

class DemonsTest : public agentstest::AgentsTest {
protected:
    DemonsTest();

    // The cave, the controllers and the exit, then the agents' level (EverythingLoaded).
    void LoadResort();

    DemonsSpawnerController& Demons();
    ClientsController& Clients();
    DemonSpawner& Spawner();
    Modules::Tessel::NonSectionUsableObjective& Exit();
    platform::Transform& CaveDoor();

    // A client from the clients controller, on the mesh at `at`.
    ClientAgent& SpawnWalker(const glm::vec3& at, Group group = Group::DefaultTemplates);
    // The client's demon, spawned at the client.
    DemonAgent& Escort(ClientAgent& client);

    // A component on a new object, configured from `fields` as content would; references name
    // objects of `objects` by id.
    template <class T>
    T& Configured(const nlohmann::json& fields,
                  const std::map<std::string, platform::GameObject*>& objects = {}) {
        auto& component = world().Create("configured").AddComponent<T>();
        platform::FieldReader reader(fields, "test");
        component.Configure(reader);
        for (const auto& pending : reader.TakePendingReferences()) {
            const auto found = objects.find(pending.id);
            if (found == objects.end() || !pending.resolve(*found->second)) {
                throw std::runtime_error("unresolved test reference " + pending.field);
            }
        }
        return component;
    }

    // Before LoadResort, so that the controllers restore from it.
    SaveController& AddSave();
    Brimvale::Controllers::TutorialController& AddTutorial();
};

}  // namespace demonstest
