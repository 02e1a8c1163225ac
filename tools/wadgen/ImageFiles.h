// ImageFiles: GIF and JPEG files for tests and fuzzing, and the seed images of the image
// decoders' fuzzer ("wadgen images DIR").
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wadgen
{

// A GIF file whose logical screen is screenWidth x screenHeight and whose first image is w x h
// at (left, top). The raster byte of image pixel (x, y) is raster(x, y) taken from the image's
// colour map {colours} (a global map); transparent (-1: none) is the graphic-control block's
// transparent index.
struct GifImage
{
    int screenWidth = 1;
    int screenHeight = 1;
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    std::vector<uint32_t> colours;  // 0xRRGGBB each; padded to a power of two
    std::vector<uint8_t> raster;    // width x height indices
    int transparent = -1;
};
Bytes makeGifImage(const GifImage& image);

// A baseline JPEG at the given quality of w x h pixels of components (1 grey or 3 RGB) bytes
// each, rows from the top.
Bytes makeJpegImage(int width, int height, int components, const std::vector<uint8_t>& pixels,
                    int quality = 95);

// Small files of every image format the runner reads, {file name, bytes}.
std::vector<std::pair<std::string, Bytes>> seedImages();

}  // namespace wadgen
