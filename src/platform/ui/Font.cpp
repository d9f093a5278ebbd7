/*
 * Loads a TrueType face through stb_truetype and answers its metrics in em units, so one
 * measurement serves every text size. Metrics are measured on first request and kept in a mutable
 * cache, which is why const methods can fill it and why concurrent lookups need outside
 * synchronisation. Distance fields are rendered separately on demand, and the slot each one gets
 * is written back into the cached metrics. A family is resolved by searching font folders for two
 * files and loading both.
 */
#include "platform/ui/Font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/content/ContentError.h"

namespace platform::ui {

// Wraps the stb_truetype type so that the header needs only a forward declaration.
struct Font::FontInfo {
    stbtt_fontinfo info;
};

// Defined here because destroying info_ needs the complete FontInfo.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ContentError("The interface font " + file.string() + " cannot be read");
    }
    std::unique_ptr<Font> font(new Font());
    font->file_ = file;
    // stb_truetype keeps a pointer to these bytes instead of copying them, so data_ must neither
    // change nor be freed while info_ is in use.
    font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->info_ = std::make_unique<FontInfo>();
    const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (font->data_.empty() || offset < 0 ||
        stbtt_InitFont(&font->info_->info, font->data_.data(), offset) == 0) {
        throw ContentError("The interface font " + file.string() + " is not a TrueType font");
    }
    // Turns font units into ems: with 1000 units per em the factor is 0.001, so an ascent of 950
    // becomes 0.95.
    font->emScale_ = stbtt_ScaleForMappingEmToPixels(&font->info_->info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info_->info, &ascent, &descent, &gap);
    font->ascent_ = static_cast<float>(ascent) * font->emScale_;
    font->descent_ = static_cast<float>(descent) * font->emScale_;
    font->lineGap_ = static_cast<float>(gap) * font->emScale_;
    return font;
}

GlyphMetrics Font::Measure(char32_t codepoint) const {
    const stbtt_fontinfo* info = &info_->info;
    GlyphMetrics glyph;
    glyph.glyphIndex = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
    // Glyph index 0 means the font lacks the code point, and the metrics of '?' stand in.
    // Excluding '?' itself ends the recursion when the font lacks that too. The copied slot is
    // reset because a slot is recorded per code point.
    if (glyph.glyphIndex == 0 && codepoint != U'?') {
        glyph = Glyph(U'?');
        glyph.atlasSlot = -1;
        return glyph;
    }
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, glyph.glyphIndex, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * emScale_;
    if (stbtt_IsGlyphEmpty(info, glyph.glyphIndex) == 0) {
        // The same box the distance field is rendered into, so quads match it pixel for pixel.
        const float scale = emScale_ * kAtlasSize;
        int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
        stbtt_GetGlyphBitmapBox(info, glyph.glyphIndex, scale, scale, &ix0, &iy0, &ix1, &iy1);
        // Padding is added in atlas pixels before dividing back to ems: a box starting at pixel 2
        // gives (2 - 6) / 48, about -0.083, left of the pen.
        glyph.x0 = static_cast<float>(ix0 - kAtlasPadding) / kAtlasSize;
        glyph.y0 = static_cast<float>(iy0 - kAtlasPadding) / kAtlasSize;
        glyph.x1 = static_cast<float>(ix1 + kAtlasPadding) / kAtlasSize;
        glyph.y1 = static_cast<float>(iy1 + kAtlasPadding) / kAtlasSize;
    }
    return glyph;
}

const GlyphMetrics& Font::Glyph(char32_t codepoint) const {
    if (const auto found = glyphs_.find(codepoint); found != glyphs_.end()) {
        return found->second;
    }
    // Measured before the insertion, since measuring may itself add '?' to the map. References
    // handed out stay valid as the cache grows, because unordered_map does not move its elements
    // when it rehashes.
    GlyphMetrics measured = Measure(codepoint);
    return glyphs_.emplace(codepoint, measured).first->second;
}

float Font::Kerning(const GlyphMetrics& left, const GlyphMetrics& right) const {
    return static_cast<float>(
               stbtt_GetGlyphKernAdvance(&info_->info, left.glyphIndex, right.glyphIndex)) *
           emScale_;
}

// Reads only the font data and the glyph passed in, not the glyph cache, so several glyphs can be
// rendered at once. Each pixel of distance changes the value by 128 / 6, about 21.3: three pixels
// outside the edge gives 64. A glyph without an outline yields an empty bitmap of width 0.
Font::Bitmap Font::RenderDistanceField(const GlyphMetrics& glyph) const {
    Bitmap bitmap;
    int xoff = 0, yoff = 0;
    const float scale = emScale_ * kAtlasSize;
    // 128 is the edge; the field falls off to 0 at the padding's reach.
    unsigned char* pixels = stbtt_GetGlyphSDF(&info_->info, scale, glyph.glyphIndex, kAtlasPadding,
                                              128, 128.0f / static_cast<float>(kAtlasPadding),
                                              &bitmap.width, &bitmap.height, &xoff, &yoff);
    if (pixels != nullptr) {
        bitmap.pixels.assign(pixels, pixels + static_cast<size_t>(bitmap.width * bitmap.height));
        stbtt_FreeSDF(pixels, nullptr);
    }
    return bitmap;
}

void Font::SetAtlasSlot(char32_t codepoint, int slot) const {
    // Makes sure the entry is measured first; the index operator alone would insert blank metrics
    // for a new code point.
    Glyph(codepoint);
    glyphs_[codepoint].atlasSlot = slot;
}

std::vector<std::filesystem::path> FontFamily::SystemFolders() {
    std::vector<std::filesystem::path> folders;
    // The user's own folder comes first, so its copy of a file wins over a system-wide one.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    }
    folders.emplace_back("/usr/local/share/fonts");
    folders.emplace_back("/usr/share/fonts");
    return folders;
}

FontFamily FontFamily::Resolve(const std::string& family,
                               const std::vector<std::filesystem::path>& folders) {
    // Only plain family names: the name builds file names, never a path.
    const bool plain = !family.empty() && family.find_first_of("/\\.") == std::string::npos;
    auto find = [&](std::initializer_list<const char*> styles) -> std::filesystem::path {
        if (!plain) {
            return {};
        }
        // Style is the outer loop, so a Medium file in the last folder is preferred to a Regular
        // one in the first.
        for (const char* style : styles) {
            const std::string wanted = family + "-" + style + ".ttf";
            for (const auto& folder : folders) {
                std::error_code error;
                if (!std::filesystem::is_directory(folder, error)) {
                    continue;
                }
                // The error code keeps an unreadable directory from throwing; an error ends the
                // scan of this folder and the search moves on to the next.
                for (auto it = std::filesystem::recursive_directory_iterator(
                         folder, std::filesystem::directory_options::skip_permission_denied, error);
                     !error && it != std::filesystem::recursive_directory_iterator();
                     it.increment(error)) {
                    if (it->path().filename() == wanted) {
                        return it->path();
                    }
                }
            }
        }
        return {};
    };
    const std::filesystem::path regular = find({"Medium", "Regular"});
    const std::filesystem::path bold = find({"Bold", "SemiBold"});
    if (regular.empty() || bold.empty()) {
        std::string where;
        for (const auto& folder : folders) {
            where += (where.empty() ? "" : ", ") + folder.string();
        }
        throw ContentError("build.json: setting 'fontFamily': the font '" + family +
                           "' is not installed (looked for " + family +
                           "-Medium.ttf or -Regular.ttf and " + family + "-Bold.ttf in " + where +
                           "; scripts/install-deps installs it)");
    }
    return {Font::Load(regular), Font::Load(bold)};
}

}  // namespace platform::ui
