#pragma once
// SHA-256 digests, for checking that a file holds exactly what was written into it.

#include <string>
#include <string_view>

namespace platform::codec {

// The digest of the bytes as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace platform::codec
