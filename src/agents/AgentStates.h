#pragma once
// What each client and demon is doing, in the words the console, the map snapshot and the
// stuck-agent watch use. The facts several agents share (who is at an exit, which demon escorts
// which client) are gathered once per look, so classifying a whole crowd stays linear.
//
// Clients: riding (aboard a boat), served (holds its spot: reserved or in service), leaving
// (using an exit, or heading out after its last tour), queueing (in its target's line, once it
// has reached it), walking (heading somewhere), idle (none of these).
// Demons: pooled (inactive), leaving (its client is leaving, or is already released),
// hidden (renderers off), following (visible beside its client).

#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class ClientAgent;
class DemonAgent;

namespace platform {
class Engine;
class NavMeshAgent;
}  // namespace platform

namespace Brimvale {

enum class ClientState : int { Walking = 0, Queueing, Served, Riding, Leaving, Idle };
enum class DemonState : int { Following = 0, Hidden, Leaving, Pooled };
inline constexpr int kClientStateCount = 6;
inline constexpr int kDemonStateCount = 4;

std::string_view ClientStateName(ClientState state);
std::string_view DemonStateName(DemonState state);

class AgentStates {
public:
    // clients: the active clients to classify (their demons are found through them).
    AgentStates(const platform::Engine& engine, const std::vector<ClientAgent*>& clients);

    // The clients present: the clients controller's list, or, in levels without one (the test
    // levels), every active client of the loaded scenes.
    static std::vector<ClientAgent*> ActiveClients(const platform::Engine& engine);
    // Moving on the mesh now, or with way left to go.
    static bool IsWalking(const platform::NavMeshAgent* agent);

    ClientState Of(const ClientAgent& client) const;
    DemonState Of(const DemonAgent& demon) const;
    // The client the demon escorts, or none.
    const ClientAgent* EscortedBy(const DemonAgent& demon) const;
    // Whether the loaded scenes have an active way out of the park.
    bool HasExit() const { return hasExit_; }

private:
    std::unordered_set<const ClientAgent*> atExit_;
    std::unordered_map<const DemonAgent*, const ClientAgent*> escorts_;
    bool hasExit_ = false;
};

}  // namespace Brimvale
