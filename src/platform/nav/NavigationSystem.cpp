/*
 * Keeps the enabled agents on the current navigation mesh and walks them with a Detour crowd. A
 * tick first places agents and notices transforms moved from outside, then updates the crowd in
 * short steps, then judges arrival and writes position, velocity and rotation back. An agent and
 * its crowd slot point at each other: crowdIndex_ is -1 outside the crowd, otherwise slots holds
 * the agent at that index. The mesh is borrowed from a NavMeshSurface, and the crowd is thrown
 * away whenever that mesh is replaced or dropped. Sampling, triangulation and path calculation
 * read the mesh directly, without the crowd.
 */
#include "platform/nav/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshData.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// Reserve doubles the room whenever the crowd is full: 64, 128, 256.
constexpr int kInitialCapacity = 64;
// The crowd's corridors hold fewer than 256 polygons.
constexpr int kMaxCorridorPolys = 255;
// Limit for CalculatePath, which is not bound to a corridor; a path cut off here is reported as
// partial.
constexpr int kMaxQueryPolys = 1024;
// Most points asked of a straight path. FullRemaining answers infinity when the end does not fit
// in them.
constexpr int kMaxStraightPath = 256;
// At 5 cm or less from the end the path counts as done, even with a stopping distance of zero.
constexpr float kArriveTolerance = 0.05f;
// A transform that moved more than 1 mm since the crowd wrote it was moved from outside.
constexpr float kMovedSquared = 1e-6f;
// A squared distance: targets less than 0.01 mm apart are the same destination.
constexpr float kSameDestinationSquared = 1e-10f;
// Longer frames are stepped in parts so that steering stays stable.
constexpr float kMaxStep = 0.05f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Flags of an agent that is steered; Params takes obstacle avoidance out for the others.
constexpr unsigned char kUpdateFlags = DT_CROWD_ANTICIPATE_TURNS |
                                       DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;

// The crowd comes from Detour's own allocator, so it has to go back through dtFreeCrowd and not
// through delete.
struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

glm::vec3 Vec(const float* v) {
    return {v[0], v[1], v[2]};
}

float DistanceSquared(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

// Detour turns coordinates into tile indices, which has no meaning for NaN or infinity, so points
// are checked before a query.
bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The states in which the crowd has accepted a target but has no finished path to it yet.
bool IsPlanning(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Length of the line from start through count points.
float PolylineLength(const float* start, const float* points, int count) {
    // From (0,0,0) through (3,0,0) and (3,0,4) the result is 3 + 4 = 7; without points it is 0.
    float length = 0.0f;
    const float* previous = start;
    for (int i = 0; i < count; ++i) {
        length += dtVdist(previous, points + i * 3);
        previous = points + i * 3;
    }
    return length;
}

}  // namespace

// The crowd is made when the first agent is placed and is bound to the mesh of that moment, so
// DropCrowd has to run before mesh changes.
struct NavigationSystem::Impl {
    const NavMeshSurface* meshOwner = nullptr;
    NavMeshData* mesh = nullptr;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    int capacity = 0;
    // Number of filled slots; when it equals capacity, the next placement grows the crowd.
    int inCrowd = 0;
    std::vector<NavMeshAgent*> agents;  // enabled, in enabling order
    std::vector<NavMeshAgent*> slots;   // crowd index to agent
    // Stamps remaining_ on an agent, so that a distance from an earlier tick is not reused. A
    // remainingTick_ of -1 never matches.
    int64_t tick = 0;
    // Length of the latest crowd step, used to estimate how far an agent gets in one step. The
    // initial value serves until the first update.
    float lastStep = 1.0f / 30.0f;

    // The crowd works with the point at the feet, the transform lies baseOffset_ above it: a
    // height of 1.0 with an offset of 0.9 gives feet at 0.1. Write does the reverse.
    static glm::vec3 Feet(const NavMeshAgent& agent) {
        glm::vec3 feet = agent.transform().position();
        feet.y -= agent.baseOffset_;
        return feet;
    }

    // How far from its feet an agent may be pulled onto the mesh. Two cells are the least, so that
    // a thin agent still finds a mesh whose edge is only as fine as the cells. A radius of 0.5
    // with cells of 0.15 gives max(1.0, 0.3) = 1.0 across.
    glm::vec3 PlacementExtents(const NavMeshAgent& agent) const {
        const float across = std::max(2.0f * agent.radius_, 2.0f * mesh->settings.cellSize);
        return {across, mesh->VerticalTolerance(), across};
    }

    // More generous in height than a placement: a destination may lie up to the agent's height
    // above or below the mesh and still count as on it.
    glm::vec3 TargetExtents(const NavMeshAgent& agent) const {
        const float across = std::max(2.0f * agent.radius_, 2.0f * mesh->settings.cellSize);
        return {across, std::max(agent.height_, mesh->VerticalTolerance()), across};
    }

    dtCrowdAgentParams Params(const NavMeshAgent& agent) const {
        dtCrowdAgentParams params{};
        params.radius = agent.radius_;
        params.height = agent.height_;
        params.maxAcceleration = agent.acceleration_;
        // A holding agent keeps its path, and the top speed of zero is what keeps it standing. A
        // speedScale_ above 1 makes up for the crowd's braking near the end, see BeforeStep.
        params.maxSpeed = agent.holding_ ? 0.0f : agent.speed_ * agent.speedScale_;
        // A radius of 0.5 looks for neighbours within 2.5 and for shortcuts in the path within 15.
        params.collisionQueryRange = agent.radius_ * 5.0f;
        params.pathOptimizationRange = agent.radius_ * 30.0f;
        params.separationWeight = 0.0f;
        // Avoidance shies away from the edges of the mesh, where many paths end: over the last
        // stretch the agent heads straight for the end and only collisions push it. An agent
        // that stands (arrived, holding or without a path) needs no velocity search either;
        // walkers still steer around it.
        const bool steering =
            agent.following_ && !agent.arrived_ && !agent.holding_ && !agent.finalApproach_;
        params.updateFlags =
            steering ? kUpdateFlags
                     : static_cast<unsigned char>(kUpdateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE);
        // The set of avoidance settings that MakeCrowd tunes.
        params.obstacleAvoidanceType = 0;
        params.queryFilterType = 0;
        params.userData = nullptr;
        return params;
    }

    // The crowd keeps its own copy of the parameters, so this has to follow any change of a field
    // that Params reads, such as holding_, arrived_, finalApproach_ or speedScale_.
    void UpdateParams(const NavMeshAgent& agent) {
        if (agent.crowdIndex_ >= 0) {
            const dtCrowdAgentParams params = Params(agent);
            crowd->updateAgentParameters(agent.crowdIndex_, &params);
        }
    }

    // Needs an agent that is in the crowd; the callers make sure of that before they come here.
    dtCrowdAgent& CrowdAgent(const NavMeshAgent& agent) const {
        return *crowd->getEditableAgent(agent.crowdIndex_);
    }

    std::unique_ptr<dtCrowd, CrowdDeleter> MakeCrowd(int size) const {
        std::unique_ptr<dtCrowd, CrowdDeleter> made(dtAllocCrowd());
        // The neighbour grid's cells are three of these wide; a metre keeps its queries cheap.
        const float maxRadius = std::max(mesh->settings.agentRadius, 1.0f);
        if (!made || !made->init(size, maxRadius, mesh->mesh.get())) {
            return nullptr;
        }
        // A coarse velocity search: walkers at resort densities need no more, and it keeps a
        // frame of hundreds of agents affordable.
        dtObstacleAvoidanceParams avoidance = *made->getObstacleAvoidanceParams(0);
        // The copy starts from the crowd's defaults, so the fields not named here keep their
        // values.
        avoidance.velBias = 0.5f;
        avoidance.adaptiveDivs = 5;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 1;
        made->setObstacleAvoidanceParams(0, &avoidance);
        return made;
    }

    // Makes room for one more agent; a grown crowd keeps every agent's state and order.
    bool Reserve() {
        if (crowd && inCrowd < capacity) {
            return true;
        }
        // A Detour crowd has a fixed size, so growing means a new crowd and a copy of each agent.
        // The old one stays in use until the new one exists, and a failure leaves it as it was.
        const int size = crowd ? capacity * 2 : kInitialCapacity;
        auto grown = MakeCrowd(size);
        if (!grown) {
            log::Error("The navigation crowd could not be made for {} agents", size);
            return false;
        }
        std::vector<NavMeshAgent*> moved(static_cast<size_t>(size), nullptr);
        for (int i = 0; crowd && i < capacity; ++i) {
            NavMeshAgent* agent = slots[static_cast<size_t>(i)];
            if (agent == nullptr) {
                continue;
            }
            const dtCrowdAgent& from = *crowd->getAgent(i);
            // The old crowd is full when it grows and addAgent takes the first free slot, so index
            // comes out equal to i. addAgent starts the agent at rest and without a target; the
            // copies below restore its motion.
            const int index = grown->addAgent(from.npos, &from.params);
            dtCrowdAgent& to = *grown->getEditableAgent(index);
            // setCorridor takes over the target and the polygons but not the position, so reset
            // has to set the position first.
            to.corridor.reset(from.corridor.getFirstPoly(), from.npos);
            if (from.corridor.getPathCount() > 0) {
                to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(),
                                        from.corridor.getPathCount());
            }
            to.state = from.state;
            to.partial = from.partial;
            to.desiredSpeed = from.desiredSpeed;
            to.topologyOptTime = from.topologyOptTime;
            dtVcopy(to.npos, from.npos);
            dtVcopy(to.vel, from.vel);
            dtVcopy(to.dvel, from.dvel);
            dtVcopy(to.nvel, from.nvel);
            to.targetRef = from.targetRef;
            dtVcopy(to.targetPos, from.targetPos);
            to.targetReplanTime = from.targetReplanTime;
            // A path being planned lives in the old crowd's queue and is lost with it, so it is
            // requested again. A settled state can be copied as it is.
            if (IsPlanning(from.targetState)) {
                grown->requestMoveTarget(index, from.targetRef, from.targetPos);
            } else {
                to.targetState = from.targetState;
            }
            moved[static_cast<size_t>(index)] = agent;
            agent->crowdIndex_ = index;
        }
        crowd = std::move(grown);
        slots = std::move(moved);
        capacity = size;
        return true;
    }

    // Tells the agents while slots still lists them. Freeing the crowd then removes all of them at
    // once, without a removeAgent for each.
    void DropCrowd() {
        for (NavMeshAgent* agent : slots) {
            if (agent != nullptr) {
                ForgetPlacement(*agent);
            }
        }
        crowd.reset();
        slots.clear();
        capacity = 0;
        inCrowd = 0;
    }

    // Clears what depends on a place in the crowd. following_, arrived_ and destination_ stay,
    // which lets Place resume the path after a move or on another mesh.
    static void ForgetPlacement(NavMeshAgent& agent) {
        agent.crowdIndex_ = -1;
        agent.velocity_ = glm::vec3(0.0f);
        agent.holding_ = false;
        agent.crowdPlanning_ = false;
        agent.speedScale_ = 1.0f;
        agent.finalApproach_ = false;
        agent.remainingTick_ = -1;
    }

    // Does nothing for an agent outside the crowd. ForgetPlacement comes last because it clears
    // the index that the lines before it need.
    void Leave(NavMeshAgent& agent) {
        if (agent.crowdIndex_ < 0) {
            return;
        }
        crowd->removeAgent(agent.crowdIndex_);
        slots[static_cast<size_t>(agent.crowdIndex_)] = nullptr;
        --inCrowd;
        ForgetPlacement(agent);
    }

    // placed_ records the feet as written, so that BeforeStep can tell this write from a move made
    // elsewhere.
    static void Write(NavMeshAgent& agent, const glm::vec3& feet) {
        agent.transform().SetPosition(feet + glm::vec3(0.0f, agent.baseOffset_, 0.0f));
        agent.placed_ = feet;
    }

    // Puts the agent on the mesh at point (in the crowd or moved there) and resumes its path.
    bool Place(NavMeshAgent& agent, dtPolyRef ref, const glm::vec3& point) {
        // Giving up its own slot first keeps a move within a full crowd from growing it: 64 of 64
        // becomes 63, and there is room. If a later step fails, the agent is left outside the
        // crowd.
        Leave(agent);
        if (!Reserve()) {
            return false;
        }
        const dtCrowdAgentParams params = Params(agent);
        const int index = crowd->addAgent(&point.x, &params);
        if (index < 0) {
            return false;
        }
        dtCrowdAgent& placed = *crowd->getEditableAgent(index);
        // addAgent searches for a polygon by itself and may find another one or none, which would
        // leave the agent in the invalid state. The caller's polygon and point replace that
        // result.
        placed.corridor.reset(ref, &point.x);
        dtVcopy(placed.npos, &point.x);
        placed.state = DT_CROWDAGENT_STATE_WALKING;
        slots[static_cast<size_t>(index)] = &agent;
        ++inCrowd;
        agent.crowdIndex_ = index;
        Write(agent, point);
        // The old corridor does not start at the new place, so an unfinished path is computed
        // afresh. An agent that had arrived does not set off again.
        if (agent.following_ && !agent.arrived_) {
            agent.pathStatus_ = ComputePath(agent);
            if (agent.pathStatus_ == NavMeshPathStatus::PathInvalid) {
                agent.following_ = false;
            }
        }
        return true;
    }

    // False if the feet are not finite, no mesh lies within extents or the crowd cannot take the
    // agent. When the search finds nothing, an agent already in the crowd keeps its old place
    // there, and the caller decides what becomes of it.
    bool PlaceNear(NavMeshAgent& agent, const glm::vec3& feet, const glm::vec3& extents) {
        glm::vec3 nearest;
        const dtPolyRef ref = Finite(feet) ? mesh->Nearest(feet, extents, nearest) : 0;
        return ref != 0 && Place(agent, ref, nearest);
    }

    // Takes the target and the rest of the path away but leaves following_ and pathStatus_ to the
    // caller. The current velocity is kept, so the agent slows down at its own acceleration;
    // Finish is the one that stops it dead.
    void StopMoving(NavMeshAgent& agent) {
        dtCrowdAgent& ag = CrowdAgent(agent);
        crowd->resetMoveTarget(agent.crowdIndex_);
        ag.desiredSpeed = 0.0f;
        // The corridor shrinks to the polygon underfoot, so nothing of the old path is left to
        // walk.
        ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
        agent.holding_ = false;
        agent.arrived_ = false;
        agent.crowdPlanning_ = false;
        agent.speedScale_ = 1.0f;
        agent.finalApproach_ = false;
        agent.remainingTick_ = -1;
        UpdateParams(agent);
    }

    // The path is done: the agent stands at its end and is no longer steered (a push moves it,
    // it does not walk back).
    void Finish(NavMeshAgent& agent, dtCrowdAgent& ag, float remaining) {
        // Moves the agent over the last few centimetres, kept on the mesh by the corridor. This
        // has to happen before StopMoving, since resetting the move target also clears targetPos.
        if (remaining > 0.0f) {
            ag.corridor.movePosition(ag.targetPos, mesh->query.get(), &mesh->filter);
            dtVcopy(ag.npos, ag.corridor.getPos());
        }
        StopMoving(agent);
        dtVset(ag.vel, 0.0f, 0.0f, 0.0f);
        dtVset(ag.nvel, 0.0f, 0.0f, 0.0f);
        // Set after StopMoving, which clears it. following_ stays true, and together with end_ it
        // lets SetDestination recognise a repeated order to the place where the agent already
        // stands.
        agent.arrived_ = true;
        agent.end_ = Vec(ag.npos);
        UpdateParams(agent);
    }

    // Searches at once instead of going through the crowd's path queue, so the status is known on
    // return. The agent has to be in the crowd. following_ is left to the callers, which clear it
    // when the result is PathInvalid.
    NavMeshPathStatus ComputePath(NavMeshAgent& agent) {
        ++agent.pathComputations_;
        agent.holding_ = false;
        agent.arrived_ = false;
        agent.crowdPlanning_ = false;
        agent.speedScale_ = 1.0f;
        agent.finalApproach_ = false;
        agent.remainingTick_ = -1;
        agent.targetOffMesh_ = false;
        dtCrowdAgent& ag = CrowdAgent(agent);
        const dtPolyRef start = ag.corridor.getFirstPoly();
        glm::vec3 end;
        dtPolyRef endRef = mesh->Nearest(agent.destination_, TargetExtents(agent), end);
        if (endRef == 0) {
            // Far from every walkable surface: walk as close as the mesh allows.
            const glm::vec3 reach = glm::max(glm::abs(agent.destination_ - mesh->boundsMin),
                                             glm::abs(mesh->boundsMax - agent.destination_)) +
                                    glm::vec3(1.0f);
            // The reach covers the whole mesh as seen from the destination: on an axis with bounds
            // 0 to 50 and a destination at 80 it is max(80, 30) + 1 = 81. Such a path is reported
            // as partial even when it gets to the polygon found here.
            endRef = mesh->Nearest(agent.destination_, reach, end);
            agent.targetOffMesh_ = endRef != 0;
        }
        std::array<dtPolyRef, kMaxCorridorPolys> path{};
        int count = 0;
        dtStatus status = DT_FAILURE;
        if (start != 0 && endRef != 0) {
            status = mesh->query->findPath(start, endRef, ag.npos, &end.x, &mesh->filter,
                                           path.data(), &count, kMaxCorridorPolys);
        }
        // A failed search also ends the path the agent was on, so it does not walk on to the old
        // destination.
        if (dtStatusFailed(status) || count == 0) {
            StopMoving(agent);
            return NavMeshPathStatus::PathInvalid;
        }
        const dtPolyRef last = path[static_cast<size_t>(count - 1)];
        // When the goal cannot be reached, findPath stops at the polygon that came closest. The
        // end is moved onto that polygon, because a corridor's target has to lie in its last
        // polygon.
        if (last != endRef) {
            float closest[3];
            if (dtStatusSucceed(mesh->query->closestPointOnPoly(last, &end.x, closest, nullptr))) {
                end = Vec(closest);
            }
        }
        const bool partial =
            agent.targetOffMesh_ || dtStatusDetail(status, DT_PARTIAL_RESULT) || last != endRef;
        // From here the agent is given the state the crowd itself would set after planning. With
        // the target marked valid and no queued request, the next update walks the path without
        // planning it again.
        ag.corridor.setCorridor(&end.x, path.data(), count);
        ag.boundary.reset();
        ag.partial = partial;
        // The polygon that was reached, not the one that was wanted: the crowd compares it with
        // the end of the corridor and would plan again near the end of a partial path if they
        // differed.
        ag.targetRef = last;
        dtVcopy(ag.targetPos, &end.x);
        ag.targetPathqRef = DT_PATHQ_INVALID;
        ag.targetReplan = false;
        ag.targetReplanTime = 0.0f;
        ag.targetState = DT_CROWDAGENT_TARGET_VALID;
        UpdateParams(agent);
        return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    }

    // Distance to the path end along the corners ahead: exact when the end is among them,
    // otherwise a lower bound. The crowd's corners are from before this step's move; within
    // reach of stopping they are found again from where the agent is now.
    float NearRemaining(const NavMeshAgent& agent, dtCrowdAgent& ag, bool& exact) const {
        // An empty list counts as exact. Its length of 0 is within reach, so the corners are then
        // looked up again below before the agent is taken to be at its end.
        exact = ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
        const float estimate = PolylineLength(ag.npos, ag.cornerVerts, ag.ncorners);
        // At speed 3.5, steps of 1/30 s, a radius of 0.5 and no stopping distance this is 0.05 +
        // 0.117 + 0.25, about 0.42. Farther away the cheap estimate is enough; a holding agent is
        // measured anew at any distance, as its restart depends on the result.
        const float reach = std::max(agent.stoppingDistance_, kArriveTolerance) +
                            agent.speed_ * lastStep + ResumeMargin(agent);
        if (!exact || (estimate > reach && !agent.holding_)) {
            return estimate;
        }
        float corners[DT_CROWDAGENT_MAX_CORNERS * 3];
        unsigned char flags[DT_CROWDAGENT_MAX_CORNERS];
        dtPolyRef polys[DT_CROWDAGENT_MAX_CORNERS];
        const int count = ag.corridor.findCorners(corners, flags, polys, DT_CROWDAGENT_MAX_CORNERS,
                                                  mesh->query.get(), &mesh->filter);
        exact = count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END) != 0;
        return PolylineLength(ag.npos, corners, count);
    }

    // Measures the whole corridor instead of the few corners ahead, which costs more;
    // RemainingDistance calls it when this tick has no value yet. Infinity means that the query
    // failed or the path has too many corners to reach its end.
    float FullRemaining(const dtCrowdAgent& ag) const {
        std::array<float, kMaxStraightPath * 3> points{};
        std::array<unsigned char, kMaxStraightPath> flags{};
        std::array<dtPolyRef, kMaxStraightPath> refs{};
        int count = 0;
        if (dtStatusFailed(mesh->query->findStraightPath(
                ag.npos, ag.targetPos, ag.corridor.getPath(), ag.corridor.getPathCount(),
                points.data(), flags.data(), refs.data(), &count, kMaxStraightPath, 0))) {
            return kInfinity;
        }
        if (count > 0 && (flags[static_cast<size_t>(count - 1)] & DT_STRAIGHTPATH_END) == 0) {
            return kInfinity;
        }
        return PolylineLength(ag.npos, points.data(), count);
    }

    // Gap between stopping and setting off again, so that small pushes do not make an agent start
    // and stop in turn. A radius of 0.1 would give 0.05 and is raised to 0.1.
    float ResumeMargin(const NavMeshAgent& agent) const {
        return std::max(0.1f, agent.radius_ * 0.5f);
    }

    void BeforeStep(NavMeshAgent& agent) {
        if (agent.crowdIndex_ < 0) {
            // Tried again on each tick, since the transform may have come near the mesh in the
            // meantime.
            PlaceNear(agent, Feet(agent), PlacementExtents(agent));
            return;
        }
        const glm::vec3 feet = Feet(agent);
        // Something else moved the transform, and that move wins over the crowd: the agent is
        // placed where it is now, or leaves the crowd if no mesh is near. Its path is kept for the
        // next placement.
        if (DistanceSquared(feet, agent.placed_) > kMovedSquared) {
            if (!PlaceNear(agent, feet, PlacementExtents(agent))) {
                Leave(agent);
            }
            return;
        }
        // The crowd brakes over the last two radii; without auto-braking the agent keeps its
        // speed up to the end.
        bool finalApproach = false;
        float scale = 1.0f;
        const dtCrowdAgent& ag = CrowdAgent(agent);
        if (agent.following_ && !agent.holding_ && ag.targetState == DT_CROWDAGENT_TARGET_VALID &&
            ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0) {
            const float slowDown = agent.radius_ * 2.0f;
            // Measured flat, as the crowd does it, so that both agree on where the braking starts.
            const float distance = dtVdist2D(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]);
            finalApproach = distance < slowDown;
            if (finalApproach && !agent.autoBraking_) {
                const float floor = std::max(agent.speed_ * lastStep, 1e-3f);
                // The crowd scales the speed by distance / slowDown, and this is the inverse. With
                // a radius of 0.5 and 0.25 to go the crowd would walk at a quarter of the speed,
                // so the scale is 4. The floor, one step's travel, keeps the scale from growing
                // without limit as the distance nears zero.
                scale = std::max(1.0f, slowDown / std::max(distance, floor));
            }
        }
        if (scale != agent.speedScale_ || finalApproach != agent.finalApproach_) {
            agent.speedScale_ = scale;
            agent.finalApproach_ = finalApproach;
            UpdateParams(agent);
        }
    }

    // Decides after each tick whether the agent goes on, holds within its stopping distance or is
    // done. An exact distance is stored with the tick, so that RemainingDistance need not measure
    // the path again.
    void Arrive(NavMeshAgent& agent, dtCrowdAgent& ag) {
        bool exact = false;
        const float remaining = NearRemaining(agent, ag, exact);
        if (exact) {
            agent.remaining_ = remaining;
            agent.remainingTick_ = tick;
        }
        if (agent.holding_) {
            // With a stopping distance of 1.0 and a radius of 0.5 the agent holds from 1.0 inwards
            // and walks again beyond 1.25.
            if (!exact || remaining > agent.stoppingDistance_ + ResumeMargin(agent)) {
                // Pushed away from where it stood: walk back.
                agent.holding_ = false;
                UpdateParams(agent);
            }
            return;
        }
        if (!exact) {
            return;
        }
        // A stopping distance below the tolerance ends the path for good: at 0.02 the agent is
        // finished from 0.05 inwards. With a larger one, such as 1.0, this branch is not taken and
        // the agent holds instead.
        if (remaining <= kArriveTolerance && agent.stoppingDistance_ < kArriveTolerance) {
            Finish(agent, ag, remaining);
        } else if (remaining <= agent.stoppingDistance_) {
            // Stopped short of the end: the path stays, the agent brakes (or stops at once).
            agent.holding_ = true;
            agent.speedScale_ = 1.0f;
            agent.finalApproach_ = false;
            if (!agent.autoBraking_) {
                dtVset(ag.vel, 0.0f, 0.0f, 0.0f);
                dtVset(ag.nvel, 0.0f, 0.0f, 0.0f);
                dtVset(ag.dvel, 0.0f, 0.0f, 0.0f);
            }
            ag.desiredSpeed = 0.0f;
            UpdateParams(agent);
        }
    }

    void AfterStep(NavMeshAgent& agent, float deltaTime) {
        if (agent.crowdIndex_ < 0) {
            return;
        }
        dtCrowdAgent& ag = CrowdAgent(agent);
        // The crowd found no mesh near the agent any more. Outside the crowd it is tried again by
        // BeforeStep on the next tick.
        if (ag.state == DT_CROWDAGENT_STATE_INVALID) {
            Leave(agent);
            return;
        }
        if (agent.following_ && !agent.arrived_) {
            if (IsPlanning(ag.targetState)) {
                // The crowd can start planning by itself, for instance when a polygon of the path
                // is gone. The flag makes sure that the status of the new path is taken over once
                // it is ready.
                agent.crowdPlanning_ = true;
            } else if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
                if (agent.crowdPlanning_) {
                    agent.crowdPlanning_ = false;
                    agent.pathStatus_ = ag.partial || agent.targetOffMesh_
                                            ? NavMeshPathStatus::PathPartial
                                            : NavMeshPathStatus::PathComplete;
                }
                Arrive(agent, ag);
            } else {
                // The crowd lost the path (its end vanished from the mesh).
                agent.following_ = false;
                agent.crowdPlanning_ = false;
                agent.pathStatus_ = NavMeshPathStatus::PathInvalid;
            }
        }
        agent.velocity_ = Vec(ag.vel);
        const glm::vec3 feet = Vec(ag.npos);
        // Agents without a path come here too, because others may push them. One that has not
        // moved is not written, which leaves its transform untouched.
        if (feet != agent.placed_) {
            Write(agent, feet);
        }
        Turn(agent, deltaTime);
    }

    static void Turn(NavMeshAgent& agent, float deltaTime) {
        const glm::vec2 flat(agent.velocity_.x, agent.velocity_.z);
        // Below 0.1 units per second (0.01 squared) the direction of the velocity is mostly noise,
        // so the agent keeps its facing.
        if (agent.angularSpeed_ <= 0.0f || glm::dot(flat, flat) < 0.01f || deltaTime <= 0.0f) {
            return;
        }
        Transform& transform = agent.transform();
        const glm::quat current = transform.rotation();
        // flat.y holds the z velocity, so an angle of zero faces along +z, and a velocity of (1,
        // 0, 0) gives 90 degrees about the vertical axis.
        const glm::quat facing =
            glm::angleAxis(std::atan2(flat.x, flat.y), glm::vec3(0.0f, 1.0f, 0.0f));
        // A quaternion and its negative are the same rotation, hence abs. Rounding can lift the
        // dot product slightly above 1, where acos would return NaN.
        const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, facing)));
        const float angle = 2.0f * std::acos(cosHalf);
        if (angle <= 1e-5f) {
            return;
        }
        // angularSpeed_ is in degrees per second: 120 over 0.05 s turns 6 degrees, so with 90 to
        // go slerp gets 6 / 90, about 0.07. The cap at 1 keeps the turn from overshooting.
        const float step = glm::radians(agent.angularSpeed_) * deltaTime;
        transform.SetRotation(glm::slerp(current, facing, std::min(1.0f, step / angle)));
    }
};

NavigationSystem::NavigationSystem(Engine& engine)
    : engine_(&engine), impl_(std::make_unique<Impl>()) {
    engine.AddSystem(FramePhase::AfterRoutines, *this);
}

// Leaves the engine first, so no tick comes in between. Agents still listed may outlive the
// system, so their pointer to it is cleared.
NavigationSystem::~NavigationSystem() {
    engine_->RemoveSystem(*this);
    impl_->DropCrowd();
    for (NavMeshAgent* agent : impl_->agents) {
        agent->listed_ = false;
        agent->system_ = nullptr;
    }
}

NavigationSystem& NavigationSystem::Of(Engine& engine) {
    return engine.Facility<NavigationSystem>();
}

NavigationSystem* NavigationSystem::Find(const Engine& engine) {
    return engine.FindFacility<NavigationSystem>();
}

bool NavigationSystem::hasNavMesh() const {
    return impl_->mesh != nullptr;
}

int NavigationSystem::agentCount() const {
    return static_cast<int>(impl_->agents.size());
}

int NavigationSystem::crowdAgentCount() const {
    return impl_->inCrowd;
}

bool NavigationSystem::SamplePosition(const glm::vec3& point, float maxDistance,
                                      NavMeshHit& hit) const {
    hit = NavMeshHit{};
    hit.position = point;
    // Written as a negation so that a maxDistance of NaN is refused as well.
    if (impl_->mesh == nullptr || !Finite(point) || !(maxDistance >= 0.0f)) {
        return false;
    }
    // Nothing lies beyond the mesh's bounds, and every tile a larger box covers costs a lookup:
    // an unlimited search must not span a billion of them.
    const NavMeshData& mesh = *impl_->mesh;
    const glm::vec3 bounded =
        glm::max(glm::abs(point - mesh.boundsMin), glm::abs(mesh.boundsMax - point)) +
        glm::vec3(1.0f);
    const glm::vec3 reach = glm::min(glm::vec3(maxDistance), bounded);
    glm::vec3 nearest;
    if (mesh.Nearest(point, reach, nearest) == 0) {
        return false;
    }
    // The search covers a box, whose corners lie farther out than maxDistance: with a limit of 1,
    // a point 0.9 away on both x and z is 1.27 away and is refused.
    const float distance = glm::distance(point, nearest);
    if (distance > maxDistance) {
        return false;
    }
    hit.position = nearest;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

NavMeshTriangulation NavigationSystem::Triangulation() const {
    NavMeshTriangulation result;
    if (impl_->mesh == nullptr) {
        return result;
    }
    const dtNavMesh& mesh = *impl_->mesh->mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // Tile slots that are not in use have no header.
        if (tile == nullptr || tile->header == nullptr) {
            continue;
        }
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // An off-mesh connection is a link between two points and has no surface.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
                continue;
            }
            // The detail triangles follow the surface; their first indices name the polygon's
            // own corners, the rest the detail vertices added for height.
            const dtPolyDetail& detail = tile->detailMeshes[p];
            for (unsigned int i = 0; i < detail.triCount; ++i) {
                // Each detail triangle takes four bytes: three corner indices and one of edge
                // flags.
                const unsigned char* corners = &tile->detailTris[(detail.triBase + i) * 4];
                for (int k = 0; k < 3; ++k) {
                    const unsigned int corner = corners[k];
                    // In a polygon with 4 corners, index 2 is its own third corner, while index 5
                    // is detail vertex 5 - 4 = 1 counted from vertBase.
                    const float* v = corner < poly.vertCount
                                         ? &tile->verts[poly.verts[corner] * 3]
                                         : &tile->detailVerts[(detail.vertBase + corner -
                                                               poly.vertCount) * 3];
                    // Vertices are not shared between triangles, so the indices simply count up
                    // and every three make a triangle.
                    result.indices.push_back(static_cast<int>(result.vertices.size()));
                    result.vertices.push_back(Vec(v));
                }
            }
        }
    }
    return result;
}

bool NavigationSystem::CalculatePath(const glm::vec3& from, const glm::vec3& to,
                                     NavMeshPath& path) const {
    path.corners.clear();
    // Set before the checks, so that each early return leaves an empty path marked invalid.
    path.status = NavMeshPathStatus::PathInvalid;
    NavMeshData* mesh = impl_->mesh;
    if (mesh == nullptr || !Finite(from) || !Finite(to)) {
        return false;
    }
    const float across =
        std::max(2.0f * mesh->settings.agentRadius, 2.0f * mesh->settings.cellSize);
    // Both points have to be near the mesh. There is no wider search for a distant target as there
    // is in ComputePath.
    const glm::vec3 extents(across, mesh->settings.agentHeight, across);
    glm::vec3 start;
    glm::vec3 end;
    const dtPolyRef startRef = mesh->Nearest(from, extents, start);
    const dtPolyRef endRef = mesh->Nearest(to, extents, end);
    if (startRef == 0 || endRef == 0) {
        return false;
    }
    std::vector<dtPolyRef> polys(kMaxQueryPolys);
    int count = 0;
    const dtStatus status = mesh->query->findPath(startRef, endRef, &start.x, &end.x, &mesh->filter,
                                                  polys.data(), &count, kMaxQueryPolys);
    if (dtStatusFailed(status) || count == 0) {
        return false;
    }
    const dtPolyRef last = polys[static_cast<size_t>(count - 1)];
    // As in ComputePath, a path that stops short ends at the point of its last polygon nearest to
    // the target.
    if (last != endRef) {
        float closest[3];
        if (dtStatusSucceed(mesh->query->closestPointOnPoly(last, &end.x, closest, nullptr))) {
            end = Vec(closest);
        }
    }
    std::vector<float> points(kMaxStraightPath * 3);
    int cornerCount = 0;
    if (dtStatusFailed(mesh->query->findStraightPath(&start.x, &end.x, polys.data(), count,
                                                     points.data(), nullptr, nullptr, &cornerCount,
                                                     kMaxStraightPath, 0))) {
        return false;
    }
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.push_back(Vec(&points[static_cast<size_t>(i) * 3]));
    }
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || last != endRef;
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

void NavigationSystem::Tick(const FrameTime& time) {
    Impl& impl = *impl_;
    // Counts without a mesh too, so that stored distances always go out of date.
    ++impl.tick;
    if (impl.mesh == nullptr) {
        return;
    }
    // The agent list does not change during the tick: nothing here calls into game code.
    for (NavMeshAgent* agent : impl.agents) {
        impl.BeforeStep(*agent);
    }
    const float deltaTime = time.deltaTime;
    // A frame without time skips the crowd, but agents are still placed before it and written back
    // after it.
    if (deltaTime > 0.0f && impl.inCrowd > 0) {
        // A frame of 0.12 s gives ceil(2.4) = 3 steps of 0.04 s.
        const int steps = std::max(1, static_cast<int>(std::ceil(deltaTime / kMaxStep)));
        const float step = deltaTime / static_cast<float>(steps);
        for (int i = 0; i < steps; ++i) {
            impl.crowd->update(step, nullptr);
        }
        impl.lastStep = step;
    }
    // Runs once per frame and not once per step, so turning gets the whole deltaTime.
    for (NavMeshAgent* agent : impl.agents) {
        impl.AfterStep(*agent, deltaTime);
    }
}

// The latest surface to lend its mesh wins. The crowd refers to the old mesh and goes first;
// agents keep their destinations through it, and placing them computes their paths on the new
// mesh.
void NavigationSystem::UseMesh(const NavMeshSurface& owner, NavMeshData& mesh) {
    Impl& impl = *impl_;
    impl.DropCrowd();
    impl.mesh = &mesh;
    impl.meshOwner = &owner;
    for (NavMeshAgent* agent : impl.agents) {
        impl.PlaceNear(*agent, Impl::Feet(*agent), impl.PlacementExtents(*agent));
    }
}

void NavigationSystem::DropMesh(const NavMeshSurface& owner) {
    Impl& impl = *impl_;
    // A surface whose mesh has since been replaced by another one's must not take that one away.
    if (impl.meshOwner != &owner) {
        return;
    }
    impl.DropCrowd();
    impl.mesh = nullptr;
    impl.meshOwner = nullptr;
}

void NavigationSystem::Enable(NavMeshAgent& agent) {
    Impl& impl = *impl_;
    if (agent.listed_) {
        return;
    }
    agent.listed_ = true;
    impl.agents.push_back(&agent);
    // Placed right away, so that SetDestination can work before the next tick.
    if (impl.mesh != nullptr) {
        impl.PlaceNear(agent, Impl::Feet(agent), impl.PlacementExtents(agent));
    }
}

void NavigationSystem::Disable(NavMeshAgent& agent) {
    Impl& impl = *impl_;
    if (!agent.listed_) {
        return;
    }
    // Leave comes first because it needs the crowd slot. It would keep the path for a later
    // placement; the fields cleared below make a disabled agent forget it.
    impl.Leave(agent);
    std::erase(impl.agents, &agent);
    agent.listed_ = false;
    agent.following_ = false;
    agent.arrived_ = false;
    agent.targetOffMesh_ = false;
    agent.pathStatus_ = NavMeshPathStatus::PathComplete;
}

bool NavigationSystem::SetDestination(NavMeshAgent& agent, const glm::vec3& target) {
    Impl& impl = *impl_;
    if (agent.crowdIndex_ < 0) {
        log::Warning(
            "\"SetDestination\" can only be called on an active agent that has been placed on a "
            "navigation mesh (object '{}')",
            agent.gameObject().name());
        return false;
    }
    if (!Finite(target)) {
        log::Warning("\"SetDestination\" was given a point that is not finite (object '{}')",
                     agent.gameObject().name());
        return false;
    }
    // Game code may give the same order in every frame, and that must not cost a path search each
    // time. An agent that has arrived and was then pushed farther than ResumeMargin from its end
    // gets a new path.
    if (agent.following_ && DistanceSquared(target, agent.destination_) < kSameDestinationSquared) {
        const bool standsThere =
            agent.arrived_ && glm::distance(agent.placed_, agent.end_) <= impl.ResumeMargin(agent);
        if (standsThere || HasPath(agent) || PathPending(agent)) {
            return true;
        }
    }
    agent.destination_ = target;
    agent.following_ = true;
    agent.pathStatus_ = impl.ComputePath(agent);
    if (agent.pathStatus_ == NavMeshPathStatus::PathInvalid) {
        agent.following_ = false;
        return false;
    }
    return true;
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
    agent.following_ = false;
    agent.arrived_ = false;
    agent.targetOffMesh_ = false;
    agent.pathStatus_ = NavMeshPathStatus::PathComplete;
    // Outside the crowd there is nothing to stop, and with following_ cleared a later placement
    // will not resume the path.
    if (agent.crowdIndex_ >= 0) {
        impl_->StopMoving(agent);
    }
}

bool NavigationSystem::Warp(NavMeshAgent& agent, const glm::vec3& target) {
    Impl& impl = *impl_;
    if (!agent.listed_ || impl.mesh == nullptr || !Finite(target)) {
        return false;
    }
    glm::vec3 nearest;
    // Searched before anything is changed, so a target without mesh nearby leaves the agent and
    // its path as they are.
    const dtPolyRef ref = impl.mesh->Nearest(target, impl.TargetExtents(agent), nearest);
    if (ref == 0) {
        return false;
    }
    // Cleared before Place, which would otherwise resume the old path from the new spot.
    agent.following_ = false;
    agent.arrived_ = false;
    agent.targetOffMesh_ = false;
    agent.pathStatus_ = NavMeshPathStatus::PathComplete;
    return impl.Place(agent, ref, nearest);
}

void NavigationSystem::ApplyParameters(NavMeshAgent& agent) {
    if (agent.crowdIndex_ < 0) {
        // A new base offset or radius may bring it onto the mesh.
        if (agent.listed_ && impl_->mesh != nullptr) {
            impl_->PlaceNear(agent, Impl::Feet(agent), impl_->PlacementExtents(agent));
        }
        return;
    }
    impl_->UpdateParams(agent);
    // The feet stay where they are and the transform moves to the new base offset. Without this
    // BeforeStep would take the difference for a move from outside: an offset raised from 0.5 to
    // 1.0 shifts the computed feet by 0.5.
    Impl::Write(agent, agent.placed_);
}

// SetDestination finds its path at once, so this turns true when the crowd is planning again by
// itself.
bool NavigationSystem::PathPending(const NavMeshAgent& agent) const {
    return agent.following_ && !agent.arrived_ && agent.crowdIndex_ >= 0 &&
           IsPlanning(impl_->CrowdAgent(agent).targetState);
}

bool NavigationSystem::HasPath(const NavMeshAgent& agent) const {
    return agent.following_ && !agent.arrived_ && agent.crowdIndex_ >= 0 &&
           impl_->CrowdAgent(agent).targetState == DT_CROWDAGENT_TARGET_VALID;
}

// Gives 0 without a path or after arrival, and infinity while the agent is outside the crowd or
// its path is being planned again.
float NavigationSystem::RemainingDistance(const NavMeshAgent& agent) const {
    if (!agent.following_ || agent.arrived_) {
        return 0.0f;
    }
    if (agent.crowdIndex_ < 0) {
        return kInfinity;
    }
    const dtCrowdAgent& ag = impl_->CrowdAgent(agent);
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) {
        return kInfinity;
    }
    // A value from this tick is reused. A new path sets remainingTick_ to -1, which forces a new
    // measurement.
    if (agent.remainingTick_ != impl_->tick) {
        agent.remaining_ = impl_->FullRemaining(ag);
        agent.remainingTick_ = impl_->tick;
    }
    return agent.remaining_;
}

// Tries to answer from the few corners ahead, which cover just the start of a long path, before
// the whole corridor is measured.
bool NavigationSystem::RemainingDistanceExceeds(const NavMeshAgent& agent, float distance) const {
    if (agent.following_ && !agent.arrived_ && agent.crowdIndex_ >= 0 &&
        agent.remainingTick_ != impl_->tick) {
        const dtCrowdAgent& ag = impl_->CrowdAgent(agent);
        if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
            // The corners are from before this step's move: allow for a corner passed since.
            const float slack = 2.0f * agent.speed_ * impl_->lastStep + agent.radius_;
            if (PolylineLength(ag.npos, ag.cornerVerts, ag.ncorners) > distance + slack) {
                return true;
            }
        }
    }
    return RemainingDistance(agent) > distance;
}

}  // namespace platform
