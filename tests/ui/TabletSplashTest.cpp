// The loading screen's backdrop covers its parent whatever the window's shape, keeping the
// picture's own aspect, and both backdrops exist in the sheet with the shapes they are drawn at.

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "platform/ui/SpriteSheet.h"
#include "ui/hud/TabletSplash.h"

namespace Brimvale::UI {
namespace {

TEST(TabletSplash, ThePictureCoversItsParentWithItsOwnAspect) {
    struct Case {
        glm::vec2 parent;
        float aspect;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {{1080, 1920}, 9.0f / 16.0f, {1080, 1920}},  // the same shape: exactly the parent
        {{1080, 1920}, 4.0f / 3.0f, {2560, 1920}},   // a wide picture on a phone: cut at the sides
        {{1440, 1920}, 9.0f / 16.0f, {1440, 2560}},  // a tall picture on a tablet: cut above, below
        {{0, 1920}, 9.0f / 16.0f, {0, 1920}},        // no area yet: left as it is
    };
    for (const Case& c : cases) {
        const glm::vec2 size = TabletSplash::EnvelopeSize(c.parent, c.aspect);
        EXPECT_NEAR(size.x, c.expected.x, 0.5f) << c.parent.x << "x" << c.parent.y;
        EXPECT_NEAR(size.y, c.expected.y, 0.5f) << c.parent.x << "x" << c.parent.y;
        EXPECT_TRUE(size.x >= c.parent.x && size.y >= c.parent.y);
    }
}

TEST(TabletSplash, BothBackdropsArePicturesOfTheSheet) {
    const platform::ui::Sprite* phone = platform::ui::SpriteSheet::Find("splash");
    const platform::ui::Sprite* tablet = platform::ui::SpriteSheet::Find("splash_tablet");
    ASSERT_NE(phone, nullptr);
    ASSERT_NE(tablet, nullptr);
    EXPECT_LT(phone->aspect(), TabletSplash::kTabletAspect);
    EXPECT_GT(tablet->aspect(), TabletSplash::kTabletAspect);
    for (const platform::ui::Sprite* sprite : {phone, tablet}) {
        EXPECT_LE(sprite->x + sprite->width, platform::ui::SpriteSheet::kWidth);
        EXPECT_LE(sprite->y + sprite->height, platform::ui::SpriteSheet::kHeight);
    }
}

}  // namespace
}  // namespace Brimvale::UI
