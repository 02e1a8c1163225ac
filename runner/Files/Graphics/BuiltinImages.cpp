/*
 * Encodes the drawn pictures as blobs, packs them into one block behind a count and a list of
 * records, and serves single images out of such a block. buildTable makes the block and
 * BuiltinImages_DefaultTable holds it in a static; BuiltinImages_Init checks a block and keeps
 * spans into it, which the lookups read. Until Init succeeds the kept table is empty, so
 * BuiltinImages_GetImage finds nothing and BuiltinImages_Contains is false. The kept spans own no
 * memory, so the block must outlive them.
 */
#include "Files/Graphics/BuiltinImages.h"

#include "Files/Graphics/BuiltinImageArt.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Image/ImageContainer.h"
#include "Platform/ByteReader.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace runner
{

namespace
{

// -------------------------------------------------------------------------------------------
// Blob writers
// -------------------------------------------------------------------------------------------

void putU32(std::vector<std::byte>& out, uint32_t v)
{
    // Lowest byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<std::byte>(v >> (8 * i)));
    }
}

std::vector<std::byte> rawBlob(const DecodedImage& image)
{
    std::vector<std::byte> blob;
    blob.reserve(kRawImageHeaderSize + image.pixels.size());
    putU32(blob, kRawImageMagic);
    putU32(blob, static_cast<uint32_t>(image.width));
    putU32(blob, static_cast<uint32_t>(image.height));
    putU32(blob, 0);  // 32-bit RGBA pixels
    const auto* pixels = reinterpret_cast<const std::byte*>(image.pixels.data());
    blob.insert(blob.end(), pixels, pixels + image.pixels.size());
    return blob;
}

// The PNG writer's output: a buffer sized up front, so the write callback never allocates while
// libpng's frames are on the stack. libpng reports errors by a long jump, so this is plain data.
struct PngWriteJob
{
    png_byte* out;
    size_t capacity;
    size_t used;
};

void pngWrite(png_structp png, png_bytep data, png_size_t length)
{
    PngWriteJob* job = static_cast<PngWriteJob*>(png_get_io_ptr(png));
    // used never passes capacity, so the subtraction cannot wrap. png_error does not return, so
    // the copy below runs only when the data fits.
    if (length > job->capacity - job->used)
    {
        png_error(png, "PNG output buffer is full");
    }
    std::memcpy(job->out + job->used, data, length);
    job->used += length;
}

// Needed although memory has nothing to flush: given null, libpng falls back to a flush that
// treats the io pointer as a FILE.
void pngFlush(png_structp)
{}

// Keeps setjmp in a frame without objects that need destructors; the vectors live in pngBlob, so a
// long jump back to here skips none of them.
bool pngWriteStages(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
                    png_bytepp rows, PngWriteJob* job)
{
    if (setjmp(png_jmpbuf(png)))
    {
        return false;
    }
    png_set_write_fn(png, job, pngWrite, pngFlush);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

std::vector<std::byte> pngBlob(const DecodedImage& image)
{
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    // Stored (uncompressed) deflate blocks plus chunk headers bound what libpng can write.
    const size_t rawBytes = (rowBytes + 1) * image.height;
    // For the 64 x 64 glow rawBytes is (256 + 1) x 64 = 16448, the 1 being each row's filter byte,
    // and the buffer gets 16448 + 257 + 1024 = 17729 bytes.
    std::vector<std::byte> out(rawBytes + rawBytes / 64 + 1024);
    std::vector<uint8_t> pixels = image.pixels;
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (size_t y = 0; y < rows.size(); ++y)
    {
        rows[y] = pixels.data() + y * rowBytes;
    }

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    PngWriteJob job{reinterpret_cast<png_byte*>(out.data()), out.size(), 0};
    const bool ok = info != nullptr &&
                    pngWriteStages(png, info, static_cast<png_uint_32>(image.width),
                                   static_cast<png_uint_32>(image.height), rows.data(), &job);
    // Runs after success and failure alike, and copes with either pointer being null.
    png_destroy_write_struct(&png, &info);
    // The images are drawn in code and small; writing them cannot fail short of a broken libpng.
    if (!ok)
    {
        std::fprintf(stderr, "BuiltinImages: could not encode a PNG image\n");
        // buildTable still writes a record of size 0 for this blob, so the later images keep their
        // indices.
        return {};
    }
    out.resize(job.used);
    return out;
}

std::vector<std::byte> buildTable()
{
    std::vector<std::vector<std::byte>> blobs;
    // The push order is the image index and must match the kBuiltinImage constants: blank 0,
    // shapes 1 to 14, font 15, glow 16, start-up 17.
    blobs.push_back(rawBlob(BuiltinArt_Blank()));
    for (int shape = 0; shape < kBuiltinImageShapeCount; ++shape)
    {
        blobs.push_back(rawBlob(BuiltinArt_Shape(shape)));
    }
    blobs.push_back(rawBlob(BuiltinArt_Font()));
    blobs.push_back(pngBlob(BuiltinArt_Glow()));
    blobs.push_back(pngBlob(BuiltinArt_Startup()));

    std::vector<std::byte> table;
    putU32(table, static_cast<uint32_t>(blobs.size()));
    // The blobs start after the count and the records: with 18 images at 4 + 8 x 18 = 148.
    size_t offset = 4 + 8 * blobs.size();
    for (const auto& blob : blobs)
    {
        putU32(table, static_cast<uint32_t>(blob.size()));
        putU32(table, static_cast<uint32_t>(offset));
        offset += blob.size();
    }
    for (const auto& blob : blobs)
    {
        table.insert(table.end(), blob.begin(), blob.end());
    }
    return table;
}

struct BuiltinTable
{
    std::span<const std::byte> block;
    std::vector<std::span<const std::byte>> images;
};

BuiltinTable& keptTable()
{
    static BuiltinTable table;
    return table;
}

}  // namespace

std::span<const std::byte> BuiltinImages_DefaultTable()
{
    static const std::vector<std::byte> table = buildTable();
    return table;
}

Result<void> BuiltinImages_Init(std::span<const std::byte> table)
{
    ByteReader in{table};
    const auto count = in.i32();
    // The loop dereferences size and offset without testing them, so room for all the 8-byte
    // records has to be settled here.
    if (!count || *count < 0 || !in.fits(static_cast<uint64_t>(*count), 8))
    {
        return Error{"built-in images: bad image count", 0};
    }
    BuiltinTable kept;
    kept.block = table;
    for (int32_t i = 0; i < *count; ++i)
    {
        const auto size = in.i32();
        const auto offset = in.i32();
        const auto blob = (*size < 0 || *offset < 0)
                              ? std::nullopt
                              : in.slice(static_cast<size_t>(*offset), static_cast<size_t>(*size));
        if (!blob)
        {
            // Both fields have been read by now, so stepping back 8 gives the position of the
            // failing record.
            return Error{"built-in images: image " + std::to_string(i) + " lies outside the table",
                         in.offset() - 8};
        }
        kept.images.push_back(*blob);
    }
    // Assigned only after every record has passed, so a failed call leaves an earlier table in
    // place.
    keptTable() = std::move(kept);
    return {};
}

std::optional<std::span<const std::byte>> BuiltinImages_GetImage(int index)
{
    const auto& images = keptTable().images;
    if (index < 0 || static_cast<size_t>(index) >= images.size())
    {
        return std::nullopt;
    }
    return images[static_cast<size_t>(index)];
}

bool BuiltinImages_Contains(const void* p)
{
    const auto block = keptTable().block;
    if (block.empty() || p == nullptr)
    {
        return false;
    }
    const auto address = reinterpret_cast<uintptr_t>(p);
    const auto start = reinterpret_cast<uintptr_t>(block.data());
    // Comparing the distance avoids an overflow in start + size; the address just past the end
    // counts as outside.
    return address >= start && address - start < block.size();
}

CTexture* BuiltinImages_CreateTexture(int index)
{
    const auto blob = BuiltinImages_GetImage(index);
    if (!blob)
    {
        return nullptr;
    }
    return GR_D3D_CreateTextureFromImage(*blob, nullptr, true);
}

}  // namespace runner
