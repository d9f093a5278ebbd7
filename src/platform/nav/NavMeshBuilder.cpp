// The Recast build of one single-tile mesh: rasterise, filter, erode by the agent radius,
// partition into regions, trace contours, make polygons and their height detail, then hand the
// result to Detour.

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshGeometry.h"

namespace platform {
namespace {

// Detour's tile format holds at most six corners per polygon, so a larger value would make
// dtCreateNavMeshData refuse the mesh.
constexpr int kMaxVertsPerPoly = 6;
constexpr int kMinRegionCells = 64;
constexpr int kMergeRegionCells = 400;
// In world units, unlike the region sizes; it is divided by the cell size when the configuration
// is filled.
constexpr float kMaxEdgeLength = 12.0f;
// In cells: how far a simplified contour may stray from the traced border.
constexpr float kMaxSimplificationError = 1.3f;
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailMaxErrorCells = 1.0f;
// Size of the node pool for path searches. A search that uses it up ends with a partial path
// instead of reaching its goal.
constexpr int kQueryNodes = 4096;
constexpr unsigned short kWalkFlag = 1;

// Passes Recast's own messages to the game log with the caller's prefix. It keeps only a reference
// to that prefix, so the string must outlive the context; here both live within one build call.
class BuildContext final : public rcContext {
public:
    explicit BuildContext(const std::string& context) : rcContext(true), context_(context) {
        enableTimer(false);
    }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        // The length is clamped before the cast, since a negative int would turn into a huge
        // size_t. Progress messages match neither branch below and are dropped.
        const std::string_view text(message, static_cast<size_t>(std::max(length, 0)));
        if (category == RC_LOG_ERROR) {
            log::Error("{}: navigation build: {}", context_, text);
        } else if (category == RC_LOG_WARNING) {
            log::Warning("{}: navigation build: {}", context_, text);
        }
    }

private:
    const std::string& context_;
};

// Recast objects must go back through the free function that matches their allocator. These
// deleters let unique_ptr do so on each early return of the build.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// The isfinite test matters for infinity, which would pass the comparison alone.
bool Positive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

}  // namespace

float NavMeshData::VerticalTolerance() const {
    // Grows with coarse cells, whose height steps put the mesh further from the real surface, but
    // never falls below 0.25: a cell height of 0.1 gives 0.25, and 0.2 gives 0.5.
    return std::max(0.25f, 2.5f * settings.cellHeight);
}

dtPolyRef NavMeshData::Nearest(const glm::vec3& point, const glm::vec3& halfExtents,
                               glm::vec3& nearest) const {
    dtPolyRef ref = 0;
    float found[3] = {point.x, point.y, point.z};
    const float centre[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    // Detour reports success even when the box holds no polygon and then leaves ref at 0, so both
    // are tested. On either outcome the caller's nearest stays untouched.
    if (dtStatusFailed(query->findNearestPoly(centre, extents, &filter, &ref, found)) || ref == 0) {
        return 0;
    }
    nearest = glm::vec3(found[0], found[1], found[2]);
    return ref;
}

std::unique_ptr<NavMeshData> BuildNavMeshData(const NavMeshGeometry& geometry,
                                              const NavMeshBuildSettings& settings,
                                              const std::string& context) {
    // The negated comparisons also reject NaN, which would slip through a plain "< 0" test. A
    // slope of 90 degrees or more is refused.
    if (!Positive(settings.cellSize) || !Positive(settings.cellHeight) ||
        !Positive(settings.agentHeight) || !(settings.agentRadius >= 0.0f) ||
        !(settings.maxClimb >= 0.0f) || !(settings.maxSlope >= 0.0f && settings.maxSlope < 90.0f)) {
        log::Error("{}: navigation build: the surface settings are out of range", context);
        return nullptr;
    }
    if (geometry.empty()) {
        log::Warning("{}: navigation build: no geometry is marked for the navigation mesh",
                     context);
        return nullptr;
    }
    BuildContext ctx(context);
    const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    const int triangleCount = static_cast<int>(geometry.triangleCount());

    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.maxSlope;
    // Recast wants whole cells. Height and radius round up and climb rounds down, so rounding
    // never lets the agent through a tighter gap or up a higher step. With radius 0.5 and cells of
    // 0.15, 3.33 becomes 4 cells; with climb 0.45 and cell height 0.1, 4.5 becomes 4.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(kMaxEdgeLength / config.cs);
    config.maxSimplificationError = kMaxSimplificationError;
    config.minRegionArea = kMinRegionCells;
    config.mergeRegionArea = kMergeRegionCells;
    config.maxVertsPerPoly = kMaxVertsPerPoly;
    config.detailSampleDist = kDetailSampleCells * config.cs;
    config.detailSampleMaxError = kDetailMaxErrorCells * config.ch;
    rcCalcBounds(geometry.vertices.data(), vertexCount, config.bmin, config.bmax);
    // Room above the highest surface for the agent to stand on it.
    config.bmax[1] += settings.agentHeight;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    // Limits memory and build time before the height field is allocated. The product is taken in
    // double because two large ints could overflow; 8000 x 8000 cells is exactly the limit and
    // still passes.
    if (config.width <= 0 || config.height <= 0 ||
        static_cast<double>(config.width) * config.height > 64.0e6) {
        log::Error("{}: navigation build: a grid of {} x {} cells is out of range; raise cellSize",
                   context, config.width, config.height);
        return nullptr;
    }

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        log::Error("{}: navigation build: the height field could not be created", context);
        return nullptr;
    }
    // Triangles start out unwalkable and are still rasterised that way, so walls and blocked
    // surfaces take up space in the height field.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    // Cosine of the steepest slope, compared with the upward part of the unit normal: 45 degrees
    // gives about 0.707.
    const float minUp = std::cos(settings.maxSlope / 180.0f * 3.14159265f);
    for (int t = 0; t < triangleCount; ++t) {
        if (geometry.walkable[static_cast<size_t>(t)] == 0) {
            continue;
        }
        const float* v0 = &geometry.vertices[static_cast<size_t>(geometry.triangles[t * 3]) * 3];
        const float* v1 =
            &geometry.vertices[static_cast<size_t>(geometry.triangles[t * 3 + 1]) * 3];
        const float* v2 =
            &geometry.vertices[static_cast<size_t>(geometry.triangles[t * 3 + 2]) * 3];
        float e0[3];
        float e1[3];
        float normal[3];
        rcVsub(e0, v1, v0);
        rcVsub(e1, v2, v0);
        rcVcross(normal, e0, e1);
        const float length = std::sqrt(rcVdot(normal, normal));
        // The length test keeps degenerate triangles from dividing by zero. The normal follows the
        // winding, so a downward face has a negative y and stays unwalkable, which is why
        // AddTriangle must orient each triangle.
        if (length > 0.0f && normal[1] / length > minUp) {
            areas[static_cast<size_t>(t)] = RC_WALKABLE_AREA;
        }
    }
    if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), vertexCount,
                              geometry.triangles.data(), areas.data(), triangleCount, *solid,
                              config.walkableClimb)) {
        log::Error("{}: navigation build: the geometry could not be rasterised", context);
        return nullptr;
    }
    // The order matters: this filter can turn low obstacles, such as kerbs within the climb
    // height, walkable again, and the next two must then be able to reject those spans at ledges
    // or under low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, config.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, config.walkableHeight, config.walkableClimb,
                                               *solid, *compact)) {
        log::Error("{}: navigation build: the compact height field could not be built", context);
        return nullptr;
    }
    // The compact field holds its own copy of the spans, so the large source field is released
    // before the remaining steps allocate more.
    solid.reset();
    // Eroding first moves the borders inwards by the agent radius, so paths can treat the agent as
    // a point. Regions are grown from the distance field, which must therefore exist before them;
    // the || chain keeps that order and stops at the first failure. The border size is 0 because
    // there is a single tile.
    if (!rcErodeWalkableArea(&ctx, config.walkableRadius, *compact) ||
        !rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        log::Error("{}: navigation build: the walkable regions could not be built", context);
        return nullptr;
    }
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, config.maxSimplificationError,
                                      config.maxEdgeLen, *contours)) {
        log::Error("{}: navigation build: the contours could not be traced", context);
        return nullptr;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, config.maxVertsPerPoly, *polys)) {
        log::Error("{}: navigation build: the polygons could not be built", context);
        return nullptr;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    // Needs the compact field as well as the polygons, since it samples real heights from it. At a
    // cell size of 0.15 and cell height of 0.1, samples lie 0.9 apart and may deviate by 0.1.
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail)) {
        log::Error("{}: navigation build: the height detail could not be built", context);
        return nullptr;
    }
    // Every step can succeed and still leave nothing, for example when erosion eats all of a
    // narrow floor. That is a warning, not an error.
    if (polys->npolys == 0) {
        log::Warning(
            "{}: navigation build: no surface is walkable for agents of radius {} and "
            "height {}",
            context, settings.agentRadius, settings.agentHeight);
        return nullptr;
    }
    // Polygons store vertex indices as unsigned short, with 0xffff reserved as "no vertex".
    if (polys->nverts >= std::numeric_limits<unsigned short>::max()) {
        log::Error("{}: navigation build: {} vertices are too many for one tile; raise cellSize",
                   context, polys->nverts);
        return nullptr;
    }
    // The query filter accepts a polygon only if it shares a flag with the include mask, so one
    // left at 0 would never be found or crossed.
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }

    // The arrays are only borrowed: dtCreateNavMeshData copies them into tileData, so polys and
    // detail need to live just until it returns.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts in config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* tileData = nullptr;
    int tileSize = 0;
    if (!dtCreateNavMeshData(&params, &tileData, &tileSize)) {
        log::Error("{}: navigation build: the mesh data could not be created", context);
        return nullptr;
    }
    auto data = std::make_unique<NavMeshData>();
    data->mesh.reset(dtAllocNavMesh());
    // DT_TILE_FREE_DATA makes the mesh the owner of tileData once init succeeds, and it frees the
    // block with itself. After a failure ownership has not passed on, so the block is freed here.
    if (!data->mesh || dtStatusFailed(data->mesh->init(tileData, tileSize, DT_TILE_FREE_DATA))) {
        dtFree(tileData);
        log::Error("{}: navigation build: the mesh could not be initialised", context);
        return nullptr;
    }
    data->query.reset(dtAllocNavMeshQuery());
    // The query keeps a plain pointer to the mesh. NavMeshData declares mesh before query, so the
    // query is destroyed first.
    if (!data->query || dtStatusFailed(data->query->init(data->mesh.get(), kQueryNodes))) {
        log::Error("{}: navigation build: the mesh query could not be initialised", context);
        return nullptr;
    }
    // Accepts a polygon with any flag set and excludes none.
    data->filter.setIncludeFlags(0xffff);
    data->filter.setExcludeFlags(0);
    // Bounds of the build grid rather than a tight fit: the top includes the headroom added for
    // the agent.
    data->boundsMin = glm::vec3(polys->bmin[0], polys->bmin[1], polys->bmin[2]);
    data->boundsMax = glm::vec3(polys->bmax[0], polys->bmax[1], polys->bmax[2]);
    data->settings = settings;
    data->polygonCount = polys->npolys;
    return data;
}

}  // namespace platform
