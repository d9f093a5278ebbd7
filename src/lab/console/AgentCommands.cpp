// The developer's way into the queues: the test level (content/scenes/Test_Queues.json) and its
// clients. Once the resort has loaded, `load-test-level` stops saving for the rest of the session
// (the level borrows the resort's Bricks record and must not write it back), unloads the resort's
// level and loads the test level over the next frames; then `spawn-test-clients <n>` sends
// clients from its spawn point to the Bricks stands, and `test-clients` lists them.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "agents/ClientAgent.h"
#include "agents/ProgressableObjective.h"
#include "agents/TestClientsSpawner.h"
#include "core/SaveController.h"
#include "core/SceneFlowComponents.h"
#include "lab/GameHost.h"
#include "lab/console/Console.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Engine.h"

namespace Brimvale {
namespace {

using Arguments = Console::Arguments;
using nlohmann::ordered_json;

constexpr const char* kTestLevel = "Test_Queues";
constexpr int64_t kMostClientsPerRequest = 500;

TestClientsSpawner& Spawner(platform::Engine& engine) {
    auto* spawner = engine.FindFirstObjectByType<TestClientsSpawner>();
    if (spawner == nullptr) {
        throw CommandError("the test level is not loaded: run load-test-level first");
    }
    return *spawner;
}

ordered_json Describe(const ClientAgent& client) {
    const auto* target = client.ProgressableTarget();
    const glm::vec3 at = client.transform().position();
    ordered_json entry{
        {"name", client.gameObject().name()},
        {"position", {at.x, at.y, at.z}},
        {"stand", target != nullptr ? ordered_json(target->StandIndex()) : ordered_json()},
        {"rank", target != nullptr
                     ? ordered_json(target->GetQueueIndexByArrivalTimeAndDistance(client))
                     : ordered_json()},
        {"waiting", client.WaitsInQueue()},
        {"served", client.IsBeingServed()},
        {"services", client.TravelledObjectivesCount()}};
    return entry;
}

}  // namespace

void AddAgentCommands(Console& console) {
    platform::Engine& engine = console.host().engine();

    console.Add("load-test-level", "load-test-level", [&engine](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "load-test-level");
        platform::SceneManager& scenes = engine.scenes();
        if (scenes.GetSceneByName(kTestLevel) != nullptr) {
            throw CommandError("the test level is already loaded");
        }
        // A resort still on its way in would load over the test level and allow saving again,
        // and the next save would keep the stands the test level gave Bricks for free.
        if (!Components::EverythingLoadedEventTrigger::IsEverythingLoaded()) {
            throw CommandError("the resort is still loading: step until it has loaded first");
        }
        std::vector<std::string> build = scenes.buildList();
        if (std::find(build.begin(), build.end(), kTestLevel) == build.end()) {
            build.emplace_back(kTestLevel);
            scenes.SetBuildList(build);
        }
        if (auto* save = Controllers::Project::SaveController::Instance()) {
            save->SetCanSave(false);
        }
        ordered_json unloading = ordered_json::array();
        for (const auto& scene : scenes.loadedScenes()) {
            if (scene->name().rfind("Level_", 0) == 0) {
                unloading.push_back(scene->name());
            }
        }
        for (const auto& name : unloading) {
            scenes.UnloadSceneAsync(name.get<std::string>());
        }
        if (scenes.LoadSceneAsync(kTestLevel) == nullptr) {
            throw CommandError("the test level could not be loaded");
        }
        return ordered_json{{"loading", kTestLevel}, {"unloading", unloading}, {"saving", false}};
    });
    console.Add("spawn-test-clients", "spawn-test-clients <n> [standIndex]",
                [&engine](const Arguments& arguments) {
                    Console::ExpectCount(arguments, 1, 2, "spawn-test-clients <n> [standIndex]");
                    const int64_t count = Console::Integer(arguments, 0, "the client count");
                    if (count < 1 || count > kMostClientsPerRequest) {
                        throw CommandError("the client count must be between 1 and 500");
                    }
                    int64_t stand = -1;
                    if (arguments.size() == 2) {
                        stand = Console::Integer(arguments, 1, "the stand index");
                        if (stand < 0 || stand > 4) {
                            throw CommandError("the stand index must be between 0 and 4");
                        }
                    }
                    TestClientsSpawner& spawner = Spawner(engine);
                    spawner.Spawn(static_cast<int>(count), static_cast<int>(stand));
                    return ordered_json{
                        {"spawning", count},
                        {"stand", stand >= 0 ? ordered_json(stand) : ordered_json()},
                        {"clients", spawner.Clients().size()}};
                });
    console.Add("test-clients", "test-clients", [&engine](const Arguments& arguments) {
        Console::ExpectCount(arguments, 0, 0, "test-clients");
        ordered_json list = ordered_json::array();
        for (const ClientAgent* client : Spawner(engine).Clients()) {
            list.push_back(Describe(*client));
        }
        return ordered_json{{"clients", std::move(list)}};
    });
}

}  // namespace Brimvale
