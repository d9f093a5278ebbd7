/*
 * Lays out the sprite sheet as one table of names, rectangles and nine-slice borders, and answers
 * lookups against it. The table is built on first use and never changed afterwards, so the
 * pointers and spans handed out stay valid while the program runs. A sprite's number is its
 * position in the table: icons come first, then the shapes, then the two backdrops, so the order
 * of the entries matters as much as their names.
 */
#include "platform/ui/SpriteSheet.h"

#include <array>

namespace platform::ui {
namespace {

constexpr int kCell = 160;
// Integer division: 2048 / 160 gives 12 columns, and the last 128 pixels of width hold no icon.
constexpr int kColumns = SpriteSheet::kWidth / kCell;

// Icons in cells of the grid, in sprite-number order; rich texts name the first ones by number:
// money 0, diamonds 1, the advert 4 (texts the game shows carry these numbers).
constexpr std::array<std::string_view, 48> kIcons{"money",
                                                  "diamond",
                                                  "demon",
                                                  "sinner",
                                                  "advert",
                                                  "arrow",
                                                  "hand",
                                                  "star",
                                                  "check",
                                                  "clock",
                                                  "lock",
                                                  "close",
                                                  "plus",
                                                  "bolt",
                                                  "coins",
                                                  "queue",
                                                  "gift",
                                                  "gear",
                                                  "info",
                                                  "trophy",
                                                  "icon_park_entrance",
                                                  "icon_bricks",
                                                  "icon_rakes",
                                                  "icon_tomato_throw",
                                                  "icon_bow",
                                                  "icon_cauldron",
                                                  "icon_portal",
                                                  "icon_hamster_wheel",
                                                  "icon_pushups",
                                                  "icon_lifts",
                                                  "resort_1",
                                                  "resort_2",
                                                  "resort_3",
                                                  "resort_4",
                                                  "resort_5",
                                                  "boat",
                                                  "meteor",
                                                  "dragon",
                                                  "sound",
                                                  "bell",
                                                  "vibrate",
                                                  "off",
                                                  "text_size",
                                                  "motion",
                                                  "battery",
                                                  "globe",
                                                  "podium",
                                                  "mail"};

// An entry put in the middle shifts the number of each sprite after it, and with it what
// <sprite=N> shows. As it stands, icons take 0 to 47, shapes 48 to 55 and the backdrops 56 and 57.
std::vector<Sprite> BuildSprites() {
    std::vector<Sprite> sprites;
    for (size_t i = 0; i < kIcons.size(); ++i) {
        // Fills the grid left to right, then down: number 20 gives column 8 and row 1, a cell
        // starting at x 1280, y 160.
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        sprites.push_back(
            {kIcons[i], column * kCell, row * kCell, kCell, kCell, glm::vec4(0.0f), 1.0f});
    }
    // Shapes below the icons, in a row of their own. Borders are drawn at twice the canvas
    // size, so rounded corners stay smooth on big screens.
    const int top = ((static_cast<int>(kIcons.size()) + kColumns - 1) / kColumns) * kCell;
    // With 48 icons the row count rounds to (48 + 11) / 12 = 4, so this row starts at y 640. A
    // 49th icon would push it down to 800 and take that height from the backdrops.
    int x = 0;
    // Places a square at the running x, then steps past it with a 16 pixel gap, so the order of
    // the calls sets both position and number. The one border value fills all four insets; at two
    // sheet pixels per unit, 48 becomes 24 canvas units.
    auto shape = [&](std::string_view name, int size, float border) {
        sprites.push_back({name, x, top, size, size, glm::vec4(border), 2.0f});
        x += size + 16;
    };
    shape("panel", 128, 48);
    shape("panel_shadow", 160, 64);
    shape("button", 128, 44);
    // Insets of 63 on either side leave a strip of 2 pixels to stretch.
    shape("pill", 128, 63);
    shape("circle", 128, 0);
    shape("ring", 128, 0);
    shape("white", 16, 0);
    shape("header", 128, 48);
    // The loading screen's backdrops, portrait and for wide screens, to the right of the shapes;
    // small, as their soft shapes stretch without showing it.
    const int splashHeight = SpriteSheet::kHeight - top;
    // The row has reached x 1072 and 384 pixels of height remain, so this backdrop is 216 x 384.
    // The next starts at 1304 and is 512 wide, ending at 1816; anything added to the row must keep
    // that end within kWidth.
    sprites.push_back(
        {"splash", x, top, splashHeight * 9 / 16, splashHeight, glm::vec4(0.0f), 1.0f});
    x += splashHeight * 9 / 16 + 16;
    sprites.push_back(
        {"splash_tablet", x, top, splashHeight * 4 / 3, splashHeight, glm::vec4(0.0f), 1.0f});
    return sprites;
}

const std::vector<Sprite>& Sprites() {
    // A function-local static is built once, even when several threads make the first call.
    static const std::vector<Sprite> sprites = BuildSprites();
    return sprites;
}

}  // namespace

std::span<const Sprite> SpriteSheet::All() {
    return Sprites();
}

const Sprite* SpriteSheet::Find(std::string_view name) {
    // The first match wins, so a repeated name would hide the later sprite from lookups by name.
    for (const Sprite& sprite : Sprites()) {
        if (sprite.name == name) {
            return &sprite;
        }
    }
    return nullptr;
}

const Sprite* SpriteSheet::At(int index) {
    const auto& sprites = Sprites();
    // The sign is tested before the cast, since a negative index would become a huge size_t.
    return index >= 0 && static_cast<size_t>(index) < sprites.size()
               ? &sprites[static_cast<size_t>(index)]
               : nullptr;
}

int SpriteSheet::IndexOf(std::string_view name) {
    const Sprite* sprite = Find(name);
    // The subtraction holds only because Find points into the very vector that Sprites() returns.
    return sprite == nullptr ? -1 : static_cast<int>(sprite - Sprites().data());
}

}  // namespace platform::ui
