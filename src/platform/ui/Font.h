#pragma once
// One face of the interface font: metrics for measuring text without a window, and, once
// something draws, signed-distance glyphs in a shared atlas (crisp from small labels to big
// amounts, since one distance field serves every size).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::ui {

struct GlyphMetrics {
    int glyphIndex = 0;
    float advance = 0;  // em units (1 = the font size)
    // The glyph's quad at size 1 relative to the pen on the baseline (y down), distance-field
    // padding included; zero size for blanks.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int atlasSlot = -1;  // index in the atlas' glyph list, -1 when the atlas lacks it
};

class Font {
public:
    // Reads a TrueType file. Throws ContentError naming the file when it cannot be used.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // Em units.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    // The glyph of a code point; code points the font lacks answer the replacement glyph.
    const GlyphMetrics& Glyph(char32_t codepoint) const;
    float Kerning(const GlyphMetrics& left, const GlyphMetrics& right) const;

    // The distance field of a glyph at the atlas' base size: width x height bytes.
    struct Bitmap {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;
    };
    Bitmap RenderDistanceField(const GlyphMetrics& glyph) const;
    void SetAtlasSlot(char32_t codepoint, int slot) const;

    // Pixels per em the atlas is rendered at, and the distance field's reach in those pixels.
    static constexpr float kAtlasSize = 48.0f;
    static constexpr int kAtlasPadding = 6;

private:
    Font() = default;
    GlyphMetrics Measure(char32_t codepoint) const;

    struct FontInfo;
    std::filesystem::path file_;
    std::vector<unsigned char> data_;
    std::unique_ptr<FontInfo> info_;
    float emScale_ = 0;  // font units -> em
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    mutable std::unordered_map<char32_t, GlyphMetrics> glyphs_;
};

// The faces the interface uses, resolved from a family name to installed files.
struct FontFamily {
    std::unique_ptr<Font> regular;
    std::unique_ptr<Font> bold;

    // Looks for "<family>-Medium.ttf" (or -Regular) and "<family>-Bold.ttf" below the system's
    // font folders. Throws ContentError saying which family and where it looked.
    static FontFamily Resolve(const std::string& family,
                              const std::vector<std::filesystem::path>& folders = SystemFolders());
    static std::vector<std::filesystem::path> SystemFolders();
};

}  // namespace platform::ui
