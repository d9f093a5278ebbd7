#pragma once
// The first resort as shipped, made busy for benchmarks: everything bought and at five stands,
// the demon count raised, and a crowd of clients restored the way a loaded game restores its
// previous session's clients (each picks its first target, takes its demon and tours the park).

#include <glm/gtc/quaternion.hpp>

#include <string>

#include "agents/ClientAgent.h"
#include "agents/clients/ClientsController.h"
#include "support/TestGame.h"

namespace bench {

// A new game on the first resort with everything bought, every tutorial step behind it.
inline void OpenEverything(testsupport::TestGame& game) {
    constexpr const char* kSections[] = {"ParkEntrance", "Bricks",   "Rakes",  "TomatoThrow",
                                         "Bow",          "Cauldron", "Portal", "HamsterWheel",
                                         "Pushups",      "Lifts"};
    game.RunUntilLoaded();
    game.Run("tutorial complete all");
    game.Run("money add 1e18");
    for (const char* section : kSections) {
        game.Run(std::string("buy ") + section);
        for (int stand = 0; stand < 4; ++stand) {
            game.Run(std::string("upgrade stands ") + section);
        }
    }
    for (int level = 0; level < 4; ++level) {
        game.Run("demons upgrade count");
    }
}

// Clients as a loaded game brings back its previous session's crowd.
inline void Populate(int count) {
    using Brimvale::Controllers::Gameplay::ClientsController;
    ClientsController& clients = *ClientsController::Instance();
    for (int i = 0; i < count; ++i) {
        ClientAgent* client =
            clients.SpawnClient(glm::vec3(0.0f, 0.0f, -9.0f), glm::quat(1, 0, 0, 0),
                                ClientsController::TemplateSpawnGroup::DefaultTemplates);
        if (client != nullptr) {
            client->Set(true);
        }
    }
}

}  // namespace bench
