#pragma once
// Standard Base64 (RFC 4648 alphabet) with padding and no line breaks.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::codec {

std::string Base64Encode(std::span<const uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);

// Strict: nullopt for a length that is not a multiple of four, a character outside the
// alphabet, padding anywhere but the end, or padding bits that are not zero.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace platform::codec
