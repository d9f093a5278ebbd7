#pragma once
// The spawn action of a client restored from the previous session. Restored clients alternate:
// the 1st, 3rd, 5th... (counted over every restoration since the game started) start at a random
// spot of the park and walk, with their demon visible; the others start where their first
// target's line (or its before-queue walk) puts them, with their demon hidden. Before the
// tutorial's park-entrance upgrade every restored client goes to the park entrance instead.
// Completes one frame after the client's demon has been sent after it.
//
// The counter belongs to the running game (the engine), not to the process, so every game
// starts counting from 0.
//
// Content ("ClientAgentFirstActionAfterSpawn"): no fields.

#include "agents/BehaviourAction.h"

namespace platform {
class Engine;
}

namespace Modules::Tessel::Actions {

class ClientAgentFirstActionAfterSpawn : public BehaviourAction {
public:
    static constexpr double demonSpawnPause = 0.5;

    platform::Routine GetActionEnumerator(ClientAgent& agent) override;

    // How many restored clients have started so far in this game.
    static int GlobalSpawnCounter(platform::Engine& engine);
};

}  // namespace Modules::Tessel::Actions
