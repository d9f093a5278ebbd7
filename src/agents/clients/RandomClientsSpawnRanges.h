#pragma once
// The box areas of the park where restored clients may start: a random point of a random area,
// moved to the nearest walkable point.
//
// Content ("RandomClientsSpawnRanges"): "boxColliders" (ids of objects with a BoxCollider).

#include <vector>

#include "core/ServiceSingleton.h"

class ClientAgent;

namespace platform {
class BoxCollider;
}

class RandomClientsSpawnRanges : public Brimvale::ServiceSingleton<RandomClientsSpawnRanges> {
public:
    void Configure(platform::FieldReader& fields) override;

    // Teleports the client's navigation agent to a random walkable point of the areas; the
    // client stays where it is when there is no area or no walkable point.
    void SetAgentRandomPosition(ClientAgent& client) const;

    const std::vector<platform::BoxCollider*>& BoxColliders() const { return boxColliders_; }

private:
    std::vector<platform::BoxCollider*> boxColliders_;
};
