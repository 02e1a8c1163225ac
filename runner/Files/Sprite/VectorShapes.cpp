// The vector data reader: header and shared JPEG tables, items with their subshapes, fill
// styles and paths, embedded bitmaps, frames with their display items, and run-length masks.
#include "Files/Sprite/VectorShapes.h"

#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/ImageFiles.h"
#include "Files/Image/PngDecode.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace runner
{

bool g_vectorAntiAliasing = false;
float g_vectorAntiAliasingLevel = 1.0f;

namespace
{

constexpr float kTwentieth = 0.05f;

// Little-endian words over the data; a read past the end fails the whole read and gives 0.
class WordReader
{
public:
    // The reader keeps only a view of the data and starts at word 0, so the bytes have to outlive
    // it and the spans that Bytes hands out.
    explicit WordReader(std::span<const std::byte> data) : data_(data) {}

    uint32_t U32()
    {
        // pos_ moves only after a successful check, so it stays at or below data_.size() and the
        // subtraction cannot wrap. Comparing the bytes left, not pos_ + 4, also avoids an overflow
        // in the sum.
        if (failed_ || data_.size() - pos_ < 4)
        {
            Fail("the data ends early");
            return 0;
        }
        uint32_t v = 0;
        // memcpy allows a source address that is not a multiple of 4. The bytes are taken in the
        // host's order, so the words come out right on a little-endian host.
        std::memcpy(&v, data_.data() + pos_, 4);
        pos_ += 4;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32()
    {
        // The bits are copied, not converted by value: the word 0x3F800000 gives 1.0f. After a
        // failure the word is 0, which gives 0.0f.
        const uint32_t bits = U32();
        float f = 0;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    // length bytes, then the position padded to a multiple of 4 past them.
    std::span<const std::byte> Bytes(uint64_t length)
    {
        // A length of 5 is padded to 8 and a length of 8 stays 8. The argument is 64 bits wide so
        // that a sum of several 32-bit lengths and the added 3 cannot wrap.
        const uint64_t padded = (length + 3) & ~uint64_t(3);
        // The padding has to be present too: a block of 5 bytes with only 6 left fails. A failed
        // call returns an empty span and leaves the position where it was.
        if (failed_ || padded > data_.size() - pos_)
        {
            Fail("a block runs past the data");
            return {};
        }
        const auto out = data_.subspan(pos_, static_cast<size_t>(length));
        pos_ += static_cast<size_t>(padded);
        return out;
    }
    // count records of wordsEach words fit in what is left: counts never allocate past the data.
    bool Fits(uint64_t count, uint64_t wordsEach)
    {
        // All callers pass counts that started as 32-bit words and small factors, so the product
        // stays within 64 bits. The check is a lower bound: it keeps a resize in proportion to the
        // data, while the reads that follow still check themselves.
        if (!failed_ && count * wordsEach * 4 > data_.size() - pos_)
        {
            Fail("a count runs past the data");
        }
        return !failed_;
    }
    void Fail(const char* why)
    {
        // Only the first reason is kept. Reads after it return zeros or empty spans, so callers
        // may go on for a while and test failed() later without losing the original error.
        if (!failed_)
        {
            failed_ = true;
            error_ = why;
        }
    }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

private:
    std::span<const std::byte> data_;
    size_t pos_ = 0;
    bool failed_ = false;
    std::string error_;
};

// Reads one full word per element whatever T is, so a uint16_t index also takes 4 bytes in the
// data. When the count does not fit, out is left as it was and the reader is marked failed.
template <typename T>
void ReadWords(WordReader& in, uint64_t count, std::vector<T>& out)
{
    if (!in.Fits(count, 1))
    {
        return;
    }
    out.resize(static_cast<size_t>(count));
    for (T& v : out)
    {
        if constexpr (std::is_same_v<T, float>)
        {
            v = in.F32();
        }
        else
        {
            v = static_cast<T>(in.U32());
        }
    }
}

// Nine floats of a 3 x 3 matrix in rows; the first two rows are kept.
void ReadMatrix(WordReader& in, float (&m)[6])
{
    // All nine floats have to be read even though the last three are dropped, otherwise the next
    // field would be read from the matrix's third row.
    float all[9];
    for (float& v : all)
    {
        v = in.F32();
    }
    std::copy(all, all + 6, m);
}

// Bakes the stops into a lookup texture: a strip of 256 x 1 texels for type 0, a disc in 64 x 64
// for type 1. Any other type makes no texture and fill.texture keeps its -1, which the destructor
// skips.
void MakeGradientTexture(VectorFill& fill)
{
    if (fill.gradientType == 0)
    {
        std::vector<uint32_t> texels(256);
        for (int x = 0; x < 256; ++x)
        {
            texels[size_t(x)] = VectorGradient_ColourAt(fill, x);
        }
        fill.texture = GR_Texture_CreateFromPixels(256, 1, texels);
    }
    else if (fill.gradientType == 1)
    {
        std::vector<uint32_t> texels(64 * 64);
        for (int j = 0; j < 64; ++j)
        {
            for (int i = 0; i < 64; ++i)
            {
                // The centre is texel (31, 31) and the radius 31 texels. At i = 46, j = 31 the
                // distance is 15, so the ratio is 15 / 31 * 255 = 123 after truncation. Column 63
                // gives 263 and the corners more, which VectorGradient_ColourAt limits to 255.
                const float distance = std::sqrt(float((i - 31) * (i - 31) + (j - 31) * (j - 31)));
                texels[size_t(j) * 64 + size_t(i)] =
                    VectorGradient_ColourAt(fill, static_cast<int32_t>(distance / 31.0f * 255.0f));
            }
        }
        fill.texture = GR_Texture_CreateFromPixels(64, 64, texels);
    }
}

// Reads one fill record, whose length depends on its kind and, for gradients, on the version. The
// textures are not made here: PrepareTextures does that at the first draw.
VectorFill ReadFill(WordReader& in, uint32_t version)
{
    VectorFill fill;
    fill.kind = in.I32();
    switch (fill.kind)
    {
        case kVectorFillSolid:
            fill.colour = in.U32();
            break;
        case kVectorFillGradient:
        {
            fill.gradientType = in.I32();
            // This word exists only from version 8 on. Reading it from older data would shift the
            // matrix and the stops by one word.
            if (version >= 8)
            {
                fill.pageIndex = in.I32();
            }
            ReadMatrix(in, fill.matrix);
            const uint32_t count = in.U32();
            // Each stop takes two words. On failure the stops stay empty, and the loop in
            // ReadSubshape ends because the reader has failed.
            if (!in.Fits(count, 2))
            {
                break;
            }
            fill.stops.resize(count);
            for (VectorGradientStop& stop : fill.stops)
            {
                stop.ratio = in.U32();
                stop.colour = in.U32();
            }
            break;
        }
        case kVectorFillBitmap:
            // Any bit other than bit 1 clamps; bit 1 alone (or none) repeats.
            fill.clamped = (in.U32() & ~2u) != 0;
            // VectorShapes_Read later replaces this id with an index into the items, or with -1
            // when no bitmap matches.
            fill.bitmapItem = in.I32();  // an id until the items are linked
            ReadMatrix(in, fill.matrix);
            break;
        default:
            // No record follows: paths using it are not drawn.
            fill.kind = kVectorFillNone;
            break;
    }
    return fill;
}

// Reads all counts first and then the arrays in the same order, so a new array needs both its
// count and its data placed to match. In data older than version 5 or 6 the missing fringe counts
// stay 0 and their arrays come out empty.
void ReadPath(WordReader& in, uint32_t version, VectorPath& path)
{
    // The word is skipped, but it has to be consumed to reach the fill index.
    in.U32();
    path.fill = in.I32();
    path.line = in.I32();
    const uint32_t vertexCount = in.U32();
    const uint32_t edgeCount = in.U32();
    const uint32_t faceCount = in.U32();
    const uint32_t lineVertexCount = in.U32();
    const uint32_t lineFaceCount = in.U32();
    uint32_t fringeEdgeCount = 0, fringeOffsetCount = 0;
    uint32_t lineFringeEdgeCount = 0, lineFringeOffsetCount = 0;
    if (version >= 5)
    {
        fringeEdgeCount = in.U32();
        fringeOffsetCount = in.U32();
    }
    if (version >= 6)
    {
        lineFringeEdgeCount = in.U32();
        lineFringeOffsetCount = in.U32();
    }
    std::vector<uint32_t> edges;
    ReadWords(in, uint64_t(vertexCount) * 2, path.vertices);
    // The edges are read only to move past them. They go into a local vector and are dropped on
    // return.
    ReadWords(in, uint64_t(edgeCount) * 2, edges);
    ReadWords(in, uint64_t(faceCount) * 3, path.faces);
    ReadWords(in, uint64_t(lineVertexCount) * 2, path.lineVertices);
    ReadWords(in, uint64_t(lineFaceCount) * 3, path.lineFaces);
    ReadWords(in, uint64_t(fringeEdgeCount) * 2, path.fringeEdges);
    ReadWords(in, uint64_t(fringeOffsetCount) * 2, path.fringeOffsets);
    ReadWords(in, uint64_t(lineFringeEdgeCount) * 2, path.lineFringeEdges);
    ReadWords(in, uint64_t(lineFringeOffsetCount) * 2, path.lineFringeOffsets);
    // Faces and edges naming vertices that are not there are damaged data.
    auto inside = [](const std::vector<uint16_t>& indices, size_t count) {
        return std::all_of(indices.begin(), indices.end(),
                           [count](uint16_t i) { return i < count; });
    };
    // A fringe edge's index is used for both a vertex and its offset, so it has to lie inside the
    // shorter of the two arrays. With 12 vertex floats and 8 offset floats the limit is min(12, 8)
    // / 2 = 4, so indices 0 to 3 pass. Empty index lists pass as well.
    if (!in.failed() &&
        (!inside(path.faces, path.vertices.size() / 2) ||
         !inside(path.lineFaces, path.lineVertices.size() / 2) ||
         !inside(path.fringeEdges, std::min(path.vertices.size(), path.fringeOffsets.size()) / 2) ||
         !inside(path.lineFringeEdges,
                 std::min(path.lineVertices.size(), path.lineFringeOffsets.size()) / 2)))
    {
        in.Fail("a face or edge names a vertex that is not there");
    }
}

void ReadSubshape(WordReader& in, uint32_t version, VectorSubshape& subshape)
{
    const uint32_t fillCount = in.U32();
    const uint32_t lineCount = in.U32();
    const uint32_t pathCount = in.U32();
    // The smallest records set these factors: a fill can be its kind word alone, a line is one
    // colour, and a path has at least 8 words, the skipped one, fill, line and five counts.
    if (!in.Fits(fillCount, 1) || !in.Fits(lineCount, 1) || !in.Fits(pathCount, 8))
    {
        return;
    }
    subshape.fills.reserve(fillCount);
    for (uint32_t i = 0; i < fillCount && !in.failed(); ++i)
    {
        subshape.fills.push_back(ReadFill(in, version));
    }
    ReadWords(in, lineCount, subshape.lineColours);
    subshape.paths.resize(pathCount);
    for (VectorPath& path : subshape.paths)
    {
        if (in.failed())
        {
            break;
        }
        ReadPath(in, version, path);
    }
}

// Fills in a bitmap item in one of two layouts. From version 8 on it is just four words, the last
// a page entry index; before that three lengths and the encoded bytes follow. The spans refer into
// the data and nothing is decoded here.
void ReadBitmapItem(WordReader& in, uint32_t version, VectorItem& item)
{
    item.format = in.I32();
    item.width = in.I32();
    item.height = in.I32();
    if (version >= 8)
    {
        item.pageIndex = in.I32();
        return;
    }
    const uint64_t a = in.U32();
    const uint64_t b = in.U32();
    const uint64_t c = in.U32();
    // The three blobs lie back to back and only their sum is padded. Lengths 5, 2 and 0 take 7
    // bytes and one byte of padding, so reading them by three separate Bytes calls would start the
    // second blob at the wrong place.
    const std::span<const std::byte> all = in.Bytes(a + b + c);
    if (!in.failed())
    {
        item.image = all.subspan(0, a);
        item.second = all.subspan(a, b);
        item.third = all.subspan(a + b, c);
    }
}

// Decoded pixels of an embedded bitmap in one of the formats 0-9, or nothing.
std::vector<uint32_t> DecodeEmbedded(const VectorItem& item, std::span<const std::byte> tables,
                                     int32_t& outW, int32_t& outH)
{
    // The size comes from the decoded image, not from the item's fields. The copy takes width *
    // height * 4 bytes, so the decoder's buffer has to hold four bytes per pixel.
    auto fromDecoded = [&](const DecodedImage& d) {
        outW = d.width;
        outH = d.height;
        std::vector<uint32_t> pixels(size_t(d.width) * size_t(d.height));
        std::memcpy(pixels.data(), d.pixels.data(), pixels.size() * 4);
        return pixels;
    };
    const int32_t width = item.width;
    const int32_t height = item.height;
    outW = width;
    outH = height;
    switch (item.format)
    {
        case 0:
        case 1:
        case 2:
        {
            std::vector<std::byte> joined;
            if (item.format == 0)
            {
                // A format 0 image relies on the shared tables from the start of the data, so they
                // go in front of it to form one stream. Formats 1 and 2 are decoded from their own
                // bytes.
                joined.assign(tables.begin(), tables.end());
            }
            joined.insert(joined.end(), item.image.begin(), item.image.end());
            Result<DecodedImage> d = DecodeJPEG(joined);
            if (!d)
            {
                return {};
            }
            std::vector<uint32_t> pixels = fromDecoded(*d);
            if (item.format == 2)
            {
                // The alpha plane: one zlib-packed byte per pixel.
                std::vector<uint8_t> alpha(pixels.size());
                uLongf size = static_cast<uLongf>(alpha.size());
                // On success size holds the number of bytes unpacked, so a short plane changes
                // only the first pixels. A plane longer than the image makes uncompress fail, and
                // then the pixels keep the alpha the decoder gave them.
                if (uncompress(alpha.data(), &size,
                               reinterpret_cast<const Bytef*>(item.second.data()),
                               static_cast<uLong>(item.second.size())) == Z_OK)
                {
                    for (size_t i = 0; i < size; ++i)
                    {
                        pixels[i] = (pixels[i] & 0x00FFFFFFu) | uint32_t(alpha[i]) << 24;
                    }
                }
            }
            return pixels;
        }
        case 3:
        {
            Result<DecodedImage> d = PNG_Decode(item.image);
            return d ? fromDecoded(*d) : std::vector<uint32_t>{};
        }
        case 4:
        {
            Result<DecodedImage> d = ReadGIF(item.image);
            return d ? fromDecoded(*d) : std::vector<uint32_t>{};
        }
        case 5:
        case 8:
        {
            if (width <= 0 || height <= 0)
            {
                return {};
            }
            // Rows of palette indices are padded to a multiple of 4 bytes: a width of 5 gives a
            // stride of 8.
            const size_t stride = (size_t(width) + 3) & ~size_t(3);
            const size_t entries = item.third.size() / 4;
            // Dividing avoids the product of stride and height, which could overflow. The check
            // also bounds the pixel buffer by the bytes present, which is why this case needs no
            // separate size limit.
            if (item.image.size() / stride < size_t(height))
            {
                return {};
            }
            std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0);
            for (int32_t y = 0; y < height; ++y)
            {
                for (int32_t x = 0; x < width; ++x)
                {
                    const size_t index = static_cast<uint8_t>(item.image[size_t(y) * stride + x]);
                    // An index past the palette in the third blob leaves the pixel 0.
                    if (index < entries)
                    {
                        std::memcpy(&pixels[size_t(y) * width + x], item.third.data() + index * 4,
                                    4);
                    }
                }
            }
            return pixels;
        }
        case 6:
        case 7:
        case 9:
        {
            // Short image data is accepted below, so the declared size alone decides the
            // allocation. The limit of 2^26 pixels keeps it to 256 MB.
            if (width <= 0 || height <= 0 || size_t(width) * size_t(height) > (size_t(1) << 26))
            {
                return {};
            }
            std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0);
            // Copies whole four-byte pixels up to the shorter of the image and its data; pixels
            // without data stay 0.
            const size_t n = std::min(pixels.size(), item.image.size() / 4);
            std::memcpy(pixels.data(), item.image.data(), n * 4);
            return pixels;
        }
        default:
            return {};
    }
}

// Words 16 to 24 of a display item are a 3 x 3 matrix in rows, of which the first six are used.
// The rows are (a, c, tx) and (b, d, ty), while VectorAffine is declared as a, b, c, d, tx, ty,
// hence the order 0, 3, 1, 4, 2, 5.
VectorAffine ReadItemMatrix(const uint32_t (&words)[25])
{
    float m[6];
    std::memcpy(m, &words[16], sizeof m);
    return {m[0], m[3], m[1], m[4], m[2], m[5]};
}

}  // namespace

// Substitutes first's output into second, so the order of the arguments matters. A move by 10
// followed by a scale of 2 gives tx = 2 * 10 = 20; the scale followed by the move gives tx = 10.
VectorAffine VectorAffine_Then(const VectorAffine& first, const VectorAffine& second)
{
    VectorAffine r;
    r.a = second.a * first.a + second.c * first.b;
    r.b = second.b * first.a + second.d * first.b;
    r.c = second.a * first.c + second.c * first.d;
    r.d = second.b * first.c + second.d * first.d;
    r.tx = second.a * first.tx + second.c * first.ty + second.tx;
    r.ty = second.b * first.tx + second.d * first.ty + second.ty;
    return r;
}

void VectorShapes::PrepareTextures()
{
    if (texturesMade_)
    {
        return;
    }
    // Set before the work, so a bitmap that fails to decode is not tried again at each draw.
    texturesMade_ = true;
    for (VectorItem& item : items)
    {
        // Items with a page entry index have no image bytes of their own to decode.
        if (item.type == kVectorItemBitmap && item.pageIndex < 0)
        {
            int32_t w = 0, h = 0;
            const std::vector<uint32_t> pixels = DecodeEmbedded(item, jpegTables, w, h);
            if (!pixels.empty() && w > 0 && h > 0)
            {
                item.texture = GR_Texture_CreateFromPixels(w, h, pixels);
                // The decoded size replaces the one read from the item, which may differ for JPEG,
                // PNG and GIF data.
                item.width = w;
                item.height = h;
            }
        }
        for (VectorSubshape& subshape : item.subshapes)
        {
            for (VectorFill& fill : subshape.fills)
            {
                if (fill.kind == kVectorFillGradient)
                {
                    MakeGradientTexture(fill);
                }
            }
        }
    }
}

VectorShapes::~VectorShapes()
{
    for (VectorItem& item : items)
    {
        // Handles stay at -1 when PrepareTextures has not run or made no texture, so such shapes
        // can be destroyed without touching the graphics calls. Copying is deleted, so two objects
        // cannot free the same handle.
        if (item.texture >= 0)
        {
            GR_Texture_Free(item.texture);
        }
        for (VectorSubshape& subshape : item.subshapes)
        {
            for (VectorFill& fill : subshape.fills)
            {
                if (fill.texture >= 0)
                {
                    GR_Texture_Free(fill.texture);
                }
            }
        }
    }
}

// Finds the first stop at or above the ratio and mixes it with the stop before it. The search
// expects the stops in ascending order of ratio.
uint32_t VectorGradient_ColourAt(const VectorFill& gradient, int32_t ratio)
{
    const auto& stops = gradient.stops;
    if (stops.empty())
    {
        return 0;
    }
    const uint32_t r = static_cast<uint32_t>(std::clamp(ratio, 0, 255));
    if (r < stops.front().ratio)
    {
        return stops.front().colour;
    }
    size_t i = 0;
    while (i < stops.size() && stops[i].ratio < r)
    {
        ++i;
    }
    if (i == stops.size())
    {
        return stops.back().colour;
    }
    // Reached when the ratio equals the first stop's: there is no stop before it to mix with.
    if (i == 0)
    {
        return stops[0].colour;
    }
    const VectorGradientStop& low = stops[i - 1];
    const VectorGradientStop& high = stops[i];
    // The weight of the upper stop in 256ths. With stops at 0 and 200 and a ratio of 50 it is 50 *
    // 256 / 200 = 64, a quarter.
    const uint32_t e =
        high.ratio == low.ratio ? 0 : ((r - low.ratio) * 256) / (high.ratio - low.ratio);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t c1 = (high.colour >> shift) & 0xFF;
        const uint32_t c0 = (low.colour >> shift) & 0xFF;
        // Each channel is mixed by itself, so nothing carries into its neighbour. With e = 64, c1
        // = 200 and c0 = 100 the result is 50 + 75 = 125. The alpha byte is mixed like the
        // colours.
        out |= (((e * c1) >> 8) + (((256 - e) * c0) >> 8)) << shift;
    }
    return out;
}

// Works in two passes: the first adds up the run lengths to size the result, the second writes it.
// With 200 pixels the runs 0x84, 0x02 give five ones and three zeros, a vector of 8; readers have
// to treat positions past its end as 0.
std::vector<uint8_t> VectorMask_Expand(std::span<const std::byte> runs, size_t pixels)
{
    size_t covered = 0;
    for (std::byte run : runs)
    {
        covered += (static_cast<uint8_t>(run) & 0x7F) + 1u;
        // Stopping here caps the sum at the mask size, so the allocation cannot exceed it however
        // many runs follow.
        if (covered >= pixels)
        {
            covered = pixels;
            break;
        }
    }
    std::vector<uint8_t> mask(covered, 0);
    size_t at = 0;
    for (std::byte run : runs)
    {
        if (at == mask.size())
        {
            break;
        }
        const auto b = static_cast<uint8_t>(run);
        // The last run may reach past the end, so it is cut to the room left.
        const size_t count = std::min<size_t>((b & 0x7F) + 1, mask.size() - at);
        std::fill_n(mask.begin() + static_cast<std::ptrdiff_t>(at), count, uint8_t(b >> 7));
        at += count;
    }
    return mask;
}

// Reads the data strictly in order: header and tables, items, the sprite's bounds and counts,
// frames, then masks. Damage marks the reader as failed, and one test at the end decides between
// the shapes and an error.
VectorReadResult VectorShapes_Read(std::span<const std::byte> data, std::vector<std::byte> owned)
{
    VectorReadResult result;
    auto shapes = std::make_unique<VectorShapes>();
    // The bytes move into the shapes before any span is taken, so the spans refer to storage that
    // lives as long as the shapes do. Moving the unique_ptr at the end does not move that storage.
    shapes->ownedData = std::move(owned);
    if (!shapes->ownedData.empty())
    {
        data = shapes->ownedData;
    }
    WordReader in(data);
    const uint32_t header = in.U32();
    uint32_t tableLength = header;
    // The top bit says that a version word follows, and the other 31 bits are the table length. A
    // header of 0x80000010 means a version word and then 16 bytes of tables; a header of 0x10
    // means 16 bytes at once and the default version 4.
    if ((header & 0x80000000u) != 0)
    {
        shapes->version = in.U32();
        tableLength = header & 0x7FFFFFFFu;
    }
    const uint32_t version = shapes->version;
    shapes->jpegTables = in.Bytes(tableLength);

    const uint32_t itemCount = in.U32();
    if (in.Fits(itemCount, 2))
    {
        shapes->items.resize(itemCount);
    }
    for (VectorItem& item : shapes->items)
    {
        if (in.failed())
        {
            break;
        }
        // An item of any other type consists of these two words alone. It keeps its place in the
        // list, so the indices of later items still match.
        item.type = in.I32();
        item.id = in.I32();
        if (item.type == kVectorItemShape)
        {
            for (int i = 0; i < 4; ++i)
            {
                // Four floats precede the subshape count; they are skipped, not stored.
                in.F32();
            }
            const uint32_t count = in.U32();
            // Three words is the smallest subshape, its fill, line and path counts. If one fails,
            // the calls for the rest return at their first Fits check.
            if (in.Fits(count, 3))
            {
                item.subshapes.resize(count);
                for (VectorSubshape& subshape : item.subshapes)
                {
                    ReadSubshape(in, version, subshape);
                }
            }
        }
        else if (item.type == kVectorItemBitmap)
        {
            ReadBitmapItem(in, version, item);
        }
    }

    // Bitmap fills name the first earlier bitmap item with their id.
    for (size_t i = 0; i < shapes->items.size(); ++i)
    {
        for (VectorSubshape& subshape : shapes->items[i].subshapes)
        {
            for (VectorFill& fill : subshape.fills)
            {
                if (fill.kind != kVectorFillBitmap)
                {
                    continue;
                }
                const int32_t id = fill.bitmapItem;
                // Cleared before the search so that an id without a match ends as -1, not as a
                // stray index. With a bitmap of id 7 at index 0, a fill in item 2 that holds 7
                // becomes 0.
                fill.bitmapItem = -1;
                for (size_t j = 0; j < i; ++j)
                {
                    if (shapes->items[j].type == kVectorItemBitmap && shapes->items[j].id == id)
                    {
                        fill.bitmapItem = static_cast<int32_t>(j);
                        break;
                    }
                }
            }
        }
    }

    // This word is skipped to reach the frame count.
    in.U32();
    const uint32_t frameCount = in.U32();
    shapes->bounds.left = in.F32() * kTwentieth;
    shapes->bounds.right = in.F32() * kTwentieth;
    shapes->bounds.top = in.F32() * kTwentieth;
    shapes->bounds.bottom = in.F32() * kTwentieth;
    // The mask count and size stand before the frames, but the mask runs come after them, so the
    // values are kept until then.
    const uint32_t maskCount = in.U32();
    shapes->maskWidth = in.I32();
    shapes->maskHeight = in.I32();

    // A frame has at least five words: its item count and four bounds.
    if (in.Fits(frameCount, 5))
    {
        shapes->frames.resize(frameCount);
    }
    for (VectorFrame& frame : shapes->frames)
    {
        const uint32_t count = in.U32();
        frame.bounds.left = in.F32() * kTwentieth;
        frame.bounds.right = in.F32() * kTwentieth;
        frame.bounds.top = in.F32() * kTwentieth;
        frame.bounds.bottom = in.F32() * kTwentieth;
        if (!in.Fits(count, 25))
        {
            break;
        }
        frame.items.resize(count);
        for (VectorDisplayItem& item : frame.items)
        {
            // A display item has a fixed 25 words, read as a whole so that the position is right
            // for the next one. Words 12 to 15 and 22 to 24 are not used.
            uint32_t words[25];
            for (uint32_t& w : words)
            {
                w = in.U32();
            }
            item.present = words[0] != 0;
            item.shape = static_cast<int32_t>(words[1]);
            item.depth = static_cast<int32_t>(words[2]);
            item.clipDepth = static_cast<int32_t>(words[3]);
            // Words 4-7 and 8-11 hold channels 2, 1, 0 and 3.
            const int channel[4] = {2, 1, 0, 3};
            for (int k = 0; k < 4; ++k)
            {
                // With k = 0, word 4 goes to multiply[2] and word 8 to add[2]; k = 3 fills channel
                // 3 from words 7 and 11.
                item.multiply[channel[k]] = static_cast<int32_t>(words[4 + k]);
                item.add[channel[k]] = static_cast<int32_t>(words[8 + k]);
            }
            item.matrix = ReadItemMatrix(words);
        }
    }

    // Both sides are tested as signed values first, because a negative one would turn into a huge
    // unsigned number. The product of two positive 32-bit values fits in 64 bits.
    const uint64_t maskSize = shapes->maskWidth > 0 && shapes->maskHeight > 0
                                  ? uint64_t(shapes->maskWidth) * uint64_t(shapes->maskHeight)
                                  : 0;
    // The size matters only when there are masks: without any, zero sides are accepted. A mask of
    // 8192 x 8192 is exactly 2^26 pixels and still passes.
    if (maskCount > 0 && (maskSize == 0 || maskSize > (uint64_t(1) << 26)))
    {
        in.Fail("the mask size is out of range");
    }
    if (in.Fits(maskCount, 1))
    {
        shapes->maskRuns.resize(maskCount);
    }
    for (std::span<const std::byte>& runs : shapes->maskRuns)
    {
        // The inner call reads the length word before Bytes takes that many bytes. The runs are
        // not expanded or checked against the mask size here; VectorMask_Expand cuts them to it.
        runs = in.Bytes(in.U32());
        if (in.failed())
        {
            break;
        }
    }

    // On failure the partly filled shapes are destroyed on return and result.shapes stays null, so
    // callers test the pointer before using it. Bytes left over after the last mask are not an
    // error.
    if (in.failed())
    {
        result.error = in.error();
        return result;
    }
    result.shapes = std::move(shapes);
    return result;
}

}  // namespace runner
