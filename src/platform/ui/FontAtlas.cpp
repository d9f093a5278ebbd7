/*
 * Renders a fixed set of characters for both faces into one single-channel texture and answers
 * where each glyph lies in it. Build collects the glyphs that need a picture, renders them in
 * parallel, then packs them on one thread and records each slot in its font. Uv later follows that
 * slot number to a texture rectangle, so the fonts must outlive the atlas and slots_ must keep its
 * order.
 */
#include "platform/ui/FontAtlas.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/ParallelFor.h"

namespace platform::ui {
namespace {

std::vector<char32_t> Repertoire() {
    std::vector<char32_t> codepoints;
    for (char32_t c = 32; c < 127; ++c) {
        codepoints.push_back(c);
    }
    for (char32_t c = 160; c < 256; ++c) {
        codepoints.push_back(c);
    }
    for (char32_t c :
         {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201A', U'\u201C', U'\u201D', U'\u201E',
          U'\u2022', U'\u2026', U'\u20AC', U'\u2212', U'\u2192', U'\u221E'}) {
        codepoints.push_back(c);
    }
    return codepoints;
}

}  // namespace

void FontAtlas::Build() {
    if (built_) {
        return;
    }
    // The glyphs' metrics are looked up here (the fonts cache them); their distance fields,
    // the slow part, are drawn on every core; then they are packed in a fixed order.
    struct Job {
        const Font* font;
        char32_t codepoint;
        const GlyphMetrics* glyph;
        Font::Bitmap bitmap;
    };
    std::vector<Job> jobs;
    std::vector<const Font*> fonts{faces_.regular};
    // One font may serve as both faces; its glyphs are then collected once.
    if (faces_.bold != faces_.regular) {
        fonts.push_back(faces_.bold);
    }
    for (const Font* font : fonts) {
        for (char32_t codepoint : Repertoire()) {
            const GlyphMetrics& glyph = font->Glyph(codepoint);
            // Blanks such as the space have a zero-width quad and need no picture.
            if (glyph.x1 > glyph.x0 && glyph.atlasSlot < 0) {
                // The pointer refers to the font's cache entry, which stays in place while more
                // glyphs are added.
                jobs.push_back({font, codepoint, &glyph, {}});
            }
        }
    }
    // Each task writes only its own job's bitmap, and all metrics were looked up beforehand, so
    // the tasks share no changing state.
    ParallelFor(jobs.size(), [&jobs](size_t i) {
        jobs[i].bitmap = jobs[i].font->RenderDistanceField(*jobs[i].glyph);
    });

    pixels_.assign(static_cast<size_t>(kWidth * kHeight), 0);
    int x = 1, y = 1, rowHeight = 0;
    bool full = false;
    for (const Job& job : jobs) {
        const Font::Bitmap& bitmap = job.bitmap;
        if (bitmap.width == 0) {
            continue;
        }
        // Glyphs fill rows from left to right with one empty pixel between them: a 40 pixel wide
        // glyph at x = 1 puts the next at x = 42. A new row starts below the tallest glyph of the
        // last.
        if (x + bitmap.width + 1 > kWidth) {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        if (y + bitmap.height + 1 > kHeight) {
            // Packing stops at the first glyph that does not fit; it and those after it keep slot
            // -1, for which Uv answers false.
            full = true;
            break;
        }
        for (int row = 0; row < bitmap.height; ++row) {
            std::copy_n(bitmap.pixels.begin() + row * bitmap.width, bitmap.width,
                        pixels_.begin() + (y + row) * kWidth + x);
        }
        const glm::vec2 size(kWidth, kHeight);
        // The slot number is the index that the following push_back fills, so these two steps must
        // stay in this order.
        job.font->SetAtlasSlot(job.codepoint, static_cast<int>(slots_.size()));
        slots_.push_back(
            {glm::vec2(x, y) / size, glm::vec2(x + bitmap.width, y + bitmap.height) / size});
        x += bitmap.width + 1;
        rowHeight = std::max(rowHeight, bitmap.height);
    }
    if (full) {
        log::Warning("The font atlas is full; some glyphs will not show");
    }
    built_ = true;
}

bool FontAtlas::Uv(ShapedQuad::Source source, char32_t codepoint, glm::vec2& uv0,
                   glm::vec2& uv1) const {
    if (!built_) {
        return false;
    }
    const Font* font = source == ShapedQuad::Source::Bold ? faces_.bold : faces_.regular;
    const int slot = font->Glyph(codepoint).atlasSlot;
    if (slot < 0) {
        return false;
    }
    uv0 = slots_[static_cast<size_t>(slot)].uv0;
    uv1 = slots_[static_cast<size_t>(slot)].uv1;
    return true;
}

}  // namespace platform::ui
