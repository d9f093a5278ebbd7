/*
 * Takes a top-down picture of a running scene in two stages. Contents::Of copies what the picture
 * needs out of the engine; everything after that works on the copy. LayoutFor fits the copied
 * bounds into the requested size, Draw paints the map from the ground up and counts agents as it
 * goes, and DrawLegend prints those counts in a panel on the right. The counts therefore have to
 * be complete before the legend is drawn. World x runs to the right and world z up the picture;
 * height is ignored.
 */
#include "lab/MapSnapshot.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string_view>
#include <vector>

#include "agents/ClientAgent.h"
#include "agents/ProgressableObjective.h"
#include "agents/ResortStats.h"
#include "agents/arrivals/BoatAgent.h"
#include "agents/demons/DemonAgent.h"
#include "agents/props/NonSectionUsableObjective.h"
#include "data/SectionType.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/AtomicFile.h"
#include "platform/time/Engine.h"
#include "sections/SectionBase.h"

namespace Brimvale {

namespace {

using Modules::Tessel::NonSectionUsableObjective;
using Modules::Tessel::NonUsableObjectiveType;
using Modules::Tessel::ProgressableObjective;

// Indexed by the numeric value of ClientState, so the order here must follow the enumerators. A
// state added without a colour would come out black, the default Rgba.
constexpr std::array<Rgba, kClientStateCount> kClientColours = {
    Rgba::Hex(0x3498DB),  // walking
    Rgba::Hex(0xF1C40F),  // queueing
    Rgba::Hex(0x2ECC71),  // served
    Rgba::Hex(0x1ABC9C),  // riding
    Rgba::Hex(0xA569BD),  // leaving
    Rgba::Hex(0xECEFF1),  // idle
};
constexpr std::array<Rgba, kDemonStateCount> kDemonColours = {
    Rgba::Hex(0xE74C3C),  // following
    Rgba::Hex(0x8E3B32),  // hidden
    Rgba::Hex(0xFF9F43),  // leaving
    Rgba::Hex(0x5C4B4B),  // pooled (legend only: pooled demons are not in the resort)
};
constexpr Rgba kLegendPanel = Rgba::Hex(0x221C26);
constexpr Rgba kText = Rgba::Hex(0xF0F0F0);
constexpr Rgba kDimText = Rgba::Hex(0xA0A0A8);

// World units of margin around what is drawn.
constexpr float kMargin = 2.0f;
// Drawn sizes in world units, and the least pixels each keeps on a large map.
constexpr float kClientRadius = 0.35f;
// Larger than the client radius, so the diamond's points reach past a client's disc painted over
// the same place.
constexpr float kDemonRadius = 0.45f;
constexpr float kBoatHalfLength = 1.4f;
constexpr float kBoatHalfWidth = 0.7f;
constexpr float kSpotHalf = 0.4f;
constexpr float kLeastAgentPixels = 2.5f;
// Legend sizes are in pixels, not world units: the panel stays equally readable at any map scale.
constexpr int kLegendScale = 2;
constexpr int kLegendPadding = 12;
constexpr int kLegendSwatch = 14;

// Values copied from a section. Draw makes its outline from the box around position and points.
struct SectionMark {
    std::string label;
    bool bought = false;
    glm::vec3 position{0.0f};
    std::vector<glm::vec3> points;  // its spots and their lines
};

// line holds queue places by rank, the head of the queue first.
struct SpotMark {
    glm::vec3 position{0.0f};
    std::vector<glm::vec3> line;
    bool busy = false;
};

struct BoatMark {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
};

// One shape for both kinds of agent; State is ClientState or DemonState and picks the colour and
// the counter.
template <class State>
struct AgentMark {
    glm::vec3 position{0.0f};
    State state{};
    bool stuck = false;
};

// Has to match what DrawLegend prints, since the picture's height comes from it. With six client
// and four demon states the sum is 24 rows. A new legend entry needs its row added here, or the
// last lines may fall off a small map.
int LegendRows() {
    // Title, time, clients heading and states, demons heading and states, scene heading and
    // its eight marks, the scale line.
    return 2 + 1 + kClientStateCount + 1 + kDemonStateCount + 1 + 8 + 1;
}

// A row is 20 pixels of text plus 8 of spacing. The last term is the half row that each of the
// three headings adds above itself. For 24 rows: 24 + 24 * 28 + 42 = 738 pixels.
int LegendHeight() {
    const int row = MapImage::TextHeight(kLegendScale) + 8;
    return 2 * kLegendPadding + LegendRows() * row + 3 * row / 2;
}

}  // namespace

// Everything one picture shows, in world coordinates, with the bounds that frame it. The bounds
// start inverted, min at the largest float and max at the lowest, so the first included point sets
// both.
struct MapSnapshot::Contents {
    std::string sceneName;
    double time = 0.0;
    platform::NavMeshTriangulation mesh;
    std::vector<SectionMark> sections;
    std::vector<SpotMark> spots;
    std::vector<glm::vec3> exits;
    std::vector<BoatMark> boats;
    std::vector<AgentMark<ClientState>> clients;
    std::vector<AgentMark<DemonState>> demons;
    int pooledDemons = 0;
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};

    // Widens the bounds by a point's x and z. Points that are not finite are skipped, as a single
    // one would ruin the scale for the whole map.
    void Include(const glm::vec3& p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.z)) {
            return;
        }
        min = glm::min(min, glm::vec2(p.x, p.z));
        max = glm::max(max, glm::vec2(p.x, p.z));
    }
    // True until the first finite point arrives, because the bounds are still inverted.
    bool Empty() const { return min.x > max.x; }

    static Contents Of(platform::Engine& engine);
};

// Each group of objects is copied into marks and its points are passed to Include, so nothing
// gathered with a finite position falls outside the map. Whatever is added here later must be
// included too, or it may be clipped.
MapSnapshot::Contents MapSnapshot::Contents::Of(platform::Engine& engine) {
    Contents contents;
    if (const platform::Scene* active = engine.scenes().GetActiveScene()) {
        contents.sceneName = active->name();
    }
    contents.time = engine.time().time;

    contents.mesh = platform::NavMesh::CalculateTriangulation(engine);
    for (const glm::vec3& vertex : contents.mesh.vertices) {
        contents.Include(vertex);
    }

    for (const Components::SectionBase* section :
         engine.FindObjectsByType<Components::SectionBase>()) {
        SectionMark mark;
        mark.label = std::string(Data::SectionTypeName(section->Type()));
        mark.bought = section->IsBought();
        mark.position = section->transform().position();
        // Each spot adds itself and the first place of its queue, so the outline drawn later
        // encloses both.
        for (const ProgressableObjective* objective :
             section->gameObject().GetComponentsInChildren<ProgressableObjective>()) {
            mark.points.push_back(objective->transform().position());
            mark.points.push_back(objective->GetQueuePosition(0));
        }
        // The bounds are widened before the mark is moved into the list; its points are gone from
        // it afterwards.
        contents.Include(mark.position);
        for (const glm::vec3& point : mark.points) {
            contents.Include(point);
        }
        contents.sections.push_back(std::move(mark));
    }

    for (const ProgressableObjective* objective :
         engine.FindObjectsByType<ProgressableObjective>()) {
        SpotMark mark;
        mark.position = objective->transform().position();
        mark.busy = objective->IsBusy();
        // The line as far as it is taken, and at least its first places, to show its direction.
        const int places = std::max(objective->ClientsCount(), 3);
        // With no clients, ranks 0 to 2 are taken; with five, ranks 0 to 4.
        for (int rank = 0; rank < places; ++rank) {
            mark.line.push_back(objective->GetQueuePosition(rank));
        }
        contents.Include(mark.position);
        for (const glm::vec3& place : mark.line) {
            contents.Include(place);
        }
        contents.spots.push_back(std::move(mark));
    }

    for (const NonSectionUsableObjective* spot :
         engine.FindObjectsByType<NonSectionUsableObjective>()) {
        if (spot->Type() == NonUsableObjectiveType::ExitFromPark) {
            contents.exits.push_back(spot->transform().position());
            contents.Include(contents.exits.back());
        }
    }

    for (const BoatAgent* boat : engine.FindObjectsByType<BoatAgent>()) {
        BoatMark mark;
        mark.position = boat->transform().position();
        mark.forward = boat->transform().forward();
        contents.Include(mark.position);
        contents.boats.push_back(mark);
    }

    // The statistics may be absent from an engine; then no agent is marked as stuck.
    const ResortStats* stats = engine.FindFacility<ResortStats>();
    const auto isStuck = [stats](const platform::GameObject& object) {
        return stats != nullptr && stats->IsStuck(object.instanceId());
    };
    // The same client list feeds the state lookup and the loop below, and the one lookup then
    // answers for the demons as well.
    const std::vector<ClientAgent*> clients = AgentStates::ActiveClients(engine);
    const AgentStates states(engine, clients);
    for (const ClientAgent* client : clients) {
        AgentMark<ClientState> mark;
        mark.position = client->transform().position();
        mark.state = states.Of(*client);
        mark.stuck = isStuck(client->gameObject());
        contents.Include(mark.position);
        contents.clients.push_back(mark);
    }
    for (const DemonAgent* demon : engine.FindObjectsByType<DemonAgent>(true)) {
        const DemonState state = states.Of(*demon);
        // Pooled demons are counted for the legend but get no mark and do not widen the bounds, so
        // wherever they are kept cannot stretch the map.
        if (state == DemonState::Pooled) {
            ++contents.pooledDemons;
            continue;
        }
        AgentMark<DemonState> mark;
        mark.position = demon->transform().position();
        mark.state = state;
        mark.stuck = isStuck(demon->gameObject());
        contents.Include(mark.position);
        contents.demons.push_back(mark);
    }

    // An empty scene gets a 20 by 20 unit square around the origin. Inverted bounds would give a
    // negative extent and with it a useless scale.
    if (contents.Empty()) {
        contents.Include(glm::vec3(-10.0f, 0.0f, -10.0f));
        contents.Include(glm::vec3(10.0f, 0.0f, 10.0f));
    }
    return contents;
}

// The checked at() throws std::out_of_range for a value beyond the table instead of reading past
// it.
Rgba MapSnapshot::ClientColour(ClientState state) {
    return kClientColours.at(static_cast<size_t>(state));
}

Rgba MapSnapshot::DemonColour(DemonState state) {
    return kDemonColours.at(static_cast<size_t>(state));
}

// The temporary Contents lives until the delegated constructor returns, so the snapshot must not
// keep a reference to it.
MapSnapshot::MapSnapshot(platform::Engine& engine, int longSide)
    : MapSnapshot(Contents::Of(engine), longSide) {}

// Finds the scale at which the longer side, margins included, fills longSide, which is raised to
// at least 64. Bounds of x 0 to 36 and z 0 to 16 become 40 by 20 units; with longSide 800 that is
// 20 pixels a unit and a map of 800 by 400. The margins keep the extent at 4 units or more, so
// even a single point does not divide by zero.
MapSnapshot::Layout MapSnapshot::LayoutFor(const Contents& contents, int longSide) {
    const glm::vec2 extent = contents.max - contents.min + 2.0f * kMargin;
    const float longest = static_cast<float>(std::max(longSide, 64));
    Layout layout;
    // The world point at the top-left pixel: least x but greatest z, because z runs up the
    // picture. In the example above it is (-2, 18).
    layout.origin = {contents.min.x - kMargin, contents.max.y + kMargin};
    layout.scale = longest / std::max(extent.x, extent.y);
    // The longer side gets exactly the pixels asked for, whatever the rounding.
    const auto pixels = [&](float units) {
        // The lower limit keeps a very thin map visible: 4 units at 0.064 pixels a unit would
        // round to 0.
        return std::clamp(static_cast<int>(std::lround(units * layout.scale)), 1,
                          static_cast<int>(longest));
    };
    layout.mapWidth = pixels(extent.x);
    layout.mapHeight = pixels(extent.y);
    return layout;
}

// The legend stands beside the map, and the picture is as tall as the taller of the two. layout_
// has to be initialised before image_, which takes its size from it.
MapSnapshot::MapSnapshot(const Contents& contents, int longSide)
    : layout_(LayoutFor(contents, longSide)),
      image_(layout_.mapWidth + legendWidth, std::max(layout_.mapHeight, LegendHeight()),
             backgroundColour) {
    Draw(contents);
}

// World to pixel position, unrounded. With origin (-2, 18) and scale 20, the world point x 0, z 16
// lands at (40, 40).
glm::vec2 MapSnapshot::Project(const glm::vec3& world) const {
    return {(world.x - layout_.origin.x) * layout_.scale,
            (layout_.origin.y - world.z) * layout_.scale};
}

// Floor rather than a plain cast, which rounds towards zero: -0.5 has to become pixel -1, outside
// the picture, not pixel 0.
glm::ivec2 MapSnapshot::ToPixel(const glm::vec3& world) const {
    const glm::vec2 p = Project(world);
    return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
}

int MapSnapshot::ClientTotal() const {
    return std::accumulate(clients_.begin(), clients_.end(), 0);
}

// Includes the pooled demons, so it can exceed the number of diamonds on the map.
int MapSnapshot::DemonTotal() const {
    return std::accumulate(demons_.begin(), demons_.end(), 0);
}

// Later layers cover earlier ones: ground, sections, spots with their queues, exits, boats,
// demons, clients, stuck rings, legend. The agent counters are added to, not reset, so a second
// call would double them.
void MapSnapshot::Draw(const Contents& contents) {
    const auto& vertices = contents.mesh.vertices;
    const auto& indices = contents.mesh.indices;
    // Three indices make one triangle; the bound i + 2 leaves out an incomplete group at the end.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        image_.FillTriangle(Project(vertices[static_cast<size_t>(indices[i])]),
                            Project(vertices[static_cast<size_t>(indices[i + 1])]),
                            Project(vertices[static_cast<size_t>(indices[i + 2])]), walkableColour);
    }

    for (const SectionMark& section : contents.sections) {
        // The box is built from projected points because the flip of z swaps which end is low. A
        // section without spots still gets a box around its own position.
        glm::vec2 low = Project(section.position);
        glm::vec2 high = low;
        for (const glm::vec3& point : section.points) {
            low = glm::min(low, Project(point));
            high = glm::max(high, Project(point));
        }
        // One world unit of padding, but at least 4 pixels. At scale 20 a section without spots
        // becomes a 40 pixel square.
        const float pad = std::max(1.0f * layout_.scale, 4.0f);
        low -= pad;
        high += pad;
        const Rgba colour = section.bought ? sectionBoughtColour : sectionNotBoughtColour;
        image_.StrokeRect(static_cast<int>(low.x), static_cast<int>(low.y),
                          static_cast<int>(high.x - low.x), static_cast<int>(high.y - low.y),
                          colour);
        image_.DrawText(static_cast<int>(low.x) + 2,
                        static_cast<int>(low.y) - MapImage::TextHeight() - 1, section.label,
                        colour);
    }

    for (const SpotMark& spot : contents.spots) {
        // Joins each place to the one before it, so the first has a dot but no line leading to it.
        for (size_t i = 0; i < spot.line.size(); ++i) {
            const glm::vec2 place = Project(spot.line[i]);
            if (i > 0) {
                image_.DrawLine(Project(spot.line[i - 1]), place, queueColour);
            }
            image_.FillCircle(place, std::max(0.12f * layout_.scale, 1.5f), queueColour);
        }
        const glm::vec2 centre = Project(spot.position);
        const float half = std::max(kSpotHalf * layout_.scale, 3.0f);
        const int size = static_cast<int>(std::lround(2 * half));
        const int x = static_cast<int>(std::lround(centre.x - half));
        const int y = static_cast<int>(std::lround(centre.y - half));
        image_.StrokeRect(x, y, size, size, spotColour);
        if (spot.busy) {
            // Inset by 2 pixels, which leaves a one-pixel gap inside the outline. At the least
            // size of 6 pixels the filled part is still 2 by 2.
            image_.FillRect(x + 2, y + 2, size - 4, size - 4, spotColour);
        }
    }

    for (const glm::vec3& exitPoint : contents.exits) {
        const glm::vec2 centre = Project(exitPoint);
        const float radius = std::max(0.8f * layout_.scale, 5.0f);
        image_.StrokeCircle(centre, radius, 2.0f, exitColour);
        // 0.7 is just under 1/√2, so both ends of the diagonal stop at about 0.99 of the radius,
        // within the ring.
        image_.DrawLine(centre - glm::vec2(radius * 0.7f), centre + glm::vec2(radius * 0.7f),
                        exitColour);
    }

    for (const BoatMark& boat : contents.boats) {
        // z is negated because pixel rows grow downwards. A boat whose forward has almost no
        // horizontal part cannot be normalised and is drawn pointing up the picture.
        glm::vec2 forward(boat.forward.x, -boat.forward.z);
        forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec2(0.0f, -1.0f);
        const glm::vec2 side(-forward.y, forward.x);
        const glm::vec2 centre = Project(boat.position);
        const float length = std::max(kBoatHalfLength * layout_.scale, 5.0f);
        const float width = std::max(kBoatHalfWidth * layout_.scale, 3.0f);
        const glm::vec2 bow = centre + forward * length;
        const glm::vec2 sternLeft = centre - forward * length + side * width;
        const glm::vec2 sternRight = centre - forward * length - side * width;
        const glm::vec2 midLeft = centre + side * width;
        const glm::vec2 midRight = centre - side * width;
        // The hull is a triangle for the bow and a rectangle, cut into two triangles, for the rear
        // half. Their windings do not matter, as FillTriangle puts the corners in order.
        image_.FillTriangle(bow, midLeft, midRight, boatColour);
        image_.FillTriangle(midLeft, sternLeft, sternRight, boatColour);
        image_.FillTriangle(midLeft, sternRight, midRight, boatColour);
    }

    // Demons under clients: a demon standing beside its client stays visible as a rim.
    const float demonRadius = std::max(kDemonRadius * layout_.scale, kLeastAgentPixels + 1.0f);
    for (const auto& demon : contents.demons) {
        image_.FillDiamond(Project(demon.position), demonRadius, DemonColour(demon.state));
        ++demons_[static_cast<size_t>(demon.state)];
    }
    // Pooled demons have no mark, so the loop above left their counter alone; it is set here,
    // ahead of the legend that prints it.
    demons_[static_cast<size_t>(DemonState::Pooled)] = contents.pooledDemons;
    const float clientRadius = std::max(kClientRadius * layout_.scale, kLeastAgentPixels);
    for (const auto& client : contents.clients) {
        image_.FillCircle(Project(client.position), clientRadius, ClientColour(client.state));
        ++clients_[static_cast<size_t>(client.state)];
    }
    // A separate pass after all agents, so that no neighbour's disc hides a ring. The ring runs
    // from 2 to 4 pixels outside the client: at scale 20 the client's radius is 7 and its ring
    // spans 9 to 11.
    for (const auto& client : contents.clients) {
        if (client.stuck) {
            image_.StrokeCircle(Project(client.position), clientRadius + 4.0f, 2.0f, stuckColour);
        }
    }
    // Measured from the larger demon radius: 9 at scale 20, so its ring spans 11 to 13 and stays
    // visible around a stuck client's ring at the same place.
    for (const auto& demon : contents.demons) {
        if (demon.stuck) {
            image_.StrokeCircle(Project(demon.position), demonRadius + 4.0f, 2.0f, stuckColour);
        }
    }
    boats_ = static_cast<int>(contents.boats.size());

    DrawLegend(contents, layout_.mapWidth);
}

// Writes from top to bottom with y as the cursor; each line moves it on by one row. left is the
// map's width, the first column of the panel.
void MapSnapshot::DrawLegend(const Contents& contents, int left) {
    // Painted over the full height after the map, so shapes and labels that spill past the map's
    // right edge disappear beneath it.
    image_.FillRect(left, 0, legendWidth, image_.Height(), kLegendPanel);
    const int row = MapImage::TextHeight(kLegendScale) + 8;
    const int x = left + kLegendPadding;
    int y = kLegendPadding;
    const auto heading = [&](const std::string& text) {
        // The half row of space before a heading is the one LegendHeight adds for each of the
        // three.
        y += row / 2;
        image_.DrawText(x, y, text, kText, kLegendScale);
        y += row;
    };
    const auto entry = [&](Rgba colour, bool round, const std::string& text) {
        const glm::vec2 centre(static_cast<float>(x + kLegendSwatch / 2),
                               static_cast<float>(y + kLegendSwatch / 2));
        if (round) {
            image_.FillCircle(centre, kLegendSwatch / 2.0f, colour);
        } else {
            image_.FillRect(x, y, kLegendSwatch, kLegendSwatch, colour);
        }
        image_.DrawText(x + kLegendSwatch + 8, y, text, kText, kLegendScale);
        y += row;
    };

    image_.DrawText(x, y, contents.sceneName.empty() ? "map" : contents.sceneName, kText,
                    kLegendScale);
    y += row;
    image_.DrawText(x, y, fmt::format("t = {:.1f} s", contents.time), kDimText, kLegendScale);
    y += row;

    heading(fmt::format("clients {}", ClientTotal()));
    // The casts rely on the states being numbered from 0 without gaps; the same numbers index the
    // counters and colours.
    for (int state = 0; state < kClientStateCount; ++state) {
        const auto typed = static_cast<ClientState>(state);
        entry(ClientColour(typed), true,
              fmt::format("{} {}", ClientStateName(typed), ClientCount(typed)));
    }
    heading(fmt::format("demons {}", DemonTotal()));
    for (int state = 0; state < kDemonStateCount; ++state) {
        const auto typed = static_cast<DemonState>(state);
        entry(DemonColour(typed), false,
              fmt::format("{} {}", DemonStateName(typed), DemonCount(typed)));
    }
    heading("map");
    entry(walkableColour, false, "walkable");
    entry(sectionBoughtColour, false, "section");
    entry(sectionNotBoughtColour, false, "not bought");
    entry(spotColour, false, "spot");
    entry(queueColour, true, "queue");
    entry(boatColour, false, fmt::format("boat {}", BoatCount()));
    entry(exitColour, true, "exit");
    entry(stuckColour, true, "stuck");
    image_.DrawText(x, y, fmt::format("{:.1f} px per unit", layout_.scale), kDimText, kLegendScale);
}

// error may be null. An empty encoding counts as a failure and returns before the path is touched;
// otherwise the file writer's own result and message are passed on.
bool MapSnapshot::WritePng(const std::filesystem::path& path, std::string* error) const {
    const std::string bytes = image_.EncodePng();
    if (bytes.empty()) {
        if (error != nullptr) {
            *error = "the picture could not be encoded";
        }
        return false;
    }
    return platform::AtomicFile::WriteAtomically(path, bytes, error);
}

}  // namespace Brimvale
