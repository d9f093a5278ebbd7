/*
 * Has stb_image_write encode the pixels in memory, collecting its output in a string through the
 * AppendBytes callback.
 */
#include "platform/codec/Png.h"

// The writer's functions stay private to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace platform {
namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::string*>(context);
    bytes->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    // Widening before the multiplication keeps large sizes from overflowing int. The encoder gets
    // no buffer length, so a short buffer must be stopped here.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return {};
    }
    std::string bytes;
    if (stbi_write_png_to_func(&AppendBytes, &bytes, width, height, 4, rgba.data(), width * 4) ==
        0) {
        return {};
    }
    return bytes;
}

}  // namespace platform
