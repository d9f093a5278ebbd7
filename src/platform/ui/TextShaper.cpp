/*
 * Breaks rich text into lines and places a quad for each visible glyph and sprite. ShapeAt does
 * the work at one given size: it turns items into atoms with advances, groups the atoms into
 * lines, sums up the line heights, and then walks the lines again to place quads, since alignment
 * needs the final widths and height. Its overflow flag steers Shape, which searches for the
 * best-fit size by shaping repeatedly, and Measure runs it without a box to get the natural size.
 * Coordinates are canvas units with y growing downwards.
 */
#include "platform/ui/TextShaper.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/SpriteSheet.h"

namespace platform::ui {
namespace {

constexpr float kFitSlack = 0.5f;  // canvas units of rounding a fit may exceed

// One item at its final size. `item` points into the RichText and `glyph` into the font, so atoms
// must not outlive the call; sprites and breaks have no glyph or font.
struct Atom {
    const RichItem* item;
    const GlyphMetrics* glyph = nullptr;
    const Font* font = nullptr;
    float size = 0;
    float advance = 0;
    bool space = false;
};

// A half-open range of atoms, begin included and end not. `ascent` is the distance from the line's
// top down to its baseline.
struct Line {
    size_t begin = 0, end = 0;  // atoms
    float width = 0;
    float ascent = 0, height = 0;
};

// Where a line may break; a no-break space (U+00A0) keeps the words beside it together.
bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t';
}

}  // namespace

// Needs a non-null faces.regular, and a non-null faces.bold once an item or the settings ask for
// bold.
ShapedText TextShaper::ShapeAt(const RichText& text, const TextSettings& settings, float size,
                               glm::vec2 box, const FontFaces& faces) {
    ShapedText result;
    result.fontSize = size;
    const Font& base = *faces.regular;
    // Zero means no limit: lines then end only at explicit breaks.
    const float limit = settings.wrap && box.x > 0 ? box.x : 0;

    std::vector<Atom> atoms;
    atoms.reserve(text.items.size());
    const GlyphMetrics* previous = nullptr;
    const Font* previousFont = nullptr;
    float previousSize = 0;
    for (const RichItem& item : text.items) {
        Atom atom{&item};
        // A relative size multiplies the text's size, so 0.5 at size 40 gives 20. An absolute one
        // stays put while best fit tries sizes.
        atom.size = item.absoluteSize ? item.size : item.size * size;
        if (item.kind == RichItem::Kind::Glyph) {
            atom.font = item.bold || settings.bold ? faces.bold : faces.regular;
            atom.glyph = &atom.font->Glyph(item.codepoint);
            atom.advance = atom.glyph->advance * atom.size;
            atom.space = IsSpace(item.codepoint);
            // Kerning widens or narrows the advance of the glyph before, and applies only between
            // neighbours of the same font and size. `previous` is set only when the last atom
            // pushed was a glyph, so atoms.back() is that glyph.
            if (previous != nullptr && previousFont == atom.font && previousSize == atom.size) {
                atoms.back().advance += atom.font->Kerning(*previous, *atom.glyph) * atom.size;
            }
            previous = atom.glyph;
            previousFont = atom.font;
            previousSize = atom.size;
        } else {
            if (item.kind == RichItem::Kind::Sprite) {
                const Sprite* sprite = SpriteSheet::At(item.sprite);
                // An unknown sprite still takes the room of a square one, though no quad is drawn
                // for it.
                atom.advance = atom.size * (sprite != nullptr ? sprite->aspect() : 1.0f) * 1.08f;
            }
            previous = nullptr;
        }
        atoms.push_back(atom);
    }

    // Greedy breaking: a word goes to the next line when it does not fit; a word wider than a
    // whole line is cut, which counts as not fitting.
    std::vector<Line> lines;
    Line line;
    auto finish = [&](size_t end) {
        line.end = end;
        // Trailing spaces take no room.
        float width = 0;
        // `last` ends one past the last atom that is not a space, so a line of spaces alone has
        // width 0.
        size_t last = line.begin;
        for (size_t i = line.begin; i < line.end; ++i) {
            if (!atoms[i].space) {
                last = i + 1;
            }
        }
        for (size_t i = line.begin; i < last; ++i) {
            width += atoms[i].advance;
        }
        line.width = width;
        lines.push_back(line);
        line = Line{end};
    };
    float pen = 0;
    size_t i = 0;
    while (i < atoms.size()) {
        const Atom& atom = atoms[i];
        if (atom.item->kind == RichItem::Kind::Break) {
            finish(i);
            // Steps over the break, which belongs to no line. Two breaks in a row therefore give
            // an empty line between them, and a break at the end gives an empty last line.
            line.begin = i + 1;
            pen = 0;
            ++i;
            continue;
        }
        if (atom.space) {
            pen += atom.advance;
            ++i;
            continue;
        }
        // The word starting here.
        size_t end = i;
        float wordWidth = 0;
        while (end < atoms.size() && !atoms[end].space &&
               atoms[end].item->kind != RichItem::Kind::Break) {
            wordWidth += atoms[end].advance;
            ++end;
        }
        // With a limit of 100, a word of 50 at pen 60 wraps, while one of 40.4 stays thanks to the
        // slack. Testing pen > 0 prevents an empty line ahead of a word that already starts its
        // line.
        if (limit > 0 && pen + wordWidth > limit + kFitSlack && pen > 0) {
            // Leading spaces of the new line are dropped.
            finish(i);
            pen = 0;
        }
        // Cuts atom by atom: with a limit of 100 and four atoms of 30, three stay and the fourth
        // starts a new line at pen 0. The pen then carries on from the remainder, so the next word
        // may share that line.
        if (limit > 0 && wordWidth > limit + kFitSlack) {
            for (size_t k = i; k < end; ++k) {
                if (pen + atoms[k].advance > limit + kFitSlack && pen > 0) {
                    finish(k);
                    pen = 0;
                    result.overflow = true;
                }
                pen += atoms[k].advance;
            }
        } else {
            pen += wordWidth;
        }
        i = end;
    }
    // Closes the last line, and gives an empty text its single empty line.
    finish(atoms.size());

    // Line heights from the biggest item on each line; an empty line keeps the text's size.
    float height = 0;
    for (Line& l : lines) {
        float biggest = 0;
        for (size_t k = l.begin; k < l.end; ++k) {
            if (atoms[k].item->kind != RichItem::Kind::Break) {
                biggest = std::max(biggest, atoms[k].size);
            }
        }
        if (biggest == 0) {
            biggest = size;
        }
        // Both metrics come from the regular face, even for bold items, so mixed weights share a
        // baseline. Line spacing scales the height but not the ascent, so the extra room falls
        // below the baseline.
        l.ascent = base.ascent() * biggest;
        l.height = base.lineHeight() * biggest * settings.lineSpacing;
        height += l.height;
    }
    float width = 0;
    for (const Line& l : lines) {
        width = std::max(width, l.width);
    }
    result.size = {width, height};
    result.lines = static_cast<int>(lines.size());
    // A box height of zero or less means unlimited, which callers use to ask how tall a wrapped
    // text becomes.
    if (box.y > 0 && height > box.y + kFitSlack) {
        result.overflow = true;
    }
    if (!settings.wrap && box.x > 0 && width > box.x + kFitSlack) {
        result.overflow = true;
    }

    const int align = static_cast<int>(settings.alignment);
    // Relies on TextAlignment counting row by row from UpperLeft = 0: a value of 5 gives column 2
    // and row 1, the middle right.
    const int column = align % 3, row = align / 3;
    // A text taller than its box gets a negative y here when centred or at the bottom, so it
    // spills over the top edge too.
    float y = row == 0 ? 0 : row == 1 ? (box.y - height) * 0.5f : box.y - height;
    for (const Line& l : lines) {
        float x = column == 0 ? 0 : column == 1 ? (box.x - l.width) * 0.5f : box.x - l.width;
        // Without a width the lines are aligned around x = 0 instead of inside a box.
        if (box.x <= 0) {
            x = column == 0 ? 0 : column == 1 ? -l.width * 0.5f : -l.width;
        }
        const float baseline = y + l.ascent;
        for (size_t k = l.begin; k < l.end; ++k) {
            const Atom& atom = atoms[k];
            const RichItem& item = *atom.item;
            // Spaces and glyphs of no width get no quad but still move x on below.
            if (item.kind == RichItem::Kind::Glyph && !atom.space &&
                atom.glyph->x1 > atom.glyph->x0) {
                ShapedQuad quad;
                quad.source = atom.font == faces.bold ? ShapedQuad::Source::Bold
                                                      : ShapedQuad::Source::Regular;
                quad.codepoint = item.codepoint;
                quad.x0 = x + atom.glyph->x0 * atom.size;
                quad.x1 = x + atom.glyph->x1 * atom.size;
                quad.y0 = baseline + atom.glyph->y0 * atom.size;
                quad.y1 = baseline + atom.glyph->y1 * atom.size;
                quad.hasColor = item.hasColor;
                quad.color = item.color;
                result.quads.push_back(quad);
            } else if (item.kind == RichItem::Kind::Sprite) {
                const Sprite* sprite = SpriteSheet::At(item.sprite);
                const float h = atom.size * 1.1f;
                const float w = h * (sprite != nullptr ? sprite->aspect() : 1.0f);
                ShapedQuad quad;
                quad.source = ShapedQuad::Source::Sprite;
                quad.sprite = item.sprite;
                // Centred on the height of the small letters, as amounts' icons sit.
                const float middle = baseline - atom.size * 0.36f;
                // The picture is slightly wider than its advance and is centred on it. A square
                // sprite at size 50 advances 54 and is drawn 55 wide, from x - 0.5, reaching from
                // 45.5 above the baseline to 9.5 below it.
                quad.x0 = x + (atom.advance - w) * 0.5f;
                quad.x1 = quad.x0 + w;
                quad.y0 = middle - h * 0.5f;
                quad.y1 = middle + h * 0.5f;
                quad.hasColor = item.hasColor;
                quad.color = item.color;
                if (sprite != nullptr) {
                    result.quads.push_back(quad);
                }
            }
            x += atom.advance;
        }
        y += l.height;
    }
    return result;
}

ShapedText TextShaper::Shape(const RichText& text, const TextSettings& settings, glm::vec2 box,
                             const FontFaces& faces) {
    if (!settings.bestFit) {
        return ShapeAt(text, settings, settings.fontSize, box, faces);
    }
    // The largest whole size that fits; the minimum (marked as overflowing) when none does.
    int low = static_cast<int>(std::ceil(std::min(settings.minSize, settings.maxSize)));
    int high = static_cast<int>(std::floor(std::max(settings.minSize, settings.maxSize)));
    ShapedText best = ShapeAt(text, settings, static_cast<float>(low), box, faces);
    if (best.overflow) {
        return best;
    }
    // Binary search in which `low` has always been shaped without overflow and `best` is its
    // result. It takes for granted that a text fitting at one size also fits at the smaller ones.
    while (low < high) {
        // Rounding up makes each step progress: with 28 and 29 left it tries 29, where rounding
        // down would try 28 forever. From 28 to 56 the first try is 42.
        const int middle = (low + high + 1) / 2;
        ShapedText attempt = ShapeAt(text, settings, static_cast<float>(middle), box, faces);
        if (attempt.overflow) {
            high = middle - 1;
        } else {
            low = middle;
            best = std::move(attempt);
        }
    }
    return best;
}

glm::vec2 TextShaper::Measure(const RichText& text, const TextSettings& settings,
                              const FontFaces& faces) {
    // With wrapping off and no box nothing can overflow, so one pass is enough. A best-fit text is
    // measured at its maximum size, the one it would like to have.
    TextSettings unwrapped = settings;
    unwrapped.wrap = false;
    unwrapped.bestFit = false;
    if (settings.bestFit) {
        unwrapped.fontSize = settings.maxSize;
    }
    return ShapeAt(text, unwrapped, unwrapped.fontSize, {0, 0}, faces).size;
}

}  // namespace platform::ui
