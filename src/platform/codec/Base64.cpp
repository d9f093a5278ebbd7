/*
 * Converts between bytes and Base64 text by packing three bytes into a 24-bit group and cutting it
 * into four 6-bit values, or the reverse. Encoding indexes kAlphabet directly, and decoding uses a
 * table derived from that same alphabet, so the two cannot disagree.
 */
#include "platform/codec/Base64.h"

#include <array>

namespace platform::codec {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int8_t kInvalid = -1;

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    // Zero is the value of 'A', so unused entries need a mark of their own. '=' stays invalid too,
    // which is how misplaced padding gets rejected.
    table.fill(kInvalid);
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}

constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 5 bytes need 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group =
            (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | uint32_t{bytes[i + 2]};
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += kAlphabet[group & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero bits. The two bytes "Ma" give 0x4D6100 and so "TWE=".
        uint32_t group = uint32_t{bytes[i]} << 16;
        if (rest == 2) {
            group |= uint32_t{bytes[i + 1]} << 8;
        }
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::string Base64Encode(std::string_view bytes) {
    return Base64Encode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// An empty text is valid and gives an empty vector, not nullopt.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // Looking two characters back is within bounds, as the text is not empty and its length is
        // a multiple of four.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    const size_t dataChars = text.size() - padding;
    uint32_t group = 0;
    for (size_t i = 0; i < dataChars; ++i) {
        // The cast keeps characters above 127 from becoming negative indexes where char is signed.
        const int8_t value = kDecode[static_cast<uint8_t>(text[i])];
        if (value == kInvalid) {
            return std::nullopt;
        }
        group = (group << 6) | static_cast<uint32_t>(value);
        if (i % 4 == 3) {
            bytes.push_back(static_cast<uint8_t>(group >> 16));
            bytes.push_back(static_cast<uint8_t>(group >> 8));
            bytes.push_back(static_cast<uint8_t>(group));
            group = 0;
        }
    }
    if (padding == 2) {
        // Two characters carry 12 bits, of which the last 4 must be zero. "TQ==" gives 0x4D0 and
        // the byte 0x4D; "TR==" is refused, so each byte sequence has just one accepted text.
        if ((group & 0x0F) != 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<uint8_t>(group >> 4));
    } else if (padding == 1) {
        // Three characters carry 18 bits: two bytes and 2 spare bits that must be zero.
        if ((group & 0x03) != 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<uint8_t>(group >> 10));
        bytes.push_back(static_cast<uint8_t>(group >> 2));
    }
    return bytes;
}

}  // namespace platform::codec
