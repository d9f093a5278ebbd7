/*
 * Checks how marked-up text becomes styled items and how those items become placed quads.
 * RichText::Parse comes first and needs no font; its result goes to TextShaper together with the
 * settings, a box and the font faces. The shaper tests share one font family, loaded once for the
 * suite. They compare sizes, line counts and positions with each other or with the box rather than
 * with stored pictures.
 */
#include <gtest/gtest.h>

#include "platform/ui/Font.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextShaper.h"
#include "platform/ui/UiSystem.h"

namespace {

using platform::ui::RichItem;
using platform::ui::RichText;
using platform::ui::ShapedQuad;
using platform::ui::TextSettings;
using platform::ui::TextShaper;

TEST(RichTextTest, TagsResolveAndUnknownMarkupShowsAsWritten) {
    struct Case {
        const char* markup;
        const char* shown;
    };
    // Markup that cannot be resolved stays in the text: an unknown tag, a closing tag without its
    // opening one, a bad size or colour. The umlaut case is split into several literals because a
    // hex escape takes in every hex digit after it, so the "e" would become part of \x9F.
    const Case cases[] = {
        {"Upgrade<br>1.5K", "Upgrade\n1.5K"},
        {"<b>Bold</b> plain", "Bold plain"},
        {"<size=80%>small</size><size=40>big</size>", "smallbig"},
        {"<color=#FF0000>red</color>", "red"},
        {"12.5K <sprite=0>", "12.5K [sprite=0]"},
        {"<sprite=3> 4.2/min", "[sprite=3] 4.2/min"},
        {"a < b and <i>c</i>", "a < b and <i>c</i>"},
        {"stray </b> closer", "stray </b> closer"},
        {"<size=abc>x</size>", "<size=abc>x</size>"},
        {"<color=#12>x", "<color=#12>x"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {"line\nbreak", "line\nbreak"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichText::Parse(c.markup).Plain(), c.shown) << c.markup;
    }
}

TEST(RichTextTest, StylesNestAndCarryOntoTheirItems) {
    const RichText text =
        RichText::Parse("<b>a<size=50%>b<color=#00FF00>c</color></size></b><size=30>d</size>");
    // One item for each of a, b, c and d, each with the styles open at that point. A percentage is
    // kept as a factor, so 50% gives 0.5, while a plain number is an absolute size and is marked
    // as such.
    ASSERT_EQ(text.items.size(), 4u);
    EXPECT_TRUE(text.items[0].bold);
    EXPECT_FLOAT_EQ(text.items[0].size, 1.0f);
    EXPECT_FLOAT_EQ(text.items[1].size, 0.5f);
    EXPECT_TRUE(text.items[2].hasColor);
    EXPECT_FLOAT_EQ(text.items[2].color.g, 1.0f);
    EXPECT_FALSE(text.items[3].bold);
    EXPECT_TRUE(text.items[3].absoluteSize);
    EXPECT_FLOAT_EQ(text.items[3].size, 30.0f);
}

class TextShaperTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Resolved once for the whole suite. The faces handed out below are plain pointers into
        // this object, so they are valid only until TearDownTestSuite deletes it.
        family = new platform::ui::FontFamily(
            platform::ui::FontFamily::Resolve(platform::ui::UiSystem::kDefaultFontFamily));
    }
    static void TearDownTestSuite() {
        delete family;
        family = nullptr;
    }
    platform::ui::FontFaces faces() const { return {family->regular.get(), family->bold.get()}; }
    static platform::ui::FontFamily* family;
};
platform::ui::FontFamily* TextShaperTest::family = nullptr;

TEST_F(TextShaperTest, MeasuresWrapsFitsAndFlagsOverflow) {
    struct Case {
        const char* name;
        const char* markup;
        TextSettings settings;
        glm::vec2 box;
        int lines;
        bool overflow;
    };
    TextSettings plain;
    plain.fontSize = 40;
    TextSettings unwrapped = plain;
    unwrapped.wrap = false;
    TextSettings fit = plain;
    fit.bestFit = true;
    fit.minSize = 20;
    fit.maxSize = 80;
    // Overflow has more than one cause. Six lines at size 40 need at least 240 units and the box
    // has 100; a word that must be cut counts too, even with height to spare. Best fit still flags
    // it when its smallest size is too big: nine lines at 20 need at least 180 units in a box of
    // 40.
    const Case cases[] = {
        {"fits on one line", "Upgrade", plain, {600, 100}, 1, false},
        {"wraps at spaces", "Upgrade the park entrance now", plain, {300, 400}, 3, false},
        {"breaks on <br>", "Upgrade<br>1.5K", plain, {600, 200}, 2, false},
        {"too many lines", "one two three four five six seven", plain, {150, 100}, 6, true},
        {"a word wider than the box is cut",
         "Parkeingangsverbesserung",
         plain,
         {200, 400},
         3,
         true},
        {"unwrapped text wider than the box", "Upgrade the park", unwrapped, {100, 100}, 1, true},
        {"best fit shrinks a long text until it fits",
         "Upgrade the park entrance now",
         fit,
         {300, 100},
         2,
         false},
        {"best fit cannot go below its minimum",
         "one two three four five six seven eight nine",
         fit,
         {60, 40},
         9,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::ui::ShapedText shaped =
            TextShaper::Shape(RichText::Parse(c.markup), c.settings, c.box, faces());
        EXPECT_EQ(shaped.lines, c.lines);
        EXPECT_EQ(shaped.overflow, c.overflow);
        // Text that overflows or does not wrap may be larger than its box, so the size is held
        // against the box only in the other cases.
        if (!c.overflow && c.settings.wrap) {
            EXPECT_LE(shaped.size.x, c.box.x + 0.5f);
            EXPECT_LE(shaped.size.y, c.box.y + 0.5f);
        }
    }
}

TEST_F(TextShaperTest, ANoBreakSpaceKeepsTheWordsBesideItOnOneLine) {
    TextSettings plain;
    plain.fontSize = 40;
    // Room for "saver (30" but not for the rest: the line breaks before "(30", not inside it.
    const float room = TextShaper::Measure(RichText::Parse("saver (30"), plain, faces()).x + 4.0f;
    const auto shaped =
        TextShaper::Shape(RichText::Parse("saver (30\u00A0fps)"), plain, {room, 200}, faces());
    // Two lines alone prove little: breaking at the no-break space would give two as well, "saver
    // (30" and "fps)". The checks on the digits and the "f" tell the two apart.
    ASSERT_EQ(shaped.lines, 2);
    // The top of the first glyph drawn for a character: within a few units of its line's.
    auto lineOf = [&shaped](char32_t character) {
        for (const auto& quad : shaped.quads) {
            if (quad.codepoint == character) {
                return quad.y0;
            }
        }
        return -1.0f;
    };
    // Both lines contain an "s"; the first match is the one in "saver". The margin of 20 is half
    // the font size, more than glyph tops differ within a line.
    EXPECT_LT(lineOf(U's') + 20.0f, lineOf(U'3'));
    EXPECT_NEAR(lineOf(U'3'), lineOf(U'f'), 5.0f);
}

TEST_F(TextShaperTest, BestFitTakesTheLargestSizeThatFits) {
    TextSettings fit;
    fit.bestFit = true;
    fit.minSize = 20;
    fit.maxSize = 120;
    const RichText text = RichText::Parse("12.5K");
    const auto shaped = TextShaper::Shape(text, fit, {400, 80}, faces());
    EXPECT_FALSE(shaped.overflow);
    TextSettings bigger = fit;
    bigger.bestFit = false;
    // One unit above the chosen size, with best fit off so that the size is used as given, must
    // overflow. Together with the check before, this pins the choice to the largest size within
    // one unit.
    bigger.fontSize = shaped.fontSize + 1;
    EXPECT_TRUE(TextShaper::Shape(text, bigger, {400, 80}, faces()).overflow);
}

TEST_F(TextShaperTest, PicturesScaleWithTheirLineAndSitInIt) {
    TextSettings settings;
    settings.fontSize = 50;
    const auto shaped = TextShaper::Shape(
        RichText::Parse("5 <sprite=0> <size=200%><sprite=1></size>"), settings, {0, 0}, faces());
    std::vector<ShapedQuad> sprites;
    for (const ShapedQuad& quad : shaped.quads) {
        if (quad.source == ShapedQuad::Source::Sprite) {
            sprites.push_back(quad);
        }
    }
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].sprite, 0);
    // A picture is 1.1 times as tall as the text size in force: 50 gives 55, and 200% of 50 gives
    // 110.
    EXPECT_NEAR(sprites[0].y1 - sprites[0].y0, 55.0f, 0.1f);
    EXPECT_NEAR(sprites[1].y1 - sprites[1].y0, 110.0f, 0.1f);
    // The line grows to the bigger picture, so both lie inside the text's height.
    for (const ShapedQuad& quad : sprites) {
        EXPECT_GE(quad.y0, -1.0f);
        EXPECT_LE(quad.y1, shaped.size.y + 1.0f);
    }
    EXPECT_GT(sprites[1].x0, sprites[0].x1);
}

TEST_F(TextShaperTest, AlignmentMovesLinesInsideTheBox) {
    TextSettings left;
    left.fontSize = 40;
    TextSettings right = left;
    right.alignment = platform::ui::TextAlignment::LowerRight;
    const RichText text = RichText::Parse("Yes");
    const auto a = TextShaper::Shape(text, left, {500, 300}, faces());
    const auto b = TextShaper::Shape(text, right, {500, 300}, faces());
    ASSERT_FALSE(a.quads.empty());
    // Both texts have the same shape, so the right-aligned one moves by exactly the free width; a
    // text 70 wide in this box would move by 430. The next line checks the same for the height.
    EXPECT_NEAR(b.quads.front().x0 - a.quads.front().x0, 500 - a.size.x, 0.5f);
    EXPECT_NEAR(b.quads.front().y0 - a.quads.front().y0, 300 - a.size.y, 0.5f);
}

TEST(FontTest, AMissingFamilyIsOneClearError) {
    try {
        platform::ui::FontFamily::Resolve("NoSuchFamily", {"/usr/share/fonts"});
        FAIL() << "expected an error";
    } catch (const std::exception& error) {
        // Only this part of the message is compared, so the rest of the wording may change.
        EXPECT_NE(std::string(error.what()).find("'NoSuchFamily' is not installed"),
                  std::string::npos);
    }
    EXPECT_THROW(platform::ui::FontFamily::Resolve("../etc/passwd"), std::exception);
}

}  // namespace
