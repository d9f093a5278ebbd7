/*
 * Paints the RGBA lava tile texel by texel: cracks in red from the distance to cell borders, cloud
 * in green from smoothed lattice noise. Both get their random values from one integer hash of
 * wrapped lattice coordinates, which makes opposite edges meet and the pattern repeat from run to
 * run. The cloud noise also bends the cell borders.
 */
#include "platform/render/LavaTexture.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kCells = 6;      // crust cells across the tile
constexpr int kNoiseGrid = 8;  // lattice of the cloudy noise

float Hash(int x, int y, int salt) {
    // Unsigned arithmetic wraps on overflow, so negative or large inputs are well defined. The low
    // 16 bits of the mix give a value from 0 to 1, both included.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

int Wrap(int value, int period) {
    // C++ remainders keep the sign: -1 % 6 is -1, and adding 6 brings it to 5.
    return ((value % period) + period) % period;
}

// Distance to the nearest cell border (second nearest point minus nearest), tiling.
float CellBorder(glm::vec2 p) {
    const glm::vec2 cell = p * static_cast<float>(kCells);
    const glm::ivec2 base(static_cast<int>(std::floor(cell.x)),
                          static_cast<int>(std::floor(cell.y)));
    float nearest = 1e9f;
    float second = 1e9f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = base.x + dx;
            const int cy = base.y + dy;
            const int wx = Wrap(cx, kCells);
            const int wy = Wrap(cy, kCells);
            // The hash takes the wrapped cell but the position takes the unwrapped one, so a
            // neighbour across the tile's edge has the right point at the right distance. Points
            // stay within 0.15 to 0.85 of their cell.
            const glm::vec2 point(static_cast<float>(cx) + 0.15f + 0.7f * Hash(wx, wy, 1),
                                  static_cast<float>(cy) + 0.15f + 0.7f * Hash(wx, wy, 2));
            const float d = glm::distance(cell, point);
            if (d < nearest) {
                second = nearest;
                nearest = d;
            } else if (d < second) {
                second = d;
            }
        }
    }
    return second - nearest;
}

float Cloud(glm::vec2 p, int grid, int salt) {
    const glm::vec2 at = p * static_cast<float>(grid);
    const int x = static_cast<int>(std::floor(at.x));
    const int y = static_cast<int>(std::floor(at.y));
    const glm::vec2 f = at - glm::vec2(static_cast<float>(x), static_cast<float>(y));
    // Smoothing flattens the slope at the lattice points, where plain linear blending would show
    // creases.
    const glm::vec2 u = f * f * (3.0f - 2.0f * f);
    auto corner = [&](int dx, int dy) {
        return Hash(Wrap(x + dx, grid), Wrap(y + dy, grid), salt);
    };
    return glm::mix(glm::mix(corner(0, 0), corner(1, 0), u.x),
                    glm::mix(corner(0, 1), corner(1, 1), u.x), u.y);
}

}  // namespace

std::vector<uint8_t> BuildLavaTexture(int size) {
    std::vector<uint8_t> texels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                              (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
            // Wobble the cells so the cracks meander instead of running straight.
            const glm::vec2 warp(Cloud(p, kNoiseGrid, 7) - 0.5f, Cloud(p, kNoiseGrid, 9) - 0.5f);
            const float border = CellBorder(p + warp * 0.06f);
            // On a border the crack is 1; it fades to 0.5 at 0.11 and to 0 at 0.22 of a cell.
            const float crack = 1.0f - glm::smoothstep(0.0f, 0.22f, border);
            const float cloud = 0.6f * Cloud(p, kNoiseGrid, 3) + 0.4f * Cloud(p, kNoiseGrid * 2, 5);
            const size_t at =
                (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
            texels[at + 0] =
                static_cast<uint8_t>(std::lround(std::clamp(crack, 0.0f, 1.0f) * 255.0f));
            texels[at + 1] =
                static_cast<uint8_t>(std::lround(std::clamp(cloud, 0.0f, 1.0f) * 255.0f));
            texels[at + 2] = 0;
            texels[at + 3] = 255;
        }
    }
    return texels;
}

}  // namespace platform
