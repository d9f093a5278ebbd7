#pragma once
// The game's pictures, drawn by code into one sheet when something first draws: the amounts'
// icons (money is sprite 0, diamonds sprite 1, the advert sprite 4), the panels' pictures, one
// icon per section kind, and the shapes panels and buttons are made of. Sprites are found by
// name or, inside texts, by number (<sprite=N>). Nothing here needs pixels to measure or lay out.

#include <glm/vec4.hpp>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform::ui {

struct Sprite {
    std::string_view name;
    int x = 0, y = 0, width = 0, height = 0;  // pixels of the sheet
    glm::vec4 border{0.0f};      // nine-slice insets in pixels: left, top, right, bottom
    float pixelsPerUnit = 1.0f;  // sheet pixels per canvas unit of a sliced sprite's border
    float aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
};

class SpriteSheet {
public:
    static constexpr int kWidth = 2048;
    static constexpr int kHeight = 1024;

    static std::span<const Sprite> All();
    // nullptr when there is no such sprite.
    static const Sprite* Find(std::string_view name);
    static const Sprite* At(int index);
    static int IndexOf(std::string_view name);

    // Every sprite painted, RGBA with premultiplied alpha, kWidth x kHeight, rows top first.
    static std::vector<uint8_t> Paint();
};

}  // namespace platform::ui
