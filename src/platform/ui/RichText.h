#pragma once
// The markup texts may carry: <b>...</b>, <size=80%>...</size> (of the text's size) and
// <size=40>...</size> (canvas units), <color=#RRGGBB>...</color>, <br> and inline pictures
// <sprite=N>, scaled to the line. A tag that is not one of these shows as written.

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

struct RichItem {
    enum class Kind : uint8_t { Glyph, Sprite, Break };
    Kind kind = Kind::Glyph;
    char32_t codepoint = 0;
    int sprite = -1;
    bool bold = false;
    // The size: a factor of the text's size, or, when absolute, canvas units.
    float size = 1.0f;
    bool absoluteSize = false;
    bool hasColor = false;
    glm::vec4 color{1.0f};
};

struct RichText {
    std::vector<RichItem> items;

    static RichText Parse(std::string_view text);
    // What a reader sees: tags resolved, breaks as "\n", pictures as "[sprite=N]".
    std::string Plain() const;
};

// UTF-8 to code points; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace platform::ui
