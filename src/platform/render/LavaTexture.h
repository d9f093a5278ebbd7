#pragma once
// The pattern the lava surface is drawn from, made once at start: a tileable square whose red
// channel is a crack network (bright along the borders of irregular cells of crust) and whose
// green channel is soft cloudy noise for the slow churn. Sampling a texture is far cheaper for
// the software rasteriser than computing noise for every pixel.

#include <cstdint>
#include <vector>

namespace platform {

// RGBA8, `size` x `size` texels, rows from the top; the same for every run.
std::vector<uint8_t> BuildLavaTexture(int size);

}  // namespace platform
