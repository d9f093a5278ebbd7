#pragma once
// An opaque RGBA picture drawn in software, for developer pictures such as the map snapshot:
// filled shapes with pixel-centre coverage, text in a small built-in bitmap font, and PNG
// encoding. Drawing outside the picture is clipped.

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Brimvale {

struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    // From 0xRRGGBB.
    static constexpr Rgba Hex(uint32_t rgb) {
        return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                static_cast<uint8_t>(rgb), 255};
    }
    constexpr bool operator==(const Rgba&) const = default;
};

class MapImage {
public:
    MapImage(int width, int height, Rgba background);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The colour at a pixel; transparent black outside the picture.
    Rgba At(int x, int y) const;
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

    void Set(int x, int y, Rgba colour);
    void FillRect(int x, int y, int width, int height, Rgba colour);
    void StrokeRect(int x, int y, int width, int height, Rgba colour);
    void FillTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Rgba colour);
    void FillCircle(glm::vec2 centre, float radius, Rgba colour);
    void StrokeCircle(glm::vec2 centre, float radius, float thickness, Rgba colour);
    void FillDiamond(glm::vec2 centre, float radius, Rgba colour);
    void DrawLine(glm::vec2 from, glm::vec2 to, Rgba colour);
    // Text with its top-left corner at (x, y), every font pixel drawn as scale x scale pixels.
    void DrawText(int x, int y, std::string_view text, Rgba colour, int scale = 1);
    static int TextWidth(std::string_view text, int scale = 1);
    static int TextHeight(int scale = 1);

    // The picture as a PNG file's bytes; empty if encoding failed.
    std::string EncodePng() const;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace Brimvale
