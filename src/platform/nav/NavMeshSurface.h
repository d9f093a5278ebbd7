#pragma once
// Builds the navigation mesh of its scene from every active NavMeshSource there, when the level
// starts (buildOnStart) or when asked, and lends it to the engine's navigation while enabled.
// The agent settings shape the mesh: it keeps agentRadius away from walls and edges, leaves out
// places lower than agentHeight and slopes steeper than maxSlope degrees, and joins steps up to
// maxClimb. cellSize and cellHeight are the resolution of the build.

#include <memory>

#include "platform/scene/Component.h"

namespace platform {

class NavigationSystem;
struct NavMeshData;

class NavMeshSurface : public Component {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    float agentRadius() const { return agentRadius_; }
    void SetAgentRadius(float value) { agentRadius_ = value; }
    float agentHeight() const { return agentHeight_; }
    void SetAgentHeight(float value) { agentHeight_ = value; }
    float maxClimb() const { return maxClimb_; }
    void SetMaxClimb(float value) { maxClimb_ = value; }
    float maxSlope() const { return maxSlope_; }
    void SetMaxSlope(float value) { maxSlope_ = value; }
    float cellSize() const { return cellSize_; }
    void SetCellSize(float value) { cellSize_ = value; }
    float cellHeight() const { return cellHeight_; }
    void SetCellHeight(float value) { cellHeight_ = value; }
    bool buildOnStart() const { return buildOnStart_; }
    void SetBuildOnStart(bool value) { buildOnStart_ = value; }

    // Rebuilds from the sources as they are now. On failure (logged) the previous mesh stays.
    // Agents are placed again and go on to their destinations over the new mesh.
    bool BuildNavMesh();
    bool hasNavMesh() const { return data_ != nullptr; }
    int polygonCount() const;

    void Configure(FieldReader& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Detach();

    float agentRadius_ = 0.5f;
    float agentHeight_ = 2.0f;
    float maxClimb_ = 0.4f;
    float maxSlope_ = 45.0f;
    float cellSize_ = 0.15f;
    float cellHeight_ = 0.1f;
    bool buildOnStart_ = true;

    NavigationSystem* system_ = nullptr;
    std::unique_ptr<NavMeshData> data_;
};

}  // namespace platform
