/*
 * Hashes the bytes in one OpenSSL call and spells out the digest as hexadecimal text, throwing if
 * the hash cannot be computed.
 */
#include "platform/codec/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace platform::codec {

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) !=
        1) {
        throw std::runtime_error("SHA-256 is not available");
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte goes first, so 0xAF becomes "af".
        text.push_back(kDigits[digest[i] >> 4]);
        text.push_back(kDigits[digest[i] & 0x0F]);
    }
    return text;
}

}  // namespace platform::codec
