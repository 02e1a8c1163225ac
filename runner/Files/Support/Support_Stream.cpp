/*
 * Keeps a byte buffer with one position for reading and writing, and adds hex text and zlib
 * decompression on top. The buffer is either owned or a borrowed view; each write first calls
 * Reserve, which replaces a view by a private copy and grows an owned block. Since growth doubles
 * the block, size_ may exceed what was written, and position_ marks the end of the data after a
 * run of writes. ZDecompressStream ties the parts together: it picks the compressed bytes out of a
 * source stream, inflates them into a new one and rewinds that.
 */
#include "Files/Support/Support_Stream.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace runner
{

namespace
{

constexpr size_t kInflateChunk = 16384;
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The low four bits of the character, plus 9 for a letter: both cases give the same value.
uint8_t HexValue(char c)
{
    // Holds only for characters that passed IsHexDigit. 'A' is 0x41 and gives 1 + 9 = 10, 'f' is
    // 0x66 and gives 6 + 9 = 15, '7' is 0x37 and gives 7.
    const auto low = static_cast<uint8_t>(c & 0x0F);
    return c <= '9' ? low : static_cast<uint8_t>(low + 9);
}

}  // namespace

// size_ is set only once the memory is there, so a zero or negative size or a failed allocation
// leaves a valid empty stream that later writes can grow.
CStream::CStream(int64_t size)
{
    if (size > 0)
    {
        buffer_ = static_cast<std::byte*>(RUNNER_ALLOC_CLEAR(static_cast<uint64_t>(size)));
        if (buffer_ != nullptr)
        {
            size_ = size;
        }
    }
}

// The bytes are borrowed and must stay in place until the stream is gone or its first write has
// copied them.
CStream::CStream(std::span<const std::byte> view)
    : notOwner_(true),
      size_(static_cast<int64_t>(view.size())),
      // Writes never reach this buffer: Reserve copies it first (see notOwner_).
      buffer_(const_cast<std::byte*>(view.data()))
{}

CStream::~CStream()
{
    if (!notOwner_)
    {
        RUNNER_FREE(buffer_);
    }
    buffer_ = nullptr;
    size_ = 0;
}

// Spans the whole block up to size_, whatever the position, so room added by growth is included:
// one byte written at the end of a full 8-byte stream gives a span of 16. A later resize can make
// the span invalid.
std::span<const std::byte> CStream::GetBuffer() const
{
    if (buffer_ == nullptr)
    {
        return {};
    }
    return {buffer_, static_cast<size_t>(size_)};
}

// Origin 0 counts from the start, 1 from the current position and 2 from the end; any other value
// leaves the position alone. A position past the end is allowed: reads there give nothing and a
// write grows the buffer up to it.
int32_t CStream::Seek(int32_t offset, int32_t origin)
{
    switch (origin)
    {
        case 0:
            position_ = offset;
            break;
        case 1:
            position_ += offset;
            break;
        case 2:
            position_ = size_ + offset;
            break;
        default:
            break;
    }
    // A position before the start would make later reads and writes reach before the buffer.
    position_ = std::max<int64_t>(position_, 0);
    return static_cast<int32_t>(position_);
}

// Leaves position_ alone. On failure false is returned with the old buffer and size still in
// place.
bool CStream::ResizeBuffer(int64_t newSize)
{
    if (newSize <= 0)
    {
        if (!notOwner_)
        {
            RUNNER_FREE(buffer_);
        }
        buffer_ = nullptr;
        size_ = 0;
        // With no buffer left there is nothing borrowed, so the next allocation counts as owned
        // and gets freed.
        notOwner_ = false;
        return true;
    }
    if (notOwner_)
    {
        auto* own = static_cast<std::byte*>(RUNNER_ALLOC_CLEAR(static_cast<uint64_t>(newSize)));
        if (own == nullptr)
        {
            return false;
        }
        if (buffer_ != nullptr)
        {
            // Copies no more than both blocks hold, so shrinking a view cuts its tail. The
            // borrowed bytes are then dropped without being freed.
            std::memcpy(own, buffer_, static_cast<size_t>(std::min(size_, newSize)));
        }
        buffer_ = own;
        notOwner_ = false;
    }
    else
    {
        // The memory manager zero-fills the growth.
        void* grown = RUNNER_REALLOC(buffer_, static_cast<uint64_t>(newSize));
        if (grown == nullptr)
        {
            return false;
        }
        buffer_ = static_cast<std::byte*>(grown);
    }
    size_ = newSize;
    return true;
}

// Makes room for n bytes at the position without moving it. buffer_ may point elsewhere
// afterwards, so writers use it only after this call.
bool CStream::Reserve(int64_t n)
{
    if (notOwner_)
    {
        // A view is never written: take a private copy even when the bytes would fit.
        return ResizeBuffer(std::max(size_, position_ + n));
    }
    if (size_ - position_ >= n)
    {
        return true;
    }
    // Doubling keeps a series of small writes from reallocating each time. With size 8, position 6
    // and n 4 the result is max(16, 10) = 16; from an empty stream it is simply the bytes needed.
    return ResizeBuffer(std::max(2 * size_, position_ + n));
}

int32_t CStream::Read(std::span<std::byte> destination)
{
    if (destination.empty() || position_ >= size_)
    {
        return 0;
    }
    // Near the end fewer bytes than asked for are copied, and the count returned says how many.
    // The int32 limit is there because of the return type.
    const int64_t count =
        std::min<int64_t>({static_cast<int64_t>(destination.size()), size_ - position_,
                           std::numeric_limits<int32_t>::max()});
    std::memcpy(destination.data(), buffer_ + position_, static_cast<size_t>(count));
    position_ += count;
    return static_cast<int32_t>(count);
}

// A value cut short reads as zero, the same as a stored zero; only the unchanged position shows
// the difference.
template <typename T>
T CStream::ReadScalar()
{
    // A value cut short by the end of the data is no value: the bytes after the position are left
    // for Read.
    if (position_ >= size_ || size_ - position_ < static_cast<int64_t>(sizeof(T)))
    {
        return T{};
    }
    T value{};
    std::memcpy(&value, buffer_ + position_, sizeof(T));  // the build targets little-endian
    position_ += sizeof(T);
    return value;
}

int32_t CStream::ReadInteger()
{
    return ReadScalar<int32_t>();
}

int64_t CStream::ReadInt64()
{
    return ReadScalar<int64_t>();
}

double CStream::ReadReal()
{
    return ReadScalar<double>();
}

// Reads a 4-byte count, low byte first, and then that many characters. Null stands for the end of
// the data, a count of zero and a failed allocation alike; in the last case the position is
// already past the count.
StreamText CStream::ReadString()
{
    if (position_ >= size_)
    {
        return nullptr;
    }
    // The count: up to four bytes as the low bytes of a zero word.
    const int64_t countBytes = std::min<int64_t>(4, size_ - position_);
    uint8_t raw[4] = {};
    std::memcpy(raw, buffer_ + position_, static_cast<size_t>(countBytes));
    position_ += countBytes;
    const uint32_t count = uint32_t{raw[0]} | (uint32_t{raw[1]} << 8) | (uint32_t{raw[2]} << 16) |
                           (uint32_t{raw[3]} << 24);
    if (count == 0)
    {
        return nullptr;
    }
    // Damaged data may claim more bytes than remain: the text holds only those that do, and the
    // block is sized for them rather than for the claimed count.
    const int64_t take = std::min<int64_t>(count, std::max<int64_t>(size_ - position_, 0));
    StreamText text{static_cast<char*>(RUNNER_ALLOC_CLEAR(static_cast<uint64_t>(take) + 1))};
    if (text == nullptr)
    {
        return nullptr;
    }
    if (take > 0)
    {
        std::memcpy(text.get(), buffer_ + position_, static_cast<size_t>(take));
    }
    position_ += take;
    return text;
}

// Writes everything or nothing: 0 means that no byte was stored and the position did not move. The
// source must not lie in this stream's own buffer, which Reserve may move.
int32_t CStream::WriteBytes(std::span<const std::byte> source)
{
    if (source.empty() || source.data() == nullptr ||
        source.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    {
        return 0;
    }
    const auto n = static_cast<int64_t>(source.size());
    if (!Reserve(n))
    {
        return 0;
    }
    std::memcpy(buffer_ + position_, source.data(), source.size());
    position_ += n;
    return static_cast<int32_t>(n);
}

// When no memory can be had the value is dropped without a report, and the position stays where it
// was.
template <typename T>
void CStream::WriteScalar(T value)
{
    if (!Reserve(sizeof(T)))
    {
        return;
    }
    std::memcpy(buffer_ + position_, &value, sizeof(T));  // the build targets little-endian
    position_ += sizeof(T);
}

void CStream::WriteInteger(int32_t value)
{
    WriteScalar(value);
}

void CStream::WriteInt64(int64_t value)
{
    WriteScalar(value);
}

void CStream::WriteReal(double value)
{
    WriteScalar(value);
}

// "abc" is stored as 03 00 00 00 61 62 63, without a terminator. Null and the empty string both
// store a count of zero, which ReadString returns as null.
void CStream::WriteString(const char* text)
{
    const size_t length = text == nullptr ? 0 : std::strlen(text);
    WriteScalar(static_cast<uint32_t>(length));
    if (length > 0)
    {
        WriteBytes(std::as_bytes(std::span(text, length)));
    }
}

// Replaces the content by the bytes of the leading hex pairs: "4A6Fx1" gives 4A 6F and stops at
// the x. A single digit left at the end is ignored. Null or empty text keeps the old content,
// while text that does not start with a pair empties the stream.
void CStream::ReadHex(const char* text)
{
    if (text == nullptr || text[0] == '\0')
    {
        return;
    }
    size_t pairs = 0;
    // The terminator is no hex digit, and the second character is looked at only when the first
    // one passed, so the scan never runs past the end.
    while (IsHexDigit(text[2 * pairs]) && IsHexDigit(text[2 * pairs + 1]))
    {
        ++pairs;
    }
    // The size is exactly the pair count, not the doubling growth of writes.
    if (!ResizeBuffer(static_cast<int64_t>(pairs)))
    {
        return;
    }
    for (size_t i = 0; i < pairs; ++i)
    {
        buffer_[i] =
            static_cast<std::byte>((HexValue(text[2 * i]) << 4) | HexValue(text[2 * i + 1]));
    }
    position_ = 0;
}

// Covers the bytes from the start to the position, not to the size, because the size may include
// room never written. Straight after ReadHex or a Seek to 0 the result is therefore null.
StreamText CStream::WriteHex() const
{
    if (position_ <= 0)
    {
        return nullptr;
    }
    // Bytes past the size were never written; they read as zero.
    const int64_t count = position_;
    StreamText text{static_cast<char*>(RUNNER_ALLOC_CLEAR(static_cast<uint64_t>(2 * count + 1)))};
    if (text == nullptr)
    {
        return nullptr;
    }
    for (int64_t i = 0; i < count; ++i)
    {
        const auto b = i < size_ ? static_cast<uint8_t>(buffer_[i]) : uint8_t{0};
        // High half first: the byte 0x4A gives '4' and then 'A', the order ReadHex expects.
        text.get()[2 * i] = kHexDigits[b >> 4];
        text.get()[2 * i + 1] = kHexDigits[b & 0x0F];
    }
    return text;
}

void* CStream_ZAlloc(void*, unsigned items, unsigned size)
{
    // Multiplied in 64 bits, where the product of two 32-bit numbers cannot overflow. A null
    // result makes zlib report Z_MEM_ERROR.
    const uint64_t bytes = uint64_t{items} * uint64_t{size};
    return bytes == 0 ? nullptr : RUNNER_ALLOC_CLEAR(bytes);
}

void CStream_ZFree(void*, void* block)
{
    RUNNER_FREE(block);
}

// Inflates from the position on and writes at the destination's position. Returns 0 on success, a
// zlib code on failure, or -1 when the destination cannot take the output. The position advances
// by whole input chunks, so it may end up behind the last compressed byte.
int32_t CStream::InflateTo(CStream& destination)
{
    z_stream zs{};
    zs.zalloc = CStream_ZAlloc;
    zs.zfree = CStream_ZFree;
    zs.opaque = nullptr;
    int status = inflateInit_(&zs, ZLIB_VERSION, static_cast<int>(sizeof(z_stream)));
    if (status != Z_OK)
    {
        return status;
    }

    std::byte out[kInflateChunk];
    do
    {
        const int64_t left = size_ - position_;
        if (left <= 0)
        {
            // Running out of input before the stream's end mark leaves status short of
            // Z_STREAM_END, and the last line turns that into Z_DATA_ERROR. Empty input ends the
            // same way.
            break;
        }
        const auto chunk = static_cast<uInt>(std::min<int64_t>(left, kInflateChunk));
        zs.next_in = reinterpret_cast<Bytef*>(buffer_ + position_);
        zs.avail_in = chunk;
        position_ += chunk;
        do
        {
            zs.next_out = reinterpret_cast<Bytef*>(out);
            zs.avail_out = kInflateChunk;
            status = inflate(&zs, Z_NO_FLUSH);
            // There is no dictionary to supply, so a stream that asks for one cannot be continued.
            if (status == Z_NEED_DICT)
            {
                status = Z_DATA_ERROR;
            }
            // Z_BUF_ERROR is left out on purpose of the loop's logic: when the output exactly
            // fills the buffer, the inner loop calls inflate once more, which may find no input
            // and report it. That call produced nothing, so the loop simply moves on to the next
            // chunk.
            if (status == Z_DATA_ERROR || status == Z_MEM_ERROR || status == Z_STREAM_ERROR)
            {
                inflateEnd(&zs);
                return status;
            }
            const size_t have = kInflateChunk - zs.avail_out;
            // WriteBytes returns 0 for an empty source too, so the size is tested first; otherwise
            // a call without output would look like a failed write.
            if (have > 0 && destination.WriteBytes(std::span(out, have)) == 0)
            {
                inflateEnd(&zs);
                return -1;
            }
        } while (zs.avail_out == 0);
    } while (status != Z_STREAM_END);

    inflateEnd(&zs);
    return status == Z_STREAM_END ? 0 : Z_DATA_ERROR;
}

// Expects a 4-byte length at the source's position, followed by that many compressed bytes. When
// the length is zero or cannot be read, the whole source from its first byte is taken as
// compressed data. The source's position moves past the bytes used even when inflation then fails.
std::unique_ptr<CStream> ZDecompressStream(CStream& source)
{
    auto output = std::make_unique<CStream>(0);
    const std::span<const std::byte> whole = source.GetBuffer();
    const int64_t size = static_cast<int64_t>(whole.size());

    uint32_t length = 0;
    if (source.GetPosition() < size)
    {
        length = static_cast<uint32_t>(source.ReadInteger());
    }

    std::unique_ptr<CStream> input;
    if (length != 0)
    {
        const int64_t at = source.GetPosition();
        // A length beyond the data is cut to what remains: 1000 claimed with 60 bytes left gives
        // 60.
        const int64_t take = std::min<int64_t>(length, std::max<int64_t>(size - at, 0));
        // A view saves the copy and lasts only within this function. InflateTo just reads from it,
        // so the source's bytes stay as they are.
        input = std::make_unique<CStream>(
            whole.subspan(static_cast<size_t>(at), static_cast<size_t>(take)));
        source.Seek(static_cast<int32_t>(at + take), 0);
    }
    else
    {
        input = std::make_unique<CStream>(size);
        if (size > 0)
        {
            input->WriteBytes(whole);
            // The write left the position at the end, where InflateTo would find no input.
            input->Seek(0, 0);
        }
        source.Seek(static_cast<int32_t>(size), 0);
    }

    // TODO: log "ZDecompressStream %d\n" and "Done ZDecompressStream\n" on the debug console once
    // it exists; until then the inflation runs silently.
    if (input->InflateTo(*output) != 0)
    {
        return nullptr;
    }
    // Rewound so that the caller reads from the first inflated byte.
    output->Seek(0, 0);
    return output;
}

}  // namespace runner
