#pragma once
// The navigation world of one engine: the mesh in use, the crowd that moves the agents and the
// list of enabled agents in the order they were enabled (the crowd is stepped in that order,
// so a fixed frame step gives the same positions on every run).
//
// Ownership: the engine owns its one system (an engine facility, made when the first navigation
// component wakes and destroyed after every scene is unloaded) and ticks it in
// FramePhase::AfterRoutines. A NavMeshSurface owns its built mesh and lends it to the system
// while it is enabled; agents are listed while enabled.

#include <glm/vec3.hpp>

#include <memory>

#include "platform/nav/NavMesh.h"
#include "platform/time/Engine.h"

namespace platform {

class NavMeshAgent;
class NavMeshSurface;
struct NavMeshData;

class NavigationSystem final : public FrameSystem, public EngineFacility {
public:
    explicit NavigationSystem(Engine& engine);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // The system of engine, made on first use.
    static NavigationSystem& Of(Engine& engine);
    // nullptr while no navigation component ever woke in engine.
    static NavigationSystem* Find(const Engine& engine);

    bool hasNavMesh() const;
    bool SamplePosition(const glm::vec3& point, float maxDistance, NavMeshHit& hit) const;
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) const;
    NavMeshTriangulation Triangulation() const;
    // Enabled agents, and those of them standing on the mesh.
    int agentCount() const;
    int crowdAgentCount() const;

    void Tick(const FrameTime& time) override;

private:
    friend class NavMeshAgent;
    friend class NavMeshSurface;
    struct Impl;

    // Surface side.
    void UseMesh(const NavMeshSurface& owner, NavMeshData& mesh);
    void DropMesh(const NavMeshSurface& owner);

    // Agent side.
    void Enable(NavMeshAgent& agent);
    void Disable(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, const glm::vec3& target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const glm::vec3& target);
    void ApplyParameters(NavMeshAgent& agent);
    bool PathPending(const NavMeshAgent& agent) const;
    bool HasPath(const NavMeshAgent& agent) const;
    float RemainingDistance(const NavMeshAgent& agent) const;
    bool RemainingDistanceExceeds(const NavMeshAgent& agent, float distance) const;

    Engine* engine_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
