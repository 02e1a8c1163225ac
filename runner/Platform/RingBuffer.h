// RingBuffer: a mutex-protected byte ring that carries data (audio capture) from one writer
// thread to one reader thread. At most size - 1 bytes are held; read = write means empty.
//
// Thread safety: one reader thread and one writer thread at a time. Each Read and Write takes the
// lock once to measure and once to copy; the other side can only add readable bytes (for the
// reader) or free space (for the writer) in between, so neither over-reads nor over-writes.
#pragma once

#include "Platform/Mutex.h"

#include <cstddef>
#include <cstdint>

namespace runner
{

class RingBuffer
{
public:
    // Storage of size bytes from the memory manager, cleared. A size below 2 holds nothing.
    explicit RingBuffer(size_t size);
    ~RingBuffer();
    RingBuffer(const RingBuffer&) = delete;
    RingBuffer& operator=(const RingBuffer&) = delete;

    // Bytes waiting to be read: (size + write - read) mod size.
    size_t GetReadable();
    // Room left for writing: (size + read - write - 1) mod size.
    size_t GetFree();
    // Copies min(readable, n) bytes out and returns the count.
    int Read(void* destination, size_t n);
    // Copies min(free, n) bytes in and returns the count (0 when full, nothing touched).
    int Write(const void* source, size_t n);

private:
    size_t ReadableLocked() const;
    size_t FreeLocked() const;

    Mutex mutex_{"VKRingBufferMutex"};
    unsigned char* storage_ = nullptr;
    size_t size_ = 0;
    size_t read_ = 0;
    size_t write_ = 0;
};

}  // namespace runner
