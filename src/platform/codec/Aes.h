#pragma once
// AES-256 in CBC mode with PKCS#7 padding. Only legacy saves use it: the game reads that
// format and never writes it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::codec {

inline constexpr size_t kAesKeySize = 32;
inline constexpr size_t kAesBlockSize = 16;

// Fails on a key that is not 32 bytes, an IV that is not 16, a ciphertext that is empty or not
// a whole number of blocks, or bad padding; the reason goes to *error when given.
std::optional<std::vector<uint8_t>> AesCbcDecrypt(std::span<const uint8_t> ciphertext,
                                                  std::span<const uint8_t> key,
                                                  std::span<const uint8_t> iv,
                                                  std::string* error = nullptr);

std::optional<std::vector<uint8_t>> AesCbcEncrypt(std::span<const uint8_t> plaintext,
                                                  std::span<const uint8_t> key,
                                                  std::span<const uint8_t> iv,
                                                  std::string* error = nullptr);

}  // namespace platform::codec
