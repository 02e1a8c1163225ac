// The mutex-protected byte ring.
#include "Platform/RingBuffer.h"

#include "Platform/MemoryManager.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace runner
{

// If storage_ comes out null, size_ becomes 0, both counts are then 0, and Read and Write return
// before they touch the storage. This relies on storage_ being declared before size_.
RingBuffer::RingBuffer(size_t size)
    : storage_(static_cast<unsigned char*>(RUNNER_ALLOC_CLEAR(size))),
      size_(storage_ != nullptr ? size : 0)
{}

RingBuffer::~RingBuffer()
{
    RUNNER_FREE(storage_);
    storage_ = nullptr;
}

size_t RingBuffer::ReadableLocked() const
{
    // Adding size_ first keeps the unsigned difference from wrapping: with size 8, write 2 and
    // read 6, (8 + 2 - 6) % 8 = 4 bytes are readable.
    return size_ == 0 ? 0 : (size_ + write_ - read_) % size_;
}

size_t RingBuffer::FreeLocked() const
{
    // One byte stays unused, or a full ring would look empty.
    return size_ == 0 ? 0 : (size_ + read_ - write_ - 1) % size_;
}

size_t RingBuffer::GetReadable()
{
    MutexGuard guard(mutex_);
    return ReadableLocked();
}

size_t RingBuffer::GetFree()
{
    MutexGuard guard(mutex_);
    return FreeLocked();
}

int RingBuffer::Read(void* destination, size_t n)
{
    // The count is returned as an int, so one call moves at most INT_MAX bytes.
    const size_t count = std::min({GetReadable(), n, size_t{INT_MAX}});
    if (count == 0)
    {
        return 0;
    }
    MutexGuard guard(mutex_);
    auto* out = static_cast<unsigned char*>(destination);
    // A range past the end is copied in two parts: with size 8, read_ 6 and count 4, bytes 6 and 7
    // come first, then 0 and 1, and read_ becomes 2.
    const size_t first = std::min(count, size_ - read_);
    std::memcpy(out, storage_ + read_, first);
    std::memcpy(out + first, storage_, count - first);
    read_ = (read_ + count) % size_;
    return static_cast<int>(count);
}

int RingBuffer::Write(const void* source, size_t n)
{
    const size_t count = std::min({GetFree(), n, size_t{INT_MAX}});
    if (count == 0)
    {
        return 0;
    }
    MutexGuard guard(mutex_);
    const auto* in = static_cast<const unsigned char*>(source);
    const size_t first = std::min(count, size_ - write_);
    std::memcpy(storage_ + write_, in, first);
    std::memcpy(storage_, in + first, count - first);
    write_ = (write_ + count) % size_;
    return static_cast<int>(count);
}

}  // namespace runner
