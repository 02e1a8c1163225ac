/*
 * Encodes small images in memory: GIF through giflib's write callback, JPEG into a buffer that
 * libjpeg allocates. Both encoders read a sample missing from the end of the pixel array as 0, so
 * a short array still gives an image of the full size. The seed list runs 6 x 4 test patterns
 * through these two and through the PNG, raw and codec writers.
 */
#include "wadgen/ImageFiles.h"

#include "wadgen/ChunkTxtr.h"

#include <gif_lib.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace wadgen
{

Bytes makeGifImage(const GifImage& image)
{
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(
        &out,
        [](GifFileType* g, const GifByteType* data, int length) {
            auto* bytes = static_cast<Bytes*>(g->UserData);
            for (int i = 0; i < length; ++i)
            {
                bytes->push_back(static_cast<std::byte>(data[i]));
            }
            return length;
        },
        &error);
    if (gif == nullptr)
    {
        return out;
    }
    // A GIF colour map has a power of two of entries, from 2 to 256: five colours take the size
    // from 2 to 4 to 8. The three spare entries stay zeroed, which is black, and colours past the
    // 256th are dropped.
    int size = 2;
    while (size < static_cast<int>(image.colours.size()) && size < 256)
    {
        size *= 2;
    }
    std::vector<GifColorType> colours(static_cast<size_t>(size));
    for (size_t i = 0; i < image.colours.size() && i < colours.size(); ++i)
    {
        const uint32_t c = image.colours[i];
        colours[i] = {GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)};
    }
    ColorMapObject* map = GifMakeMapObject(size, colours.data());
    EGifPutScreenDesc(gif, image.screenWidth, image.screenHeight, 8, 0, map);
    if (image.transparent >= 0)
    {
        // A control block applies to the image that follows it, so it has to be written before the
        // image descriptor.
        GraphicsControlBlock control{};
        control.TransparentColor = image.transparent;
        GifByteType extension[4] = {};
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    }
    EGifPutImageDesc(gif, image.left, image.top, image.width, image.height, false, nullptr);
    std::vector<GifByteType> row(static_cast<size_t>(image.width));
    for (int y = 0; y < image.height; ++y)
    {
        for (int x = 0; x < image.width; ++x)
        {
            const size_t at = static_cast<size_t>(y * image.width + x);
            row[static_cast<size_t>(x)] = at < image.raster.size() ? image.raster[at] : 0;
        }
        EGifPutLine(gif, row.data(), image.width);
    }
    // Closing writes the trailer through the callback, so the bytes are complete only after this
    // call. The screen descriptor took its own copy of the map, which leaves this one to be freed
    // here.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

Bytes makeJpegImage(int width, int height, int components, const std::vector<uint8_t>& pixels,
                    int quality)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // Starting from null and 0 makes the library allocate the buffer with malloc; destroying the
    // compressor does not release it, hence the free at the end.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    // The defaults depend on the colour space, so it is set before them; the quality comes after,
    // as the defaults would reset it.
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(components);
    std::vector<JSAMPLE> row(stride);
    while (info.next_scanline < info.image_height)
    {
        const size_t at = size_t(info.next_scanline) * stride;
        for (size_t i = 0; i < stride; ++i)
        {
            row[i] = at + i < pixels.size() ? pixels[at + i] : 0;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Finishing writes out the last bytes and settles buffer and size, so the copy must come after
    // it.
    jpeg_finish_compress(&info);
    Bytes out(size);
    std::memcpy(out.data(), buffer, size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

std::vector<std::pair<std::string, Bytes>> seedImages()
{
    constexpr int kW = 6;
    constexpr int kH = 4;
    std::vector<uint8_t> rgba;
    std::vector<uint8_t> rgb;
    for (int i = 0; i < kW * kH; ++i)
    {
        // The largest value is 23 * 11 = 253, which still fits a byte.
        const auto v = static_cast<uint8_t>(i * 11);
        rgba.insert(rgba.end(), {v, uint8_t(255 - v), uint8_t(i), uint8_t(i % 2 ? 255 : 128)});
        rgb.insert(rgb.end(), {v, uint8_t(255 - v), uint8_t(i)});
    }
    GifImage gif;
    gif.screenWidth = 8;
    gif.screenHeight = 6;
    gif.left = 1;
    gif.top = 2;
    gif.width = kW;
    gif.height = kH;
    gif.colours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    for (int i = 0; i < kW * kH; ++i)
    {
        gif.raster.push_back(static_cast<uint8_t>(i % 4));
    }
    gif.transparent = 3;
    // The grey samples are the first 24 of the 72 interleaved RGB bytes, not a brightness computed
    // per pixel.
    std::vector<uint8_t> grey(rgb.begin(), rgb.begin() + kW * kH);
    return {
        {"image.gif", makeGifImage(gif)},
        {"rgb.jpg", makeJpegImage(kW, kH, 3, rgb)},
        {"grey.jpg", makeJpegImage(kW, kH, 1, grey)},
        {"image.png", makePngImage(kW, kH, rgba)},
        {"image.raw", makeRawImage(kW, kH, rgba)},
        {"image.fioq", makeCodecImage(kW, kH, rgba)},
        {"image.2zoq", makePackedCodecImage(kW, kH, rgba)},
    };
}

}  // namespace wadgen
