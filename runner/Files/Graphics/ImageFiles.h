// Image files that the game reads and writes at run time: GIF and JPEG decoding (giflib,
// libjpeg) into RGBA pixels, and PNG writing (libpng). PNG decoding is PngDecode.h's.
//
// The decoders take hostile input: every read stays inside the data, and a damaged file gives an
// error, never a crash. Main thread only.
#pragma once

#include "Files/Image/DecodedImage.h"
#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace runner
{

// The first image of a GIF file over its logical screen: each raster byte gives its colour-map
// entry (the global map, else the image's own), alpha 0 for the transparent index of the last
// graphic-control block of the image and 255 otherwise; the screen outside the image stays
// transparent. Errors log "ReadGIF :: a GIF error occured\n" and fail.
Result<DecodedImage> ReadGIF(std::span<const std::byte> data);

// A baseline or progressive JPEG: grey, RGB and four-component images become RGBA pixels with
// alpha 255 (four components are taken as they are). libjpeg's message names a failure; data
// that ends early is finished as if the image ended there, with the warning
// "DecodeJPEG :: the data ends before the image does\n". Refused from the header, before any
// pixel is made: a side above 16384, and more pixels than the bytes after it can hold (each 8 x 8
// block takes at least a bit).
Result<DecodedImage> DecodeJPEG(std::span<const std::byte> data);

// Writes width x height RGBA pixels as an 8-bit RGBA PNG file at path; false when the file
// cannot be opened or libpng fails (each stage logs its "[write_png_file] ..." line).
bool write_png_file(const std::string& path, std::span<const uint32_t> pixels, int width,
                    int height);

// The kind of image the data's first bytes announce.
enum class ImageKind
{
    Unknown,
    Jpeg,  // FF D8 FF
    Gif,   // "GIF8"
    Png,   // 0x89 "PNG"
};
ImageKind SniffImage(std::span<const std::byte> data);

}  // namespace runner
