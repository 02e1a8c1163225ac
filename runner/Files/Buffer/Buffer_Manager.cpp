/*
 * Maps integer ids to buffers through a table that can be read without a lock while it grows. A
 * creation reserves a slot under the allocation lock, builds the buffer outside it and publishes
 * the pointer with Buffer_Store, so lookups see either nothing or a finished buffer. Lookups check
 * the id against the capacity before they touch a chunk, which is why growth publishes the chunk
 * first and the capacity second. Freeing empties the slot and deletes the object without counting
 * users, so callers must know that nobody still holds the pointer.
 */
#include "Files/Buffer/Buffer_Manager.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Support/Async_Requests.h"
#include "Platform/Mutex.h"

#include <array>
#include <atomic>
#include <bit>

namespace runner
{

namespace
{

constexpr int32_t kFirstCapacity = 32;
// Chunk 0 and 1 hold 32 slots each and every later chunk as many as all before it, so chunk k
// starts at 32 << (k - 1) and 31 chunks cover every int32 id.
constexpr int kChunkCount = 31;

// A slot taken by a creation in progress: lookups see it as empty.
IBuffer* const kReserved = reinterpret_cast<IBuffer*>(alignof(IBuffer));

// The outer atomic publishes a whole chunk, the inner ones a single slot each. A chunk pointer is
// set once and the chunk is never released, so a slot address stays valid.
std::array<std::atomic<std::atomic<IBuffer*>*>, kChunkCount> g_chunks{};
std::atomic<int32_t> g_capacity{0};
std::atomic<Mutex*> g_allocLock{nullptr};

Mutex& AllocLock()
{
    return Mutex::Lazy(g_allocLock, "Buffer_Alloc");
}

int ChunkOf(int32_t id)
{
    // Id 100 gives 100 / 32 = 3, which is 2 bits wide, so chunk 2. That chunk starts at 32 << 1 =
    // 64, and SlotOf lands on its entry 36. Id 31 is in chunk 0 and id 32 opens chunk 1.
    return id < kFirstCapacity ? 0 : std::bit_width(uint32_t(id) / uint32_t(kFirstCapacity));
}

int32_t ChunkStart(int chunk)
{
    return chunk == 0 ? 0 : kFirstCapacity << (chunk - 1);
}

// The id must lie below a capacity already read, because the chunk pointer of a higher id may
// still be null.
std::atomic<IBuffer*>* SlotOf(int32_t id)
{
    const int chunk = ChunkOf(id);
    std::atomic<IBuffer*>* slots = g_chunks[size_t(chunk)].load(std::memory_order_acquire);
    return slots + (id - ChunkStart(chunk));
}

std::atomic<Mutex*> g_frameLock{nullptr};

}  // namespace

Mutex& FrameLock()
{
    return Mutex::Lazy(g_frameLock, "g_pBufferMutex");
}

void Buffer_InitLocks()
{
    AllocLock();
}

int32_t Buffer_AllocSlot()
{
    MutexGuard guard(AllocLock());
    const int32_t capacity = g_capacity.load(std::memory_order_relaxed);
    for (int32_t id = 0; id < capacity; ++id)
    {
        std::atomic<IBuffer*>* slot = SlotOf(id);
        if (slot->load(std::memory_order_relaxed) == nullptr)
        {
            // The mark keeps a second creation from choosing the same slot once the lock is
            // released and the buffer is still being built.
            slot->store(kReserved, std::memory_order_relaxed);
            return id;
        }
    }
    // Twice the capacity (32 the first time): one new chunk of empty slots.
    const int chunk = capacity == 0 ? 0 : ChunkOf(capacity);
    const int32_t added = capacity == 0 ? kFirstCapacity : capacity;
    auto* slots = new std::atomic<IBuffer*>[size_t(added)];
    for (int32_t i = 0; i < added; ++i)
    {
        slots[i].store(nullptr, std::memory_order_relaxed);
    }
    // The first new slot is reserved before other threads can see the chunk. Its id equals the old
    // capacity: a full table of 64 gains chunk 2 with 64 slots, returns 64 and ends at 128.
    slots[0].store(kReserved, std::memory_order_relaxed);
    g_chunks[size_t(chunk)].store(slots, std::memory_order_release);
    g_capacity.store(capacity + added, std::memory_order_release);
    return capacity;
}

void Buffer_Store(int32_t id, IBuffer* buffer)
{
    SlotOf(id)->store(buffer, std::memory_order_release);
}

int32_t Buffer_Create(int32_t size, int32_t kind, int32_t alignment)
{
    if (kind < kBufferFixed || kind > kBufferVBuffer)
    {
        ReportRuntimeError(
            "Unknown buffer type, should be one of buffer_fixed, buffer_grow, "
            "buffer_wrap, buffer_fast, buffer_vbuffer");
        return -1;
    }
    const int32_t id = Buffer_AllocSlot();
    // The cast gives both arms of the conditional one common type, which two different derived
    // pointers lack.
    IBuffer* buffer = kind == kBufferFast
                          ? static_cast<IBuffer*>(new Buffer_Fast(size, kind, alignment))
                          : new Buffer_Standard(size, kind, alignment);
    Buffer_Store(id, buffer);
    return id;
}

int32_t Buffer_CreateFromMemory(void* memory, int32_t size, bool owns, int32_t kind,
                                int32_t alignment)
{
    const int32_t id = Buffer_AllocSlot();
    IBuffer* buffer = nullptr;
    if (kind == kBufferFast)
    {
        // owns plays no part in this branch, so the caller still has to release the memory, as
        // StoreBlock does.
        buffer = new Buffer_Fast(size, kind, alignment);
        buffer->WriteArray(eBuffer_U8, static_cast<const uint8_t*>(memory), size);
    }
    else
    {
        buffer = new Buffer_Standard(memory, size, kind, alignment, owns);
    }
    buffer->SetUsedSize(size);
    Buffer_Store(id, buffer);
    return id;
}

int32_t Buffer_Add(IBuffer* buffer)
{
    const int32_t id = Buffer_AllocSlot();
    Buffer_Store(id, buffer);
    return id;
}

IBuffer* Buffer_Get(int32_t id)
{
    if (id < 0 || id >= g_capacity.load(std::memory_order_acquire))
    {
        return nullptr;
    }
    IBuffer* buffer = SlotOf(id)->load(std::memory_order_acquire);
    // The mark is an address without an object behind it, so it must never leave this function.
    return buffer == kReserved ? nullptr : buffer;
}

void Buffer_Free(int32_t id)
{
    IBuffer* buffer = Buffer_Get(id);
    if (buffer != nullptr)
    {
        // The slot is emptied before the delete, so a lookup starting later finds null. A reserved
        // slot reads as null above and is left to its creator.
        SlotOf(id)->store(nullptr, std::memory_order_release);
        delete buffer;
    }
}

void Buffer_FreeAll()
{
    const int32_t capacity = g_capacity.load(std::memory_order_acquire);
    for (int32_t id = 0; id < capacity; ++id)
    {
        Buffer_Free(id);
    }
}

void Async_PostBufferEvent(int32_t map, int32_t buffer, int32_t subtype)
{
    Async_PostEventFreeing(map, buffer, &Buffer_Free, subtype);
}

int32_t Buffer_CountUsed(int32_t* capacity)
{
    const int32_t slots = g_capacity.load(std::memory_order_acquire);
    int32_t used = 0;
    for (int32_t id = 0; id < slots; ++id)
    {
        used += Buffer_Get(id) != nullptr ? 1 : 0;
    }
    // Callers that need only the count may pass null. The number of slots comes from the same
    // reading that bounded the loop.
    if (capacity != nullptr)
    {
        *capacity = slots;
    }
    return used;
}

int32_t Buffer_WriteBytes(int32_t id, const void* memory, int32_t size)
{
    IBuffer* buffer = Buffer_Get(id);
    if (buffer == nullptr)
    {
        ReportRuntimeError("Illegal Buffer Index %d", id);
        return -1;
    }
    return buffer->WriteArray(eBuffer_U8, static_cast<const uint8_t*>(memory), size);
}

int32_t Buffer_WriteValue(int32_t id, int32_t type, const RValue* value)
{
    IBuffer* buffer = Buffer_Get(id);
    if (buffer == nullptr)
    {
        ReportRuntimeError("Illegal Buffer Index %d", id);
        return -1;
    }
    return buffer->Write(type, value);
}

}  // namespace runner
