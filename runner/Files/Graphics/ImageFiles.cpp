/*
 * Decodes GIF and JPEG data into RGBA bytes and writes RGBA pixels as PNG, each through a C
 * library that works by callbacks. libjpeg and libpng report errors by longjmp, so RunJpeg and
 * RunPngWrite hold the setjmp while their callers own the state in one heap object and release it
 * whether the run succeeded or not. The decoders check the stated size before they allocate
 * pixels. Failures come back as an Error from the decoders and as false from the PNG writer.
 */
#include "Files/Graphics/ImageFiles.h"

#include "Files/Image/PngDecode.h"
#include "Platform/Console.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace runner
{

namespace
{

// Larger images are refused before their pixels are allocated (256 MB of RGBA).
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

bool TooLarge(uint64_t width, uint64_t height)
{
    // The 64-bit product cannot wrap for the sides these formats can state. 8192 x 8192 is exactly
    // 2^26 pixels and passes; 8192 x 8193 does not.
    return width == 0 || height == 0 || width * height > kMaxPixels;
}

// ---- GIF
// -----------------------------------------------------------------------------------------

struct GifInput
{
    std::span<const std::byte> data;
    // Bytes already read; never beyond data.size(), which the subtraction in ReadGifBytes relies
    // on.
    size_t at = 0;
};

int ReadGifBytes(GifFileType* gif, GifByteType* out, int length)
{
    auto* in = static_cast<GifInput*>(gif->UserData);
    // All or nothing: with 3 bytes left, a request for 4 copies nothing and returns 0, which
    // giflib takes as a failed read.
    if (length < 0 || static_cast<size_t>(length) > in->data.size() - in->at)
    {
        return 0;
    }
    std::memcpy(out, in->data.data() + in->at, static_cast<size_t>(length));
    in->at += static_cast<size_t>(length);
    return length;
}

Error GifFailure(GifFileType* gif)
{
    if (gif != nullptr)
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
    GetErrorConsole().Output("ReadGIF :: a GIF error occured\n");
    return Error{"ReadGIF :: a GIF error occured"};
}

// ---- JPEG
// ----------------------------------------------------------------------------------------

struct JpegError
{
    // Must stay the first member: JpegErrorExit gets a pointer to it and casts that to the whole
    // JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    // libjpeg requires that error_exit does not return; the jump lands at RunJpeg's setjmp, with
    // the text already formatted for DecodeJPEG to report.
    std::longjmp(error->jump, 1);
}

void JpegQuiet(j_common_ptr, int)
{}

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void JpegInitSource(j_decompress_ptr)
{}

// The memory source; ended is set once the data has run out.
struct JpegSource
{
    // First member for the same reason as in JpegError: libjpeg hands back the address of this
    // part.
    jpeg_source_mgr manager;
    // Keeps the warning to one line, and tells RunJpeg that the buffer holds the end marker
    // instead of file data.
    bool ended = false;
};

// Data that runs out ends the image: libjpeg gets an end marker (with a warning, once) rather
// than being told that nothing came, which it would ask again for without end.
boolean JpegFill(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<JpegSource*>(info->src);
    if (!source->ended)
    {
        source->ended = true;
        GetErrorConsole().Output("DecodeJPEG :: the data ends before the image does\n");
    }
    info->src->next_input_byte = kEndOfImage;
    info->src->bytes_in_buffer = 2;
    return TRUE;
}

void JpegSkip(j_decompress_ptr info, long count)
{
    if (count <= 0)
    {
        return;
    }
    // All the data is in one buffer, so a skip that reaches its end has nothing further to load
    // and goes straight to the end marker.
    if (static_cast<size_t>(count) >= info->src->bytes_in_buffer)
    {
        info->src->bytes_in_buffer = 0;
        JpegFill(info);
        return;
    }
    info->src->next_input_byte += count;
    info->src->bytes_in_buffer -= static_cast<size_t>(count);
}

void JpegTerm(j_decompress_ptr)
{}

// The most pixels a byte of scan data can stand for. An 8 x 8 block of a component takes at
// least one bit (a DC difference of a one-bit code, the least a progressive DC scan writes; a
// sequential scan adds an end of block), and it covers more pixels the less its component is
// sampled: 64 x (the largest factors / its own).
uint64_t JpegPixelsPerByte(const jpeg_decompress_struct& info)
{
    uint64_t perBlock = 64;
    for (int i = 0; i < info.num_components; ++i)
    {
        const jpeg_component_info& c = info.comp_info[i];
        const uint64_t h = c.h_samp_factor > 0 ? uint64_t(c.h_samp_factor) : 1;
        const uint64_t v = c.v_samp_factor > 0 ? uint64_t(c.v_samp_factor) : 1;
        // With 2 x 2 luma and 1 x 1 chroma sampling, a chroma block covers 64 x 2 x 2 = 256
        // pixels, so a byte of eight one-bit blocks stands for up to 2048; a grey image gives 512.
        perBlock = std::max(perBlock, 64 * uint64_t(info.max_h_samp_factor) *
                                          uint64_t(info.max_v_samp_factor) / (h * v));
    }
    return 8 * perBlock;
}

// The decoder's state lives outside the function that calls setjmp, so nothing it changes is
// lost when libjpeg jumps back.
struct JpegDecode
{
    jpeg_decompress_struct info{};
    JpegError error{};
    JpegSource source{};
    std::span<const std::byte> data;
    DecodedImage image;
    std::vector<JSAMPLE> row;
    // Set once the decompressor exists, so DecodeJPEG destroys only what was created.
    bool created = false;
};

bool RunJpeg(JpegDecode* d)
{
    // The error manager goes in before jpeg_create_decompress, which can itself fail through it,
    // and the setjmp comes before the first libjpeg call that can raise an error.
    d->info.err = jpeg_std_error(&d->error.manager);
    d->error.manager.error_exit = JpegErrorExit;
    d->error.manager.emit_message = JpegQuiet;
    if (setjmp(d->error.jump) != 0)
    {
        return false;
    }
    jpeg_create_decompress(&d->info);
    d->created = true;
    // The source is set up after creation because jpeg_create_decompress clears the struct.
    jpeg_source_mgr& source = d->source.manager;
    source.init_source = JpegInitSource;
    source.fill_input_buffer = JpegFill;
    source.skip_input_data = JpegSkip;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = JpegTerm;
    source.next_input_byte = reinterpret_cast<const JOCTET*>(d->data.data());
    source.bytes_in_buffer = d->data.size();
    d->info.src = &source;
    // Data may open with a stream holding only tables; the loop goes on to the image behind it. It
    // ends on truncated data too, as an end marker where a new stream should start is a libjpeg
    // error, which jumps out.
    while (jpeg_read_header(&d->info, FALSE) == JPEG_HEADER_TABLES_ONLY)
    {}
    const JDIMENSION stated[2] = {d->info.image_width, d->info.image_height};
    if (stated[0] > JDIMENSION{kLargestImageSide} || stated[1] > JDIMENSION{kLargestImageSide})
    {
        std::snprintf(d->error.message, sizeof d->error.message,
                      "%u x %u pixels, more than %d on a side", stated[0], stated[1],
                      kLargestImageSide);
        return false;
    }
    if (TooLarge(stated[0], stated[1]))
    {
        std::snprintf(d->error.message, sizeof d->error.message, "JPEG image too large");
        return false;
    }
    // An AC scan before the DC one (which libjpeg only warns of) may end every block of the
    // image in a few bytes: no encoder writes one, and it would leave the bound below none.
    if (d->info.progressive_mode && d->info.Ss != 0)
    {
        std::snprintf(d->error.message, sizeof d->error.message,
                      "a progressive JPEG whose first scan is no DC scan");
        return false;
    }
    // The header has been read up to the first scan: what follows is the scan data (and any
    // later scans). Its bytes bound the pixels, as the image data bounds a PNG's, before libjpeg
    // or this decoder allocates any. An arithmetic-coded JPEG is held to the same bound.
    const uint64_t carried = d->source.ended ? 0 : d->source.manager.bytes_in_buffer;
    // At 2048 pixels a byte, 1000 x 1000 needs at least 488 bytes: 489 x 2048 = 1001472, while 487
    // bytes allow only 999424. After an early end the buffer holds just the marker, so carried
    // counts as 0.
    if (uint64_t{stated[0]} * stated[1] > (carried + 1) * JpegPixelsPerByte(d->info))
    {
        std::snprintf(d->error.message, sizeof d->error.message,
                      "%u x %u pixels, more than its %llu bytes of scan data can hold", stated[0],
                      stated[1], static_cast<unsigned long long>(carried));
        return false;
    }
    jpeg_start_decompress(&d->info);
    const int width = static_cast<int>(d->info.output_width);
    const int height = static_cast<int>(d->info.output_height);
    const int components = d->info.output_components;
    if (components != 1 && components != 3 && components != 4)
    {
        std::snprintf(d->error.message, sizeof d->error.message, "JPEG with %d components",
                      components);
        return false;
    }
    d->image.width = width;
    d->image.height = height;
    d->image.pixels.assign(size_t(width) * size_t(height) * 4, 0);
    d->row.resize(size_t(width) * size_t(components));
    while (d->info.output_scanline < d->info.output_height)
    {
        const size_t y = d->info.output_scanline;
        JSAMPROW rows[1] = {d->row.data()};
        if (jpeg_read_scanlines(&d->info, rows, 1) != 1)
        {
            break;
        }
        uint8_t* out = &d->image.pixels[y * size_t(width) * 4];
        for (int x = 0; x < width; ++x)
        {
            const JSAMPLE* in = &d->row[size_t(x) * size_t(components)];
            if (components == 1)
            {
                out[0] = out[1] = out[2] = in[0];
                out[3] = 255;
            }
            else
            {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                out[3] = components == 4 ? in[3] : 255;
            }
            out += 4;
        }
    }
    jpeg_finish_decompress(&d->info);
    return true;
}

// ---- PNG
// -----------------------------------------------------------------------------------------

struct PngWrite
{
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::span<const uint32_t> pixels;
    int width = 0;
    int height = 0;
    // Kept here rather than in RunPngWrite, so a jump out of libpng skips no destructor and the
    // caller still frees it.
    std::vector<png_bytep> rows;
    // The step in progress; the setjmp branch logs it, so it is set before the calls it describes.
    const char* stage = nullptr;
};

void PngWriteBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* w = static_cast<PngWrite*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, w->file) != length)
    {
        png_error(png, "write failed");
    }
}

void PngFlush(png_structp)
{}

void PngQuiet(png_structp, png_const_charp)
{}

bool RunPngWrite(PngWrite* w)
{
    w->stage = "[write_png_file] Error during init_io\n";
    if (setjmp(png_jmpbuf(w->png)) != 0)
    {
        GetErrorConsole().Output("%s", w->stage);
        return false;
    }
    png_set_write_fn(w->png, w, PngWriteBytes, PngFlush);
    w->stage = "[write_png_file] Error during writing header\n";
    png_set_IHDR(w->png, w->info, static_cast<png_uint_32>(w->width),
                 static_cast<png_uint_32>(w->height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w->png, w->info);
    w->stage = "[write_png_file] Error during writing bytes\n";
    w->rows.resize(static_cast<size_t>(w->height));
    for (int y = 0; y < w->height; ++y)
    {
        // libpng only reads the rows it is given to write.
        w->rows[static_cast<size_t>(y)] = reinterpret_cast<png_bytep>(
            const_cast<uint32_t*>(w->pixels.data() + size_t(y) * size_t(w->width)));
    }
    png_write_image(w->png, w->rows.data());
    w->stage = "[write_png_file] Error during end of write\n";
    png_write_end(w->png, nullptr);
    return true;
}

}  // namespace

ImageKind SniffImage(std::span<const std::byte> data)
{
    // Past the end the lookup gives 0, which occurs in none of the signatures, so short or empty
    // data matches nothing: FF D8 alone is Unknown.
    auto byte = [&](size_t i) { return i < data.size() ? static_cast<uint8_t>(data[i]) : 0; };
    if (byte(0) == 0xFF && byte(1) == 0xD8 && byte(2) == 0xFF)
    {
        return ImageKind::Jpeg;
    }
    if (byte(0) == 'G' && byte(1) == 'I' && byte(2) == 'F' && byte(3) == '8')
    {
        return ImageKind::Gif;
    }
    if (byte(0) == 0x89 && byte(1) == 'P' && byte(2) == 'N' && byte(3) == 'G')
    {
        return ImageKind::Png;
    }
    return ImageKind::Unknown;
}

Result<DecodedImage> ReadGIF(std::span<const std::byte> data)
{
    GifInput input{data, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&input, ReadGifBytes, &error);
    if (gif == nullptr)
    {
        return GifFailure(nullptr);
    }
    // The order matters: opening has read the screen size, which is checked before DGifSlurp
    // decodes the images, and SavedImages[0] may be used only once the count is checked.
    if (TooLarge(gif->SWidth, gif->SHeight) || DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1)
    {
        return GifFailure(gif);
    }
    const SavedImage& first = gif->SavedImages[0];
    int transparent = -1;
    for (int i = 0; i < first.ExtensionBlockCount; ++i)
    {
        const ExtensionBlock& block = first.ExtensionBlocks[i];
        // Bit 0 of the first byte says that the fourth holds a transparent index. A later block
        // with the bit set replaces an earlier one; a block without it leaves the earlier index in
        // place.
        if (block.Function == GRAPHICS_EXT_FUNC_CODE && block.ByteCount == 4 &&
            (block.Bytes[0] & 1) != 0)
        {
            transparent = static_cast<uint8_t>(block.Bytes[3]);
        }
    }
    DecodedImage image;
    image.width = gif->SWidth;
    image.height = gif->SHeight;
    image.pixels.assign(size_t(image.width) * size_t(image.height) * 4, 0);
    const ColorMapObject* map =
        gif->SColorMap != nullptr ? gif->SColorMap : first.ImageDesc.ColorMap;
    if (map != nullptr && first.RasterBits != nullptr)
    {
        const GifImageDesc& d = first.ImageDesc;
        for (int y = 0; y < d.Height; ++y)
        {
            for (int x = 0; x < d.Width; ++x)
            {
                const int sx = d.Left + x;
                const int sy = d.Top + y;
                // The image may be placed partly off the screen; such pixels are skipped so that
                // the write below stays inside the buffer.
                if (sx < 0 || sx >= image.width || sy < 0 || sy >= image.height)
                {
                    continue;
                }
                const int index = first.RasterBits[size_t(y) * size_t(d.Width) + size_t(x)];
                // With a 10-wide screen and the image at (2, 1), raster pixel (3, 2) lands at (5,
                // 3), byte (3 x 10 + 5) x 4 = 140.
                uint8_t* out = &image.pixels[(size_t(sy) * size_t(image.width) + size_t(sx)) * 4];
                // An index beyond the map keeps the zeroed colour, so it shows as opaque black
                // unless it is the transparent one.
                if (index < map->ColorCount)
                {
                    out[0] = map->Colors[index].Red;
                    out[1] = map->Colors[index].Green;
                    out[2] = map->Colors[index].Blue;
                }
                out[3] = index == transparent ? 0 : 255;
            }
        }
    }
    // Only now, as first and map point into memory that giflib frees here.
    DGifCloseFile(gif, &error);
    return image;
}

Result<DecodedImage> DecodeJPEG(std::span<const std::byte> data)
{
    auto d = std::make_unique<JpegDecode>();
    d->data = data;
    const bool ok = RunJpeg(d.get());
    if (d->created)
    {
        jpeg_destroy_decompress(&d->info);
    }
    if (!ok)
    {
        return Error{std::string("DecodeJPEG :: ") + d->error.message};
    }
    return std::move(d->image);
}

bool write_png_file(const std::string& path, std::span<const uint32_t> pixels, int width,
                    int height)
{
    // Checked first, so the row pointers built later lie inside pixels and no file is created for
    // bad arguments.
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height))
    {
        return false;
    }
    auto w = std::make_unique<PngWrite>();
    w->file = std::fopen(path.c_str(), "wb");
    if (w->file == nullptr)
    {
        return false;
    }
    w->pixels = pixels;
    w->width = width;
    w->height = height;
    bool ok = false;
    w->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, PngQuiet);
    if (w->png == nullptr)
    {
        GetErrorConsole().Output("[write_png_file] png_create_write_struct failed\n");
    }
    else
    {
        w->info = png_create_info_struct(w->png);
        if (w->info == nullptr)
        {
            GetErrorConsole().Output("[write_png_file] png_create_info_struct failed\n");
        }
        else
        {
            ok = RunPngWrite(w.get());
        }
        png_destroy_write_struct(&w->png, &w->info);
    }
    // fclose comes first in the expression so that the file is closed even after a failure;
    // buffered bytes that cannot be written then also give false.
    ok = std::fclose(w->file) == 0 && ok;
    return ok;
}

}  // namespace runner
