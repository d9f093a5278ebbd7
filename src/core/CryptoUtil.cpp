/*
 * Converts the saved document between its text and its stored Base64 forms. SerializeToBinary and
 * DeserializeFromBinary are inverses built on a variable-length size prefix, while Decrypt only
 * reads the AES form. The readers return nullopt on malformed input and pass the caller's error
 * pointer along for the reason.
 */
#include "core/CryptoUtil.h"

#include <cstdint>
#include <vector>

#include "core/FailWith.h"
#include "platform/codec/Aes.h"
#include "platform/codec/Base64.h"

namespace Brimvale::Utils {
std::string CryptoUtil::SerializeToBinary(std::string_view json) {
    std::vector<uint8_t> bytes;
    // A 32-bit length needs at most five 7-bit groups, hence the 5 spare bytes.
    bytes.reserve(json.size() + 5);
    // 7-bit groups, least significant first; the high bit says another byte follows.
    auto length = static_cast<uint32_t>(json.size());
    // Testing at the end writes one zero byte for an empty text. A length of 300 becomes 0xAC
    // 0x02: the low seven bits 0x2C with the high bit set, then 2.
    do {
        uint8_t group = length & 0x7F;
        length >>= 7;
        if (length != 0) {
            group |= 0x80;
        }
        bytes.push_back(group);
    } while (length != 0);
    bytes.insert(bytes.end(), json.begin(), json.end());
    return platform::codec::Base64Encode(bytes);
}

std::optional<std::string> CryptoUtil::DeserializeFromBinary(std::string_view stored,
                                                             std::string* error) {
    const auto bytes = platform::codec::Base64Decode(stored);
    if (!bytes) {
        FailWith(error, "the text is not Base64");
        return std::nullopt;
    }
    uint64_t length = 0;
    size_t at = 0;
    for (int shift = 0;; shift += 7) {
        // The fifth group has shift 28, so a prefix that continues past it is rejected, as is one
        // cut off by the end of the data.
        if (at >= bytes->size() || shift > 28) {
            FailWith(error, "the length prefix is broken");
            return std::nullopt;
        }
        const uint8_t group = (*bytes)[at++];
        // Widened to 64 bits first, since a fifth group shifted by 28 can pass 32 bits.
        length |= static_cast<uint64_t>(group & 0x7F) << shift;
        if ((group & 0x80) == 0) {
            break;
        }
    }
    // The loop leaves at no greater than the size, so the subtraction cannot wrap. Bytes beyond
    // the stated length are ignored.
    if (length > bytes->size() - at) {
        FailWith(error, "the text is shorter than its length prefix says");
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(bytes->data() + at),
                       static_cast<size_t>(length));
}

std::optional<std::string> CryptoUtil::Decrypt(std::string_view stored, std::string_view keyBase64,
                                               std::string_view ivBase64, std::string* error) {
    const auto key = platform::codec::Base64Decode(keyBase64);
    const auto iv = platform::codec::Base64Decode(ivBase64);
    if (!key || !iv || key->size() != 32 || iv->size() != 16) {
        FailWith(error, "the legacy save key or IV setting is missing or malformed");
        return std::nullopt;
    }
    const auto cipher = platform::codec::Base64Decode(stored);
    if (!cipher) {
        FailWith(error, "the text is not Base64");
        return std::nullopt;
    }
    auto plain = platform::codec::AesCbcDecrypt(*cipher, *key, *iv, error);
    if (!plain) {
        return std::nullopt;
    }
    std::string text(plain->begin(), plain->end());
    // Drops a leading UTF-8 byte order mark, so the returned text begins with the document itself.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text.erase(0, 3);
    }
    return text;
}

}  // namespace Brimvale::Utils
