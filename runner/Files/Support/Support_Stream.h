// CStream: the runner's in-memory byte stream.
//
// A growable buffer with one read/write position: little-endian int32, int64 and double,
// length-prefixed strings, a hexadecimal text form of the contents, and zlib inflation of a
// length-prefixed block. The data-structure serialisers write structures into a stream and hand
// out its hexadecimal text; the sprite loader inflates zlib-packed alpha channels through
// ZDecompressStream. A stream belongs to one user on one thread.
//
// Every read is bounded by the size: reads at or past it give 0, null or a zero count and leave
// the position. Buffers come from the memory manager.
#pragma once

#include "Platform/MemoryManager.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace runner
{

// Frees a memory-manager block; the owner of texts handed out by a stream.
struct MemoryManagerFree
{
    void operator()(void* p) const { MemoryManager::Free(p); }
};

// A NUL-terminated text in a memory-manager block, owned by the caller; null means "no text".
using StreamText = std::unique_ptr<char, MemoryManagerFree>;

class CStream
{
public:
    // A stream of size zero-filled bytes (no buffer when size <= 0), position 0.
    explicit CStream(int64_t size = 0);
    // A read-only view of bytes owned by someone else: the stream never frees or writes them.
    // The first write that needs room copies them into a buffer of its own.
    explicit CStream(std::span<const std::byte> view);
    ~CStream();

    CStream(const CStream&) = delete;
    CStream& operator=(const CStream&) = delete;

    int32_t GetSize() const { return static_cast<int32_t>(size_); }
    int64_t GetPosition() const { return position_; }
    // The whole buffer (size bytes); the bytes written are those below the position.
    std::span<const std::byte> GetBuffer() const;

    // Origin 0 sets the position to offset, 1 adds offset, 2 sets it to size + offset; any other
    // origin leaves it. A position before the start becomes 0. Returns the low 32 bits.
    int32_t Seek(int32_t offset, int32_t origin);

    // Copies min(destination size, bytes left) bytes, advances and returns the count.
    int32_t Read(std::span<std::byte> destination);
    // The value at the position, which advances by its width; 0 and no advance when fewer bytes
    // than the width are left.
    int32_t ReadInteger();
    int64_t ReadInt64();
    double ReadReal();
    // A u32 byte count and that many bytes, as a new text; null for count 0 or at the end.
    StreamText ReadString();

    // Copies the bytes at the position, growing as needed; returns their count (0 when empty or
    // when the buffer cannot grow).
    int32_t WriteBytes(std::span<const std::byte> source);
    void WriteInteger(int32_t value);
    void WriteInt64(int64_t value);
    void WriteReal(double value);
    // A u32 byte count and the bytes, no terminator; null and "" both write count 0.
    void WriteString(const char* text);

    // Replaces the contents by the bytes of a hexadecimal text: the leading pairs of digits (either
    // case), stopping at the first pair that is not two digits; an odd final digit is ignored. The
    // size becomes the pair count and the position 0. An empty or null text changes nothing.
    void ReadHex(const char* text);
    // Two upper-case digits for each byte below the position; null when the position is 0.
    StreamText WriteHex() const;

    // Inflates the rest of this stream (from the position) into destination; 0 on success, else
    // the zlib status (Z_DATA_ERROR when the input ends before the zlib stream does, -1 when the
    // destination cannot grow).
    int32_t InflateTo(CStream& destination);

private:
    // Makes room for n more bytes at the position by the growth rule; false when it cannot.
    bool Reserve(int64_t n);
    bool ResizeBuffer(int64_t newSize);
    template <typename T>
    T ReadScalar();
    template <typename T>
    void WriteScalar(T value);

    bool notOwner_ = false;
    int64_t size_ = 0;
    int64_t position_ = 0;
    std::byte* buffer_ = nullptr;
};

// Inflates the length-prefixed zlib block at the source's position: a u32 length L, then L bytes
// of zlib data (L = 0 inflates the whole source from offset 0). The source position moves past
// what was used. Returns a new stream at position 0 (its size may exceed the inflated byte count),
// or null when zlib reports an error or the data ends early.
std::unique_ptr<CStream> ZDecompressStream(CStream& source);

// The zlib allocation hooks: zero-filled memory-manager blocks.
void* CStream_ZAlloc(void* opaque, unsigned items, unsigned size);
void CStream_ZFree(void* opaque, void* block);

}  // namespace runner
