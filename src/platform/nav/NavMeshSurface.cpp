/*
 * Turns the geometry of the scene's enabled sources into navigation data and lends that data to
 * the engine's navigation. The component owns the data while the system keeps just a pointer to
 * it, so the system is switched to the new mesh or made to drop the old one before the old data is
 * freed. Awake has to come first, as it finds the system; a mesh built while the component is
 * inactive waits in data_ until OnEnable hands it over.
 */
#include "platform/nav/NavMeshSurface.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

// Defined here because unique_ptr needs the complete NavMeshData, which the header only declares.
NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface() {
    Detach();
}

int NavMeshSurface::polygonCount() const {
    return data_ ? data_->polygonCount : 0;
}

bool NavMeshSurface::BuildNavMesh() {
    std::vector<NavMeshSource*> sources;
    gameObject().scene().CollectComponents<NavMeshSource>(false, sources);
    NavMeshGeometry geometry;
    for (const NavMeshSource* source : sources) {
        if (source->enabled()) {
            source->Collect(geometry);
        }
    }
    NavMeshBuildSettings settings;
    settings.agentRadius = agentRadius_;
    settings.agentHeight = agentHeight_;
    settings.maxClimb = maxClimb_;
    settings.maxSlope = maxSlope_;
    settings.cellSize = cellSize_;
    settings.cellHeight = cellHeight_;
    const std::string context =
        "scene '" + gameObject().scene().name() + "': object '" + gameObject().name() + "'";
    std::unique_ptr<NavMeshData> built = BuildNavMeshData(geometry, settings, context);
    if (!built) {
        return false;
    }
    // The crowd lets go of the old mesh before it is freed.
    if (system_ != nullptr && isActiveAndEnabled()) {
        system_->UseMesh(*this, *built);
    }
    data_ = std::move(built);
    return true;
}

void NavMeshSurface::Configure(FieldReader& fields) {
    struct Number {
        const char* name;
        float* value;
        bool positive;
    };
    const Number numbers[] = {
        {"agentRadius", &agentRadius_, false}, {"agentHeight", &agentHeight_, true},
        {"maxClimb", &maxClimb_, false},       {"maxSlope", &maxSlope_, false},
        {"cellSize", &cellSize_, true},        {"cellHeight", &cellHeight_, true},
    };
    for (const Number& number : numbers) {
        fields.Field(number.name, *number.value);
        const float value = *number.value;
        // NaN passes both comparisons, so isfinite has to catch it. Zero is accepted for
        // agentRadius but not for cellSize.
        if (!std::isfinite(value) || value < 0.0f || (number.positive && value <= 0.0f)) {
            fields.Fail(number.name, number.positive ? "must be a finite number above 0"
                                                     : "must be a finite number not below 0");
        }
    }
    if (maxSlope_ >= 90.0f) {
        fields.Fail("maxSlope", "must be below 90 degrees");
    }
    fields.Field("buildOnStart", buildOnStart_);
}

void NavMeshSurface::Awake() {
    system_ = &NavigationSystem::Of(engine());
}

// Lends a mesh built earlier again without a rebuild; with no data yet there is nothing to lend.
void NavMeshSurface::OnEnable() {
    if (system_ != nullptr && data_) {
        system_->UseMesh(*this, *data_);
    }
}

void NavMeshSurface::Start() {
    if (buildOnStart_) {
        BuildNavMesh();
    }
}

void NavMeshSurface::OnDisable() {
    if (system_ != nullptr) {
        system_->DropMesh(*this);
    }
}

void NavMeshSurface::OnDestroy() {
    Detach();
}

// Reached from OnDestroy and again from the destructor; the cleared pointer makes the second call
// do nothing.
void NavMeshSurface::Detach() {
    if (system_ == nullptr) {
        return;
    }
    system_->DropMesh(*this);
    system_ = nullptr;
}

}  // namespace platform
