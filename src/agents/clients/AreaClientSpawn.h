#pragma once
// One ordinary client spawned at a random point of an area, put on the nearest walkable ground
// within 3 units (the point itself when there is none), turned to a random whole-degree heading,
// prepared without its spawn behaviour and handed to `start`. The tutorial's first clients and
// a meteor's crowd arrive this way.

#include <glm/vec3.hpp>

class ClientAgent;

namespace platform {
class BoxCollider;
}

namespace Modules::Tessel {
class BehaviourAction;
}

namespace Brimvale {

struct AreaClientSpawn {
    static constexpr float navMeshSearchDistance = 3.0f;

    // Null when there is no clients controller or no client could be made. `fallback` is used
    // without an area.
    static ClientAgent* Spawn(const platform::BoxCollider* area, const glm::vec3& fallback,
                              Modules::Tessel::BehaviourAction* start, bool fromMeteor);
};

}  // namespace Brimvale
