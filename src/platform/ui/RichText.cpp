/*
 * Turns marked-up UTF-8 into a flat list of styled items, and such a list back into plain text.
 * Parse decodes to code points, then offers each bracketed stretch to a tag handler that changes
 * the style stack or emits an item; whatever it refuses falls through as ordinary glyphs. Each
 * item carries a full copy of the style in force, so a reader of the list needs no tag state.
 */
#include "platform/ui/RichText.h"

#include <charconv>

#include "platform/scene/FieldReader.h"

namespace platform::ui {
namespace {

struct Style {
    bool bold = false;
    float size = 1.0f;
    bool absoluteSize = false;
    bool hasColor = false;
    glm::vec4 color{1.0f};
};

// The whole text must be consumed, so "80px" is refused instead of being read as 80, and the tag
// then shows as written.
bool ParseNumber(std::string_view text, float& value) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc() && end == text.data() + text.size() && value >= 0;
}

bool ParseIndex(std::string_view text, int& value) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc() && end == text.data() + text.size() && value >= 0;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80           ? 1
                     : (byte >> 5) == 0x6  ? 2
                     : (byte >> 4) == 0xE  ? 3
                     : (byte >> 3) == 0x1E ? 4
                                           : 0;
        // A stray continuation byte or a sequence cut off by the end of the text costs one
        // replacement character and one byte, so decoding resumes at the very next byte.
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The shift keeps only the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
        // three, 0x07 for four.
        char32_t cp = length == 1 ? byte : byte & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(valid ? cp : U'\uFFFD');
        // After a bad continuation only the lead byte is skipped, so a readable character behind
        // it survives: E2 28 A1 becomes U+FFFD, "(", U+FFFD.
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return out;
}

// Splits the code point into six-bit groups behind a lead byte that tells the length; U+20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

RichText RichText::Parse(std::string_view text) {
    RichText parsed;
    // The first entry is the default style and is never removed, so `styles` always has one entry
    // more than `open` and back() is valid.
    std::vector<Style> styles{Style{}};
    auto push = [&](RichItem item) {
        const Style& style = styles.back();
        item.bold = style.bold;
        item.size = style.size;
        item.absoluteSize = style.absoluteSize;
        item.hasColor = style.hasColor;
        item.color = style.color;
        parsed.items.push_back(item);
    };
    // Only a closing tag that matches an open one pops; stray closers show as text.
    std::vector<std::string_view> open;
    auto close = [&](std::string_view name) {
        // Searches from the innermost tag outwards, so a closer may match a tag that is not the
        // last one opened. The style for open[i] sits at i + 1 because of the default entry.
        for (size_t i = open.size(); i-- > 0;) {
            if (open[i] == name) {
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
                styles.erase(styles.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                return true;
            }
        }
        return false;
    };
    auto tag = [&](std::string_view body) {
        const Style current = styles.back();
        if (body == "br") {
            push({RichItem::Kind::Break});
            return true;
        }
        if (body == "b") {
            Style next = current;
            next.bold = true;
            styles.push_back(next);
            // `open` holds views, so it is given literals, which outlive the temporary tag body.
            open.push_back("b");
            return true;
        }
        if (body == "/b" || body == "/size" || body == "/color") {
            return close(body.substr(1));
        }
        if (body.starts_with("size=")) {
            std::string_view value = body.substr(5);
            Style next = current;
            float number = 0;
            if (value.ends_with('%')) {
                if (!ParseNumber(value.substr(0, value.size() - 1), number)) {
                    return false;
                }
                // A percentage multiplies the enclosing size and keeps its unit: 50% inside
                // <size=40> is 20 canvas units, while 50% inside 80% is a factor of 0.4.
                next.size = current.size * number / 100.0f;
            } else {
                if (!ParseNumber(value, number)) {
                    return false;
                }
                next.size = number;
                next.absoluteSize = true;
            }
            styles.push_back(next);
            open.push_back("size");
            return true;
        }
        if (body.starts_with("color=")) {
            const auto color = FieldReader::ParseColor(body.substr(6));
            if (!color) {
                return false;
            }
            Style next = current;
            next.hasColor = true;
            next.color = *color;
            styles.push_back(next);
            open.push_back("color");
            return true;
        }
        if (body.starts_with("sprite=")) {
            int index = 0;
            if (!ParseIndex(body.substr(7), index)) {
                return false;
            }
            RichItem item{RichItem::Kind::Sprite};
            item.sprite = index;
            push(item);
            return true;
        }
        return false;
    };
    const std::u32string codepoints = DecodeUtf8(text);
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const char32_t cp = codepoints[i];
        if (cp == U'<') {
            const size_t end = codepoints.find(U'>', i + 1);
            // Limits a tag body to 30 code points, so a lone "<" far from any ">" is treated as
            // text.
            if (end != std::u32string::npos && end - i < 32) {
                std::string body;
                for (size_t k = i + 1; k < end; ++k) {
                    AppendUtf8(body, codepoints[k]);
                }
                // On refusal only the "<" becomes a glyph and scanning goes on right after it, so
                // "<x<b>" shows "<x" and then still opens bold.
                if (tag(body)) {
                    i = end;
                    continue;
                }
            }
        }
        if (cp == U'\n') {
            push({RichItem::Kind::Break});
            continue;
        }
        // Dropped so that a "\r\n" line ending yields a single break.
        if (cp == U'\r') {
            continue;
        }
        RichItem item{RichItem::Kind::Glyph};
        item.codepoint = cp;
        push(item);
    }
    return parsed;
}

std::string RichText::Plain() const {
    std::string out;
    for (const RichItem& item : items) {
        switch (item.kind) {
            case RichItem::Kind::Glyph:
                AppendUtf8(out, item.codepoint);
                break;
            case RichItem::Kind::Sprite:
                out += "[sprite=" + std::to_string(item.sprite) + "]";
                break;
            case RichItem::Kind::Break:
                out += '\n';
                break;
        }
    }
    return out;
}

}  // namespace platform::ui
