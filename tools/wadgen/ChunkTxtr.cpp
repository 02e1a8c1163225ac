/*
 * Writes texture-page items and texture pages, and builds the image blobs that pages carry. The
 * chunk writers first emit an offset list of label references and bind those labels as the records
 * follow; item labels can be made beforehand, so that a chunk written earlier can already point at
 * items. The image makers are independent of the chunk writers: each returns a complete byte blob
 * that a caller can store in TexturePageData::blob. They share the small put helpers, which append
 * to a byte buffer.
 */
#include "wadgen/ChunkTxtr.h"

#include <bzlib.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace wadgen
{

namespace
{

void put(Bytes& out, std::initializer_list<uint8_t> bytes)
{
    for (uint8_t b : bytes)
    {
        out.push_back(static_cast<std::byte>(b));
    }
}

// Little-endian, and only the low 16 bits are kept, so the codec headers can hold sizes up to
// 65535.
void putU16(Bytes& out, uint32_t v)
{
    put(out, {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
}

void putU32(Bytes& out, uint32_t v)
{
    put(out, {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
              static_cast<uint8_t>(v >> 24)});
}

// PNG stores its integers high byte first, unlike the other containers here.
void putU32BigEndian(Bytes& out, uint32_t v)
{
    put(out, {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
              static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
}

void putText(Bytes& out, std::string_view text)
{
    for (char c : text)
    {
        out.push_back(static_cast<std::byte>(c));
    }
}

// One PNG chunk: length, type, data, CRC of type and data.
void pngChunk(Bytes& out, std::string_view type, const Bytes& data)
{
    // The length counts the data alone, without the type or the CRC; for IEND it is 0.
    putU32BigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    putText(out, type);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC runs over the bytes already appended from start on, so type and data must both be in
    // place before it is taken.
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(out.data() + start),
                            static_cast<uInt>(out.size() - start));
    putU32BigEndian(out, static_cast<uint32_t>(crc));
}

// The head of a "RAW " blob: magic, u32 width, u32 height, u32 pixel format.
Bytes rawHeader(int width, int height, uint32_t format)
{
    Bytes out;
    putText(out, "RAW ");
    putU32(out, static_cast<uint32_t>(width));
    putU32(out, static_cast<uint32_t>(height));
    putU32(out, format);
    return out;
}

// The head of a "fioq" or "2zoq" blob: magic, u16 width, u16 height.
Bytes codecHeader(std::string_view magic, int width, int height)
{
    Bytes out;
    putText(out, magic);
    putU16(out, static_cast<uint32_t>(width));
    putU16(out, static_cast<uint32_t>(height));
    return out;
}

}  // namespace

void writeTexturePageItemChunk(ChunkWriter& w, const std::vector<TexturePageItemData>& items,
                               std::vector<Label>* labels)
{
    w.u32(static_cast<uint32_t>(items.size()));
    // Labels made in advance (by chunks written before this one) are bound as they are.
    std::vector<Label> made;
    // A list of any other length is ignored and every item gets a new label. References already
    // made to the ignored labels do not reach these items, and DataFile::build fails on a label
    // that was never bound.
    if (labels != nullptr && labels->size() == items.size())
    {
        made = *labels;
    }
    for (size_t i = 0; i < items.size(); ++i)
    {
        // True for each item when no labels were taken over, and for none when they were.
        if (made.size() <= i)
        {
            made.push_back(w.file().newLabel());
        }
        w.recordRef(made[i]);
    }
    for (size_t i = 0; i < items.size(); ++i)
    {
        const TexturePageItemData& t = items[i];
        w.bind(made[i]);
        // The order of this list is the field order in the file; eleven 16-bit values make the
        // 22-byte item.
        for (int16_t v : {t.sourceX, t.sourceY, t.sourceWidth, t.sourceHeight, t.targetX, t.targetY,
                          t.targetWidth, t.targetHeight, t.originalWidth, t.originalHeight, t.page})
        {
            w.i16(v);
        }
    }
    if (labels != nullptr)
    {
        *labels = std::move(made);
    }
}

std::vector<Label> addTexturePageItemChunk(DataFile& file,
                                           const std::vector<TexturePageItemData>& items,
                                           std::vector<Label> labels)
{
    // The lambda runs before addChunk returns, so labels already holds the bound labels at the
    // return below.
    file.addChunk("TPAG", [&](ChunkWriter& w) { writeTexturePageItemChunk(w, items, &labels); });
    return labels;
}

std::vector<Label> newTexturePageLabels(DataFile& file, size_t count)
{
    std::vector<Label> labels;
    for (size_t i = 0; i < count; ++i)
    {
        labels.push_back(file.newLabel());
    }
    return labels;
}

void writeTexturePageChunk(ChunkWriter& w, const std::vector<TexturePageData>& pages,
                           bool newFormat)
{
    w.u32(static_cast<uint32_t>(pages.size()));
    std::vector<Label> records;
    std::vector<Label> blobs;
    for (size_t i = 0; i < pages.size(); ++i)
    {
        // Two labels per page, because all records are written before the first blob and each
        // record must refer ahead to its blob.
        records.push_back(w.file().newLabel());
        blobs.push_back(w.file().newLabel());
        w.recordRef(records.back());
    }
    for (size_t i = 0; i < pages.size(); ++i)
    {
        w.bind(records[i]);
        w.u32(pages[i].flags);
        // The extra word makes a record 12 bytes instead of 8. It sits between the flags and the
        // blob offset, so a reader has to know the format to find the blob.
        if (newFormat)
        {
            w.u32(pages[i].generatedMips);
        }
        w.recordRef(blobs[i]);
    }
    for (size_t i = 0; i < pages.size(); ++i)
    {
        w.bind(blobs[i]);
        w.bytes(pages[i].blob);
    }
}

void addTexturePageChunk(DataFile& file, const std::vector<TexturePageData>& pages, bool newFormat)
{
    file.addChunk("TXTR", [&](ChunkWriter& w) { writeTexturePageChunk(w, pages, newFormat); });
}

Bytes makeRawImage(int width, int height, const std::vector<uint8_t>& rgba)
{
    // Format 0 stands for four bytes per pixel. The size of rgba is not compared with width and
    // height.
    Bytes out = rawHeader(width, height, 0);
    for (uint8_t b : rgba)
    {
        out.push_back(static_cast<std::byte>(b));
    }
    return out;
}

Bytes makeRawImage565(int width, int height, const std::vector<uint16_t>& words)
{
    Bytes out = rawHeader(width, height, 1);
    for (uint16_t v : words)
    {
        // Each 5:6:5 word goes out low byte first.
        putU16(out, v);
    }
    return out;
}

Bytes makePngImage(int width, int height, const std::vector<uint8_t>& rgba)
{
    Bytes out;
    put(out, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
    Bytes header;
    putU32BigEndian(header, static_cast<uint32_t>(width));
    putU32BigEndian(header, static_cast<uint32_t>(height));
    put(header, {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    pngChunk(out, "IHDR", header);
    // Rows with filter type 0, deflated.
    std::vector<uint8_t> raw;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
    {
        // The filter byte precedes each row, so a 2 x 2 image gives 2 x (1 + 8) = 18 bytes to
        // deflate.
        raw.push_back(0);
        // Needs rgba to hold at least width x height x 4 bytes, as the iterators are not checked
        // against its end.
        raw.insert(raw.end(), rgba.begin() + static_cast<ptrdiff_t>(y * rowBytes),
                   rgba.begin() + static_cast<ptrdiff_t>((y + 1) * rowBytes));
    }
    // packedSize starts as the worst-case capacity. compress replaces it with the length really
    // written, and only that many bytes are copied into IDAT.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    Bytes data;
    for (uLongf i = 0; i < packedSize; ++i)
    {
        data.push_back(static_cast<std::byte>(packed[i]));
    }
    pngChunk(out, "IDAT", data);
    pngChunk(out, "IEND", {});
    return out;
}

Bytes makeBlankPngImage(int width, int height)
{
    Bytes out;
    put(out, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
    Bytes header;
    putU32BigEndian(header, static_cast<uint32_t>(width));
    putU32BigEndian(header, static_cast<uint32_t>(height));
    put(header, {1, 0, 0, 0, 0});  // 1-bit grey, no interlace
    pngChunk(out, "IHDR", header);
    // Each row is its filter byte and zero bits; deflated a row at a time.
    const std::vector<uint8_t> row(1 + (static_cast<size_t>(width) + 7) / 8, 0);
    // Streaming one shared zero row keeps memory small: the full image is never built, only its
    // compressed form. At one bit per pixel a width of 10 needs 1 + (10 + 7) / 8 = 3 bytes per
    // row.
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    std::vector<uint8_t> packed;
    std::vector<uint8_t> block(1 << 16);
    // The extra pass at y == height supplies no input and asks for Z_FINISH, which flushes what
    // deflate still holds and writes the stream's trailer.
    for (int y = 0; y <= height; ++y)
    {
        // zlib declares next_in without const by default, but deflate only reads from it.
        z.next_in = const_cast<Bytef*>(row.data());
        z.avail_in = y < height ? static_cast<uInt>(row.size()) : 0;
        const int flush = y < height ? Z_NO_FLUSH : Z_FINISH;
        // A completely filled block may mean more output is pending, so deflate is called again
        // until it leaves room in the block.
        do
        {
            z.next_out = block.data();
            z.avail_out = static_cast<uInt>(block.size());
            deflate(&z, flush);
            packed.insert(packed.end(), block.data(), z.next_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    Bytes data;
    for (uint8_t b : packed)
    {
        data.push_back(static_cast<std::byte>(b));
    }
    pngChunk(out, "IDAT", data);
    pngChunk(out, "IEND", {});
    return out;
}

Bytes makeCodecImage(int width, int height, const std::vector<uint8_t>& rgba)
{
    Bytes out = codecHeader("fioq", width, height);
    putU32(out, 0);
    // The bound i + 3 leaves out an incomplete pixel at the end of rgba.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    {
        // Five bytes per pixel: the op byte, then red, green, blue and alpha. No pixel depends on
        // the one before it.
        put(out, {0xFF, rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]});
    }
    return out;
}

Bytes makePackedCodecImage(int width, int height, const std::vector<uint8_t>& rgba)
{
    Bytes inner = makeCodecImage(width, height, rgba);
    // bzip2 asks for an output buffer one percent larger than the input plus 600 bytes, which
    // covers data that does not shrink.
    unsigned int packedSize = static_cast<unsigned int>(inner.size() + inner.size() / 100 + 600);
    std::vector<char> packed(packedSize);
    // packedSize goes in as the capacity and comes back as the stream length. The last three
    // arguments are the largest block size, no messages and the default work factor.
    BZ2_bzBuffToBuffCompress(packed.data(), &packedSize, reinterpret_cast<char*>(inner.data()),
                             static_cast<unsigned int>(inner.size()), 9, 0, 0);
    // The size appears twice: here in the clear, and again in the "fioq" header inside the
    // compressed stream.
    Bytes out = codecHeader("2zoq", width, height);
    for (unsigned int i = 0; i < packedSize; ++i)
    {
        out.push_back(static_cast<std::byte>(packed[i]));
    }
    return out;
}

Bytes makeBlankCodecImage(int width, int height, bool packed)
{
    Bytes inner = codecHeader("fioq", width, height);
    putU32(inner, 0);
    // Multiplied in 64 bits so that large sizes do not overflow int. A zero width or height gives
    // no runs at all.
    for (uint64_t left = static_cast<uint64_t>(width) * static_cast<uint64_t>(height); left > 0;)
    {
        // 8224 is 33 + 8191, the longest run whose remainder fits the 13 bits of the two-byte op.
        const uint64_t run = std::min<uint64_t>(left, 8224);
        if (run >= 33)
        {
            // The top five bits of n share the first byte with the op, the low eight fill the
            // second. For 100 x 100 pixels the first run is 8224, n = 8191, bytes 7F FF; the
            // remaining 1776 give n = 1743, bytes 66 CF.
            const uint64_t n = run - 33;
            put(inner, {static_cast<uint8_t>(0x60 | (n >> 8)), static_cast<uint8_t>(n & 0xFF)});
        }
        else
        {
            // Runs of 1 to 32 fit one byte as run - 1, so 4 pixels become 43.
            put(inner, {static_cast<uint8_t>(0x40 | (run - 1))});
        }
        left -= run;
    }
    if (!packed)
    {
        return inner;
    }
    unsigned int packedSize = static_cast<unsigned int>(inner.size() + inner.size() / 100 + 600);
    std::vector<char> bytes(packedSize);
    BZ2_bzBuffToBuffCompress(bytes.data(), &packedSize, reinterpret_cast<char*>(inner.data()),
                             static_cast<unsigned int>(inner.size()), 9, 0, 0);
    Bytes out = codecHeader("2zoq", width, height);
    for (unsigned int i = 0; i < packedSize; ++i)
    {
        out.push_back(static_cast<std::byte>(bytes[i]));
    }
    return out;
}

}  // namespace wadgen
