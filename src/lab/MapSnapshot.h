#pragma once
// A top-down picture of the running level for developers and tests: the navigation mesh, the
// sections with their spots and queues, the exits, the boats, and every client and demon
// coloured by what it is doing, with a legend beside the map that counts each state.
//
// The map covers the navigation mesh and everything drawn on it, a margin around; world +x
// runs right and +z up. Its longer side has `longSide` pixels; the legend panel sits to the
// right, so it never hides the resort.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <filesystem>
#include <string>

#include "agents/AgentStates.h"
#include "lab/MapImage.h"

namespace platform {
class Engine;
}

namespace Brimvale {

class MapSnapshot {
public:
    static constexpr int defaultLongSide = 1024;
    static constexpr int legendWidth = 240;

    static constexpr Rgba backgroundColour = Rgba::Hex(0x17131A);
    static constexpr Rgba walkableColour = Rgba::Hex(0x3E4852);
    static constexpr Rgba sectionBoughtColour = Rgba::Hex(0xD4A017);
    static constexpr Rgba sectionNotBoughtColour = Rgba::Hex(0x767676);
    static constexpr Rgba spotColour = Rgba::Hex(0xF5F5F5);
    static constexpr Rgba queueColour = Rgba::Hex(0x8A949E);
    static constexpr Rgba boatColour = Rgba::Hex(0x9C6B3C);
    static constexpr Rgba exitColour = Rgba::Hex(0xE84393);
    static constexpr Rgba stuckColour = Rgba::Hex(0xFF2020);

    static Rgba ClientColour(ClientState state);
    static Rgba DemonColour(DemonState state);

    // Draws the level as it is now.
    explicit MapSnapshot(platform::Engine& engine, int longSide = defaultLongSide);

    const MapImage& Image() const { return image_; }
    // The pixel a world point falls on.
    glm::ivec2 ToPixel(const glm::vec3& world) const;
    int ClientCount(ClientState state) const { return clients_[static_cast<size_t>(state)]; }
    int DemonCount(DemonState state) const { return demons_[static_cast<size_t>(state)]; }
    int ClientTotal() const;
    int DemonTotal() const;
    int BoatCount() const { return boats_; }

    // Writes the PNG to path as given; false with the reason in *error when it cannot.
    bool WritePng(const std::filesystem::path& path, std::string* error) const;

private:
    struct Contents;
    // Where the map lies: world x and z of its top-left corner, pixels per world unit, size.
    struct Layout {
        glm::vec2 origin{0.0f};
        float scale = 1.0f;
        int mapWidth = 1;
        int mapHeight = 1;
    };
    static Layout LayoutFor(const Contents& contents, int longSide);
    MapSnapshot(const Contents& contents, int longSide);
    void Draw(const Contents& contents);
    void DrawLegend(const Contents& contents, int left);

    glm::vec2 Project(const glm::vec3& world) const;

    Layout layout_;
    MapImage image_;
    std::array<int, kClientStateCount> clients_{};
    std::array<int, kDemonStateCount> demons_{};
    int boats_ = 0;
};

}  // namespace Brimvale
