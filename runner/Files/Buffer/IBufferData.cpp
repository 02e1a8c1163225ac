// The whole-buffer operations of IBuffer: base64, the digests, zlib and the surface pixels.
#include "Files/Buffer/IBuffer.h"

#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Platform/Base64.h"
#include "Platform/Crc32.h"
#include "Platform/Digest.h"
#include "Platform/MemoryManager.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace runner
{

// Clamps a request to the used bytes: with 10 used, offset 12 and count 5 give start 9 and length
// 1. A negative count takes whatever follows start. On false the outputs are not written.
bool IBuffer::UsedRange(int32_t offset, int32_t count, int32_t* start, int32_t* length) const
{
    if (m_UsedSize <= 0 || m_pData == nullptr)
    {
        return false;
    }
    *start = std::clamp(offset, 0, m_UsedSize - 1);
    if (count < 0)
    {
        count = m_UsedSize;
    }
    *length = std::min(count, m_UsedSize - *start);
    return true;
}

// Works against m_Size rather than the used size, so the digests also cover bytes past the used
// part. Only a wrap buffer can yield a length beyond m_Size.
bool IBuffer::SizeRange(int32_t offset, int32_t count, int32_t* start, int64_t* length) const
{
    if (m_Size <= 0 || m_pData == nullptr)
    {
        return false;
    }
    if (count < 0)
    {
        count = m_Size;
    }
    if (m_Kind == kBufferWrap)
    {
        // The remainder keeps the sign of offset: with m_Size 16, offset -3 gives m = -3 and start
        // 13.
        const int32_t m = offset % m_Size;
        *start = m < 0 ? m + m_Size : m;
        *length = count;
        return true;
    }
    *start = std::clamp(offset, 0, m_Size - 1);
    *length = std::min(count, m_Size - *start);
    return true;
}

// Cuts a range at the buffer's end and goes on from byte 0: m_Size 16, start 13, length 20 gives
// pieces of 3, 16 and 1. m_Size must be above zero, as SizeRange ensures, or the loop would not
// end.
template <typename Feed>
void IBuffer::ForEachPiece(int32_t start, int64_t length, Feed&& feed) const
{
    int32_t at = start;
    while (length > 0)
    {
        const int32_t piece = static_cast<int32_t>(std::min<int64_t>(length, m_Size - at));
        feed(m_pData + at, piece);
        length -= piece;
        at = 0;
    }
}

// ---- Base64 --------------------------------------------------------------------------------

void IBuffer::Base64Encode(RValue* out, int32_t offset, int32_t count)
{
    int32_t start = 0;
    int32_t length = 0;
    if (!UsedRange(offset, count, &start, &length))
    {
        // An empty buffer still sets out, while the digests below return without touching it.
        length = 0;
    }
    std::vector<char> text(Base64EncodedSize(size_t(length)));
    runner::Base64Encode(
        std::span(reinterpret_cast<const std::byte*>(m_pData) + start, size_t(length)), text);
    SetStringValue(out, text.data());
}

bool IBuffer::Base64Decode(const char* text, int32_t offset, int32_t count)
{
    const int length = Base64DecodedLength(text != nullptr ? text : "");
    if (length <= 0)
    {
        return false;
    }
    std::vector<std::byte> work(static_cast<size_t>(length));
    runner::Base64Decode(text, work, false);
    // The source offset is 0, and offset is the place in this buffer. The growth flag is also set
    // for a buffer of any kind that has no size yet.
    Buffer_CopyMemory(this, reinterpret_cast<const uint8_t*>(work.data()), length, 0, count, offset,
                      m_Kind == kBufferGrow || m_Size == 0, m_Kind == kBufferWrap, false);
    return true;
}

// ---- Digests -------------------------------------------------------------------------------

void IBuffer::MD5(RValue* out, int32_t offset, int32_t count)
{
    int32_t start = 0;
    int64_t length = 0;
    if (!SizeRange(offset, count, &start, &length))
    {
        return;
    }
    MD5Context context;
    MD5_Init(&context);
    // The digest depends only on the byte order, so feeding a wrapped range in pieces gives the
    // same result as one block.
    ForEachPiece(start, length, [&](const uint8_t* bytes, int32_t n) {
        MD5_Update(&context, bytes, unsigned(n));
    });
    MD5_Final(&context);
    const std::string text = MD5_HexString(context);
    SetStringValue(out, text.c_str());
}

void IBuffer::SHA1(RValue* out, int32_t offset, int32_t count)
{
    int32_t start = 0;
    int64_t length = 0;
    if (!SizeRange(offset, count, &start, &length))
    {
        return;
    }
    SHA1Context context;
    SHA1_Init(&context);
    ForEachPiece(start, length,
                 [&](const uint8_t* bytes, int32_t n) { SHA1_Update(&context, bytes, n); });
    SHA1_Final(&context);
    const std::string text = SHA1_HexString(context);
    SetStringValue(out, text.c_str());
}

void IBuffer::CRC32(RValue* out, int32_t offset, int32_t count)
{
    int32_t start = 0;
    int64_t length = 0;
    if (!SizeRange(offset, count, &start, &length))
    {
        return;
    }
    uint32_t crc = 0;
    // Crc32 takes a single span, so only a range that runs past the end needs gathering into a
    // copy. With m_Size 16 and start 13, length 3 is read in place and length 4 is gathered.
    if (start + length <= m_Size)
    {
        crc = Crc32(std::span(reinterpret_cast<const std::byte*>(m_pData) + start, size_t(length)));
    }
    else
    {
        // A wrapped range: the pieces in order as one stream.
        std::vector<std::byte> bytes;
        bytes.reserve(size_t(length));
        ForEachPiece(start, length, [&](const uint8_t* b, int32_t n) {
            const auto* p = reinterpret_cast<const std::byte*>(b);
            bytes.insert(bytes.end(), p, p + n);
        });
        crc = Crc32(bytes);
    }
    // The old value is released before its fields are overwritten. A double holds every 32-bit
    // checksum exactly.
    FreeValue(out);
    out->real = static_cast<double>(crc);
    out->flags = 0;
    out->kind = kKindReal;
}

// ---- zlib ----------------------------------------------------------------------------------

uint8_t* IBuffer::Compress(int32_t offset, int32_t count, int32_t* length)
{
    // The returned block comes from MemoryManager and passes to the caller. On null, length is not
    // written.
    int32_t start = 0;
    int32_t n = 0;
    if (!UsedRange(offset, count, &start, &n) || n <= 0)
    {
        return nullptr;
    }
    // count + count / 100 + 12 bytes, or zlib's own bound when that is larger (small inputs).
    uLongf capacity = std::max<uLongf>(uLongf(n) + uLongf(n) / 100 + 12, compressBound(uLong(n)));
    auto* block =
        static_cast<uint8_t*>(MemoryManager::Allocate(capacity, __FILE__, __LINE__, false));
    // capacity goes in as the room available and comes back as the compressed size, which the trim
    // below relies on.
    if (compress2(block, &capacity, m_pData + start, uLong(n), Z_DEFAULT_COMPRESSION) != Z_OK)
    {
        MemoryManager::Free(block);
        return nullptr;
    }
    block = static_cast<uint8_t*>(MemoryManager::Reallocate(block, capacity, __FILE__, __LINE__));
    *length = static_cast<int32_t>(capacity);
    return block;
}

uint8_t* IBuffer::Decompress(int32_t* length)
{
    if (m_pData == nullptr || m_UsedSize <= 0)
    {
        return nullptr;
    }
    // The zeroed structure leaves the allocator hooks null, which makes zlib use its own defaults.
    z_stream stream{};
    const int init = inflateInit(&stream);
    if (init != Z_OK)
    {
        DebugPrintf("inflateInit failed with error:%d\n", init);
        return nullptr;
    }
    // The first guess is twice the input, but at least 8192: 3000 used bytes start with 8192,
    // 10000 with 20000.
    const uint64_t step = std::max<uint64_t>(2 * uint64_t(m_UsedSize), 8192);
    uint64_t capacity = step;
    auto* block =
        static_cast<uint8_t*>(MemoryManager::Allocate(capacity, __FILE__, __LINE__, false));
    stream.next_in = m_pData;
    stream.avail_in = uInt(m_UsedSize);
    uint64_t total = 0;
    for (;;)
    {
        // inflate cannot progress without output room, so a full block grows before the next call.
        // The INT32_MAX cap keeps the total within the int32_t length.
        if (total == capacity)
        {
            // The block doubles (by the step at least): growing by the step alone would copy
            // the output over and over, so a small input inflating to megabytes took minutes.
            const uint64_t grown =
                std::min<uint64_t>(std::max(2 * capacity, capacity + step), uint64_t(INT32_MAX));
            auto* bigger = grown > capacity ? static_cast<uint8_t*>(MemoryManager::Reallocate(
                                                  block, grown, __FILE__, __LINE__))
                                            : nullptr;
            // Null means that the cap was reached or the reallocation failed. block still holds
            // the old pointer, so it can be freed.
            if (bigger == nullptr)
            {
                DebugPrintf("inflate failed with error:%d %s\n", Z_MEM_ERROR, "");
                inflateEnd(&stream);
                MemoryManager::Free(block);
                return nullptr;
            }
            block = bigger;
            capacity = grown;
        }
        // Set anew each round because growing may have moved the block.
        stream.next_out = block + total;
        stream.avail_out = uInt(capacity - total);
        const int result = inflate(&stream, Z_NO_FLUSH);
        total = capacity - stream.avail_out;
        if (result == Z_STREAM_END)
        {
            break;
        }
        // Input that stops before the end of its stream lands here too: with nothing left to read,
        // inflate returns Z_BUF_ERROR instead of looping.
        if (result != Z_OK)
        {
            DebugPrintf("inflate failed with error:%d %s\n", result,
                        stream.msg != nullptr ? stream.msg : "");
            inflateEnd(&stream);
            MemoryManager::Free(block);
            return nullptr;
        }
    }
    inflateEnd(&stream);
    *length = static_cast<int32_t>(total);
    return block;
}

// ---- Surfaces ------------------------------------------------------------------------------

void IBuffer::GetSurface(CTexture* texture, int32_t width, int32_t height)
{
    if (texture == nullptr || width <= 0 || height <= 0)
    {
        return;
    }
    const std::vector<uint32_t> pixels = GR_D3D_ReadTextureRegion(texture, 0, 0, width, height);
    // A short read leaves the buffer untouched and keeps the row pointers below inside pixels.
    if (pixels.size() < size_t(width) * size_t(height))
    {
        return;
    }
    const int32_t rowBytes = width * 4;
    for (int32_t row = 0; row < height; ++row)
    {
        // A row that does not fit a fixed or wrap buffer is not written, and neither is any after.
        if (WriteArray(
                eBuffer_U8,
                reinterpret_cast<const uint8_t*>(pixels.data()) + size_t(row) * size_t(rowBytes),
                rowBytes) != kBufferOk)
        {
            break;
        }
    }
}

// Reads from an absolute offset and is all or nothing, whereas GetSurface can stop after some
// rows.
void IBuffer::SetSurface(CTexture* texture, int32_t width, int32_t height, int32_t offset)
{
    if (texture == nullptr || width <= 0 || height <= 0 || offset < 0)
    {
        return;
    }
    // Computed in 64 bits before comparing with m_Size: 16 x 16 pixels at offset 100 need a size
    // of at least 1124.
    const int64_t bytes = int64_t(width) * height * 4;
    if (int64_t(offset) + bytes > m_Size)
    {
        return;
    }
    // offset need not be a multiple of four, so the bytes are copied into aligned words rather
    // than read in place as uint32_t.
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    std::memcpy(pixels.data(), m_pData + offset, size_t(bytes));
    GR_D3D_WriteTextureRegion(pixels, texture, 0, 0, width, height);
}

}  // namespace runner
