// Decoded pixels as every image decoder of the renderer returns them: 32-bit pixels whose bytes
// in memory are red, green, blue, alpha, rows from the top, no padding between rows.
#pragma once

#include <cstdint>
#include <vector>

namespace runner
{

struct ImageSize
{
    int width = 0;
    int height = 0;
};

struct DecodedImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width x height x 4 bytes, RGBA
};

}  // namespace runner
