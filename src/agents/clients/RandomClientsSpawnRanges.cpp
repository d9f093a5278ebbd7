/*
 * Draws a point in one of the configured boxes and warps the client's navigation agent to the
 * nearest point of the navigation mesh.
 */
#include "agents/clients/RandomClientsSpawnRanges.h"

#include <limits>

#include "agents/ClientAgent.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/random/Random.h"
#include "platform/scene/FieldReader.h"

void RandomClientsSpawnRanges::Configure(platform::FieldReader& fields) {
    fields.References("boxColliders", boxColliders_);
}

void RandomClientsSpawnRanges::SetAgentRandomPosition(ClientAgent& client) const {
    platform::NavMeshAgent* walker = client.NavigationAgent();
    if (boxColliders_.empty() || walker == nullptr) {
        return;
    }
    platform::Random& random = platform::Random::Shared();
    // Each entry is equally likely whatever its size, so a small box receives as many clients on
    // average as a large one.
    const platform::BoxCollider* area =
        boxColliders_[static_cast<size_t>(random.Range(0, static_cast<int>(boxColliders_.size())))];
    const platform::Bounds bounds = area->WorldBounds();
    const glm::vec3 low = bounds.Min();
    const glm::vec3 high = bounds.Max();
    const glm::vec3 point(random.Range(low.x, high.x), random.Range(low.y, high.y),
                          random.Range(low.z, high.z));
    platform::NavMeshHit hit;
    // The search distance is unlimited, so even a box far from walkable ground gives a point,
    // unlike the 3-unit search of AreaClientSpawn.
    if (platform::NavMesh::SamplePosition(point, std::numeric_limits<float>::infinity(), hit)) {
        walker->Warp(hit.position);
    }
}
