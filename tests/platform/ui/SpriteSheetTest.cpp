#include <gtest/gtest.h>

#include "platform/ui/SpriteSheet.h"

namespace {

using platform::ui::SpriteSheet;

TEST(SpriteSheetTest, AmountIconsComeFirstAndEverySpriteIsPainted) {
    EXPECT_EQ(SpriteSheet::IndexOf("money"), 0);
    EXPECT_EQ(SpriteSheet::IndexOf("diamond"), 1);
    EXPECT_EQ(SpriteSheet::At(2)->name, "demon");
    EXPECT_EQ(SpriteSheet::At(3)->name, "sinner");
    EXPECT_EQ(SpriteSheet::Find("nothing"), nullptr);
    const std::vector<uint8_t> pixels = SpriteSheet::Paint();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(SpriteSheet::kWidth * SpriteSheet::kHeight * 4));
    for (const auto& sprite : SpriteSheet::All()) {
        // Every picture covers a good part of its cell, and none reaches its cell's corner, where
        // filtering would pull in a neighbour.
        size_t covered = 0;
        for (int y = sprite.y; y < sprite.y + sprite.height; ++y) {
            for (int x = sprite.x; x < sprite.x + sprite.width; ++x) {
                covered +=
                    pixels[(static_cast<size_t>(y) * SpriteSheet::kWidth + static_cast<size_t>(x)) *
                               4 +
                           3] > 24;
            }
        }
        EXPECT_GT(covered, static_cast<size_t>(sprite.width * sprite.height / 10)) << sprite.name;
        const size_t corner =
            (static_cast<size_t>(sprite.y) * SpriteSheet::kWidth + static_cast<size_t>(sprite.x)) *
            4;
        // Full-bleed pictures fill their cell to the edge by design.
        if (sprite.name != "white" && !sprite.name.starts_with("splash")) {
            EXPECT_LT(pixels[corner + 3], 40) << sprite.name;
        }
    }
}

}  // namespace
