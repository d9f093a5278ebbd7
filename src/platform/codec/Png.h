#pragma once
// PNG encoding of 8-bit RGBA pixels, rows from the top.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The PNG file's bytes; empty when the encoder fails (a size of zero, too few pixels).
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace platform
