#pragma once
// Looks over the crowd about once a game second and reports to ResortStats every agent that
// should be moving but has made no progress for stuckAfter game seconds, so that a broken level
// shows up in the log and in the console's stats instead of a client freezing silently.
//
// Blocked means, for an active client (ClientsController::Agents(), or every client of a level
// without that controller):
// - it has a destination but no way there: its navigation agent is off the mesh, or its path
//   is invalid or ends short, while it stands;
// - its target spot is no longer active: nobody will serve it there;
// - it is in a line where someone has arrived, at a spot that is free and would take its
//   first client, and nobody has been served for stuckAfter seconds (clients jostling in such
//   a line move, but get nowhere);
// - it is idle: no target, not queued, not served, not riding, not leaving, no routine of its
//   own running;
// - it is leaving but the level has no exit;
// and for a demon escorting an ordinary client (DemonsSpawnerController::DemonsList()):
// - it escorts no client any more, or it has a destination but no way there.
// Progress is any move of more than progressDistance, or a change of state, target, place in line
// or tour count; it restarts the clock and clears a report on the agent, whoever made it.
//
// Two more are reported however much the crowd jostles the agent:
// - it walks towards a point within arrivedDistance, short of arriving, for stuckAfter seconds:
//   something holds it off and nothing lets it give up;
// - its state, target, place in line and tour count have stayed the same for far longer than
//   what it is doing can take (ActivityLimit: two minutes for a walk or a service, ten in a line).
//
// Owned by the engine's ResortStats; ticks after the routines.

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/time/Engine.h"

class ClientAgent;
class DemonAgent;

namespace platform {
class NavMeshAgent;
}

namespace Modules::Tessel {
class ProgressableObjective;
}

namespace Brimvale {

class AgentStates;
class ResortStats;

class StuckAgentWatch final : public platform::FrameSystem {
public:
    static constexpr double checkInterval = 1.0;
    static constexpr double stuckAfter = 30.0;
    static constexpr float progressDistance = 0.25f;
    // Closer than this to its destination an agent stands at it, even when the mesh ends a
    // little short of the point it was given.
    static constexpr float arrivedDistance = 1.5f;

    StuckAgentWatch(platform::Engine& engine, ResortStats& stats);
    ~StuckAgentWatch() override;
    StuckAgentWatch(const StuckAgentWatch&) = delete;
    StuckAgentWatch& operator=(const StuckAgentWatch&) = delete;

    void Tick(const platform::FrameTime& time) override;
    // One look at every agent at game time `now`; the tick calls it once a game second.
    void Check(double now);

private:
    // What an agent was last seen doing; a change in any of it is progress.
    struct Signature {
        int state = -1;
        const void* target = nullptr;
        int rank = -1;
        int travelled = 0;
        bool operator==(const Signature&) const = default;
    };
    struct Watched {
        glm::vec3 anchor{0.0f};  // where it was when it last made progress
        Signature signature;
        double signatureSince = 0.0;  // game time the signature last changed
        glm::vec3 nearGoal{0.0f};     // the point it was last seen short of
        double nearSince = -1.0;      // since when, -1 while it is not
        double blockedSince = -1.0;   // game time, -1 while not blocked
        bool reported = false;
        bool seen = false;
    };

    enum class Block {
        None,
        Blocked,  // counted while the agent makes no progress
        Frozen,   // in a line that has been stuck for long already: reported at once
    };

    // Spots with a line, and since when that line has waited in vain (-1: it has not).
    using Lines = std::unordered_map<const void*, double>;

    void LookAtClient(const ClientAgent& client, const AgentStates& states, double now,
                      Lines& lines);
    void LookAtDemon(const DemonAgent& demon, const AgentStates& states, double now);
    // Whether the spot's line has waited stuckAfter seconds for a spot that would take it;
    // lines holds this look's answers, so each spot is judged once.
    bool LineFrozen(const Modules::Tessel::ProgressableObjective& spot, const ClientAgent& client,
                    double now, Lines& lines) const;
    // The entry of an agent seen in this look (a new one for an agent not seen before).
    Watched& Track(uint64_t id, const glm::vec3& position, const Signature& signature, double now);
    // Why an agent has been stuck whatever the crowd does, or empty: short of its point, or
    // doing the same thing, for too long. Updates the entry's clock of being short.
    static std::string Overdue(Watched& watched, const platform::NavMeshAgent* agent,
                               std::string_view state, double limit, double now);
    // Follows one agent; true when it is to be reported now (blocked too long, not yet told).
    bool Look(Watched& watched, uint64_t id, const glm::vec3& position, const Signature& signature,
              Block block, double now);

    platform::Engine* engine_;
    ResortStats* stats_;
    double sinceCheck_ = 0.0;
    std::unordered_map<uint64_t, Watched> watched_;
    Lines waitingLines_;  // as the last look left them
};

}  // namespace Brimvale
