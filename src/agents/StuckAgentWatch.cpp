/*
 * Samples the active clients and demons at intervals and reports those that have made no progress
 * for too long. Each check compares an agent's position and signature (state, target, rank,
 * objectives travelled) with what was remembered under its object id, looks for a cause, and lets
 * Look decide whether to report or clear it in ResortStats. Within a check the order matters:
 * Track first, then Overdue, then Look, which alone stores a changed signature. Waiting lines have
 * a clock of their own, carried from one check to the next.
 */
#include "agents/StuckAgentWatch.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "agents/AgentStates.h"
#include "agents/ArrivalProgress.h"
#include "agents/ClientAgent.h"
#include "agents/ProgressableObjective.h"
#include "agents/ResortStats.h"
#include "agents/demons/DemonAgent.h"
#include "agents/demons/DemonsSpawnerController.h"
#include "data/SectionType.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "sections/SectionBase.h"

namespace Brimvale {
namespace {

using Controllers::Gameplay::DemonsSpawnerController;

// As a limit this never expires, since no finite duration exceeds infinity.
constexpr double kForever = std::numeric_limits<double>::infinity();

std::string Point(const glm::vec3& p) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
}

// Height is ignored, so a difference between an agent's pivot and its goal on the ground does not
// count as distance.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool IsFinite(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// How long an agent may go on doing one thing, with nothing about it changing, before that alone
// says it is stuck. A walk across the largest park takes well under a minute; a service takes
// its processing time and the walk to the apparatus; a line moves up at every service ahead; a
// boat ride, or the wait for an exit lane, some tens of seconds.
double ActivityLimit(ClientState state, const ClientAgent& client) {
    switch (state) {
        case ClientState::Walking:
            return 120.0;
        case ClientState::Served: {
            const ClientAgent::Objective* target = client.ProgressableTarget();
            const double service = target != nullptr ? target->GetProgressMaxValue() : 0.0;
            // A 30 s service allows 300 s; at 12 s or less the floor of 120 s applies. The floor
            // also covers the -1 of a spot without a processing time.
            return std::max(120.0, 10.0 * service);
        }
        case ClientState::Queueing:
            return 600.0;
        case ClientState::Riding:
        case ClientState::Leaving:
        case ClientState::Idle:
            return 300.0;
    }
    return kForever;
}

// A hidden demon waits as long as its client does: the client's own limits judge that.
double ActivityLimit(DemonState state) {
    switch (state) {
        case DemonState::Following:
            return 120.0;
        case DemonState::Leaving:
            return 300.0;
        case DemonState::Hidden:
        case DemonState::Pooled:
            return kForever;
    }
    return kForever;
}

// The point an agent walks towards and stands just short of, still trying to get there.
std::optional<glm::vec3> ShortOf(const platform::NavMeshAgent* agent) {
    // Without a settled path on the mesh the remaining distance says nothing, so such an agent is
    // not judged here.
    if (agent == nullptr || !agent->isActiveAndEnabled() || !agent->isOnNavMesh() ||
        agent->pathPending() || !agent->hasPath() || !IsFinite(agent->destination())) {
        return std::nullopt;
    }
    const glm::vec3& goal = agent->destination();
    // Goals further off than arrivedDistance are left to NavigationBlock, which in turn ignores
    // nearer ones. An agent within its near distance counts as having arrived.
    if (FlatDistance(goal, agent->transform().position()) > StuckAgentWatch::arrivedDistance ||
        agent->remainingDistance() <= ArrivalProgress::NearDistance(*agent)) {
        return std::nullopt;
    }
    return goal;
}

// Why an agent that stands cannot get to where it was sent; empty when it can, or was not sent.
std::string NavigationBlock(const platform::NavMeshAgent* agent, const glm::vec3& position) {
    if (agent == nullptr || !agent->isActiveAndEnabled()) {
        return {};
    }
    const glm::vec3& destination = agent->destination();
    // A walking agent or one whose path is still being computed may yet get there, so neither is
    // called blocked.
    if (!IsFinite(destination) || AgentStates::IsWalking(agent) || agent->pathPending() ||
        FlatDistance(destination, position) <= StuckAgentWatch::arrivedDistance) {
        return {};
    }
    // Tested before the path status so that the report names the mesh as the cause and not the
    // missing path.
    if (!agent->isOnNavMesh()) {
        return "off the navigation mesh, sent to " + Point(destination);
    }
    if (agent->pathStatus() != platform::NavMeshPathStatus::PathComplete) {
        return "no path to " + Point(destination);
    }
    return {};
}

std::string Describe(const platform::GameObject& object, std::string_view state,
                     const glm::vec3& position) {
    return fmt::format("'{}' {} at {}", object.name(), state, Point(position));
}

std::string TargetName(const ClientAgent::Objective* target) {
    const Components::SectionBase* section = target != nullptr ? target->ParentSection() : nullptr;
    if (section == nullptr) {
        // Empty without a target or section. The other result starts with a space because it is
        // appended straight to the agent's description.
        return {};
    }
    return fmt::format(" for {} stand {}", Data::SectionTypeName(section->Type()),
                       target->StandIndex());
}

}  // namespace

StuckAgentWatch::StuckAgentWatch(platform::Engine& engine, ResortStats& stats)
    : engine_(&engine), stats_(&stats) {
    // Running after the routines lets a check see the states they have set in this frame.
    engine.AddSystem(platform::FramePhase::AfterRoutines, *this);
}

StuckAgentWatch::~StuckAgentWatch() {
    // The engine refers to this object as a system, so it must be taken out before the object is
    // destroyed.
    engine_->RemoveSystem(*this);
}

void StuckAgentWatch::Tick(const platform::FrameTime& time) {
    sinceCheck_ += time.deltaTime;
    if (sinceCheck_ < checkInterval) {
        return;
    }
    // The excess is dropped, not carried over: one very long frame leads to a single check, not to
    // several in a row.
    sinceCheck_ = 0.0;
    Check(time.time);
}

void StuckAgentWatch::Check(double now) {
    for (auto& [id, watched] : watched_) {
        // Track sets the mark again for each agent looked at; entries still unmarked at the end
        // are swept out.
        watched.seen = false;
    }
    const std::vector<ClientAgent*> clients = AgentStates::ActiveClients(*engine_);
    const AgentStates states(*engine_, clients);
    Lines lines;
    for (const ClientAgent* client : clients) {
        LookAtClient(*client, states, now, lines);
    }
    // Replaced only after the last client, because LineFrozen reads the previous check's clocks
    // while filling the new ones. Spots that were not asked about drop out here.
    waitingLines_ = std::move(lines);
    if (const DemonsSpawnerController* spawner = DemonsSpawnerController::Instance()) {
        for (const DemonAgent* demon : spawner->DemonsList()) {
            if (demon != nullptr && demon->gameObject().activeInHierarchy()) {
                LookAtDemon(*demon, states, now);
            }
        }
    }

    // Agents gone from the lists were released: whatever they were waiting for is over.
    for (auto it = watched_.begin(); it != watched_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        // Done even for an agent this watch never reported, since another caller may have; for an
        // unknown id it has no effect.
        stats_->ClearStuck(it->first);
        it = watched_.erase(it);
    }
}

void StuckAgentWatch::LookAtClient(const ClientAgent& client, const AgentStates& states, double now,
                                   Lines& lines) {
    const glm::vec3 position = client.transform().position();
    const ClientState state = states.Of(client);
    const ClientAgent::Objective* target = client.ProgressableTarget();
    const bool inLine = target != nullptr && target->ContainsClientAgent(client);
    Signature signature;
    signature.state = static_cast<int>(state);
    signature.target = target;
    // Outside a line the rank is -1, so joining, leaving or moving up each changes the signature
    // and counts as progress.
    signature.rank = inLine ? target->GetQueueIndexByArrivalTimeAndDistance(client) : -1;
    signature.travelled = client.TravelledObjectivesCount();
    const uint64_t id = client.gameObject().instanceId();
    // Must come before Overdue, which reads the clock that Track restarts when the signature has
    // changed.
    Watched& watched = Track(id, position, signature, now);
    // Clients in a line are jostled off their places for good; the line's own clock judges them.
    const std::string overdue =
        Overdue(watched, state == ClientState::Queueing ? nullptr : client.NavigationAgent(),
                ClientStateName(state), ActivityLimit(state, client), now);

    // The first cause found wins. Specific causes come before the general time limit, so the
    // report says as much as possible. Blocked causes must last for stuckAfter before Look reports
    // them; Frozen ones have already been timed.
    std::string blocked;
    Block block = Block::Blocked;
    if (target != nullptr && !target->gameObject().activeInHierarchy()) {
        blocked = "its spot is no longer in the resort";
    } else if (state != ClientState::Riding && state != ClientState::Served) {
        blocked = NavigationBlock(client.NavigationAgent(), position);
    }
    if (blocked.empty() && inLine && LineFrozen(*target, client, now, lines)) {
        // Clients jostling in such a line still move; the spot's clock decides.
        blocked = "nobody has been served from its line for a long time";
        block = Block::Frozen;
    }
    // A running routine may still move an idle client on, so only one without any is taken as
    // having nothing to do.
    if (blocked.empty() && state == ClientState::Idle && !client.HasRunningRoutines()) {
        blocked = "no target, no queue and nothing to do";
    }
    if (blocked.empty() && state == ClientState::Leaving && !states.HasExit() &&
        !AgentStates::IsWalking(client.NavigationAgent())) {
        blocked = "leaving, but the level has no exit";
    }
    if (blocked.empty() && !overdue.empty()) {
        blocked = overdue;
        block = Block::Frozen;
    }
    // The block kind starts as Blocked even when no cause was found, so an empty text has to be
    // turned into None here.
    if (Look(watched, id, position, signature, blocked.empty() ? Block::None : block, now)) {
        stats_->ReportStuck(id, "client",
                            Describe(client.gameObject(), ClientStateName(state), position) +
                                TargetName(target) + ": " + blocked);
    }
}

void StuckAgentWatch::LookAtDemon(const DemonAgent& demon, const AgentStates& states, double now) {
    const glm::vec3 position = demon.transform().position();
    const ClientAgent* client = states.EscortedBy(demon);
    const DemonState state = states.Of(demon);
    Signature signature;
    signature.state = static_cast<int>(state);
    // The escorted client stands in as target, so a change of client restarts the demon's clock.
    // Rank and travelled count stay at their defaults.
    signature.target = client;
    const uint64_t id = demon.gameObject().instanceId();
    Watched& watched = Track(id, position, signature, now);
    const std::string overdue =
        Overdue(watched, demon.NavigationAgent(), DemonStateName(state), ActivityLimit(state), now);
    // A demon without a client is blocked whatever its navigation says. Like other Blocked causes
    // it must persist, so a short gap between clients is not reported.
    std::string blocked = client == nullptr ? std::string("escorts no client")
                                            : NavigationBlock(demon.NavigationAgent(), position);
    Block block = blocked.empty() ? Block::None : Block::Blocked;
    if (blocked.empty() && !overdue.empty()) {
        blocked = overdue;
        block = Block::Frozen;
    }
    if (Look(watched, id, position, signature, block, now)) {
        stats_->ReportStuck(
            id, "demon",
            Describe(demon.gameObject(), DemonStateName(state), position) + ": " + blocked);
    }
}

bool StuckAgentWatch::LineFrozen(const Modules::Tessel::ProgressableObjective& spot,
                                 const ClientAgent& client, double now,
                                 std::unordered_map<const void*, double>& lines) const {
    // Each spot is judged once a check, by the first client that asks; later clients of the line
    // reuse the result. -1 means the line is not waiting.
    auto [found, isNew] = lines.try_emplace(&spot, -1.0);
    if (isNew) {
        // Someone stands in line (arrived clients rank first) at a free spot that would take
        // it: nothing stops the service from starting. Clients still walking there may take
        // their time.
        const auto& line = spot.GetClients();
        const bool waiting =
            !spot.IsBusy() && spot.CanUse() && !client.AnyObjectiveAtStandBusy(spot) &&
            std::any_of(line.begin(), line.end(),
                        [](const ClientAgent* queued) { return queued->WaitsInQueue(); });
        if (waiting) {
            const auto before = waitingLines_.find(&spot);
            // Carries the start of an unbroken wait forward. A line first seen waiting at 100 s
            // keeps 100 through later checks and is frozen once now reaches 100 + stuckAfter; one
            // check without waiting starts it afresh.
            found->second =
                before != waitingLines_.end() && before->second >= 0.0 ? before->second : now;
        }
    }
    return found->second >= 0.0 && now - found->second >= stuckAfter;
}

StuckAgentWatch::Watched& StuckAgentWatch::Track(uint64_t id, const glm::vec3& position,
                                                 const Signature& signature, double now) {
    auto [found, isNew] = watched_.try_emplace(id);
    Watched& watched = found->second;
    watched.seen = true;
    if (isNew) {
        watched.anchor = position;
        // Stored at once for a new agent, so that Look does not take its first sighting for
        // progress.
        watched.signature = signature;
        watched.signatureSince = now;
    } else if (signature != watched.signature) {
        // Only the clock restarts. The old signature is kept on purpose: Look compares against it
        // to detect progress, and would miss the change if it were overwritten here.
        watched.signatureSince = now;
    }
    return watched;
}

std::string StuckAgentWatch::Overdue(Watched& watched, const platform::NavMeshAgent* agent,
                                     std::string_view state, double limit, double now) {
    if (const std::optional<glm::vec3> goal = ShortOf(agent)) {
        // The clock starts on first coming near, and again when the goal shifts by more than
        // progressDistance, since that is a new place to reach.
        if (watched.nearSince < 0.0 || glm::distance(*goal, watched.nearGoal) > progressDistance) {
            watched.nearGoal = *goal;
            watched.nearSince = now;
        } else if (now - watched.nearSince >= stuckAfter) {
            return "close to " + Point(*goal) + " but it never gets there";
        }
    } else {
        // Negative means not near a goal, so an interrupted approach is timed from the start next
        // time.
        watched.nearSince = -1.0;
    }
    const double unchanged = now - watched.signatureSince;
    // Movement does not reset this clock, only a changed signature does, so an agent wandering
    // about in one state is caught as well.
    if (unchanged > limit) {
        return fmt::format("{} for {:.0f} s, far longer than that takes", state, unchanged);
    }
    return {};
}

bool StuckAgentWatch::Look(Watched& watched, uint64_t id, const glm::vec3& position,
                           const Signature& signature, Block block, double now) {
    // The anchor moves only when progress is counted, so slow steps in one direction add up until
    // they exceed progressDistance, while jostling around one place does not.
    const bool progressed = signature != watched.signature ||
                            glm::distance(position, watched.anchor) > progressDistance;
    if (progressed) {
        watched.anchor = position;
        watched.signature = signature;
    }
    // The cause has its own clock, so it is reported without further delay, and moving about does
    // not clear it.
    if (block == Block::Frozen) {
        watched.blockedSince = now;
        // True is returned only for a new report, so the caller does not build its text at every
        // check.
        if (watched.reported) {
            return false;
        }
        watched.reported = true;
        return true;
    }
    // Moving on clears any report on the agent; one that is merely no longer blocked clears
    // only this watch's own (a routing step may know better why it waits).
    if (progressed || (block == Block::None && watched.reported)) {
        stats_->ClearStuck(id);
        watched.reported = false;
    }
    if (block == Block::None || progressed) {
        // An agent that has moved on but is still blocked starts a new wait from now; an unblocked
        // one has no wait at all.
        watched.blockedSince = block == Block::None ? -1.0 : now;
        return false;
    }
    if (watched.blockedSince < 0.0) {
        watched.blockedSince = now;
    }
    // The block must hold for stuckAfter without progress: blocked since 50 s, the agent is
    // reported at the first check from 50 + stuckAfter on, and then not again until cleared.
    if (watched.reported || now - watched.blockedSince < stuckAfter) {
        return false;
    }
    watched.reported = true;
    return true;
}

}  // namespace Brimvale
