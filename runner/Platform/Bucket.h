// Pools of fixed-size blocks for the memory manager. A pool carves its blocks out of large
// chunks; each chunk opens with a 16-byte header {next chunk of the pool, owning pool} and its
// blocks start at the first multiple of the block size above that header, so every block is
// aligned to its own size. A chunk of C bytes of blocks holds C / B - 1 blocks.
//
// Free blocks are threaded through their first 8 bytes. Chunks are never returned.
//
// Thread safety: none; the memory manager holds its lock around the registered pools, and the
// private pools belong to the main thread. The counters may be read from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace runner
{

class CBucketBase;

struct ChunkHeader
{
    ChunkHeader* next;
    CBucketBase* pool;
};
static_assert(sizeof(ChunkHeader) == 16);

// Filled into fresh chunks so that stale reads of never-used blocks stand out.
constexpr unsigned char kChunkFill = 0x78;

namespace detail
{
// A cleared header block for a registered pool's chunk, entered in the chunk range table; null
// when either fails. Called with the allocator lock held.
void* AllocateRegisteredChunk(uint64_t bytes);
}  // namespace detail

class CBucketBase
{
public:
    constexpr CBucketBase() noexcept = default;
    CBucketBase(const CBucketBase&) = delete;
    CBucketBase& operator=(const CBucketBase&) = delete;

    // Forgets every chunk and free block.
    virtual void Init()
    {
        chunks_ = nullptr;
        freeList_ = nullptr;
        inUse_.store(0, std::memory_order_relaxed);
        free_.store(0, std::memory_order_relaxed);
    }
    // Halts the program when a block on the free list lies in none of the pool's chunks.
    virtual void CheckFreeList() const = 0;
    virtual uint32_t BlockSize() const = 0;
    // Puts a block back on the free list; false when the pool does not own the block.
    virtual bool FreeBlock(void* block) = 0;

    uint32_t InUseCount() const { return inUse_.load(std::memory_order_relaxed); }
    uint32_t FreeCount() const { return free_.load(std::memory_order_relaxed); }

protected:
    ~CBucketBase() = default;

    void Push(void* block)
    {
        std::memcpy(block, &freeList_, sizeof(void*));
        freeList_ = block;
    }
    // Counters change only under the pool's owner (the allocator lock or the main thread); they
    // are atomic so that other threads may read them, and need no read-modify-write.
    static void Count(std::atomic<uint32_t>& counter, int32_t delta)
    {
        counter.store(counter.load(std::memory_order_relaxed) + static_cast<uint32_t>(delta),
                      std::memory_order_relaxed);
    }
    void* Pop()
    {
        void* block = freeList_;
        std::memcpy(&freeList_, block, sizeof(void*));
        return block;
    }

    ChunkHeader* chunks_ = nullptr;
    void* freeList_ = nullptr;
    std::atomic<uint32_t> inUse_{0};
    std::atomic<uint32_t> free_{0};
};

// B: block size (a power of two); C: bytes of blocks per chunk; Registered: the pool's chunks are
// entered in the manager's range table (the size-class pools) rather than searched on free (the
// private pools).
template <uint32_t B, uint32_t C, bool Registered>
class CBucket final : public CBucketBase
{
    static_assert((B & (B - 1)) == 0 && B >= 8 && C % B == 0 && C / B >= 2);

public:
    static constexpr uint64_t kChunkBytes = uint64_t{C} + B + sizeof(ChunkHeader);
    static constexpr uint32_t kBlocksPerChunk = C / B - 1;

    constexpr CBucket() noexcept = default;

    uint32_t BlockSize() const override { return B; }

    // Pops a free block, adding a chunk when none is free; null when no chunk can be had. The
    // block is zeroed when clear is set, else handed out as it is.
    void* AllocBlock(bool clear)
    {
        if (freeList_ == nullptr && !AddChunk())
        {
            return nullptr;
        }
        void* block = Pop();
        Count(inUse_, 1);
        Count(free_, -1);
        if (clear)
        {
            std::memset(block, 0, B);
        }
        return block;
    }

    bool FreeBlock(void* block) override
    {
        if constexpr (!Registered)
        {
            if (!Owns(block))
            {
                return false;
            }
        }
        Push(block);
        Count(inUse_, -1);
        Count(free_, 1);
        return true;
    }

    void CheckFreeList() const override
    {
        for (const void* block = freeList_; block != nullptr;)
        {
            if (!Owns(block))
            {
                std::abort();
            }
            std::memcpy(&block, block, sizeof(void*));
        }
    }

    // True when the address lies in the block area of one of the pool's chunks.
    bool Owns(const void* block) const
    {
        const auto address = reinterpret_cast<uintptr_t>(block);
        for (const ChunkHeader* chunk = chunks_; chunk != nullptr; chunk = chunk->next)
        {
            const auto start = reinterpret_cast<uintptr_t>(chunk) + sizeof(ChunkHeader);
            if (address >= start && address < start + C)
            {
                return true;
            }
        }
        return false;
    }

private:
    bool AddChunk()
    {
        void* memory = nullptr;
        if constexpr (Registered)
        {
            memory = detail::AllocateRegisteredChunk(kChunkBytes);
            if (memory == nullptr)
            {
                return false;
            }
        }
        else
        {
            memory = ::operator new(kChunkBytes);
        }
        auto* chunk = static_cast<ChunkHeader*>(memory);
        std::memset(chunk + 1, kChunkFill, kChunkBytes - sizeof(ChunkHeader));
        chunk->next = chunks_;
        chunk->pool = this;
        chunks_ = chunk;

        // Pushed in address order, so the highest block is handed out first.
        const auto base = reinterpret_cast<uintptr_t>(chunk);
        const uintptr_t first = (base + sizeof(ChunkHeader) + B) & ~uintptr_t{B - 1};
        for (uint32_t i = 0; i < kBlocksPerChunk; ++i)
        {
            Push(reinterpret_cast<void*>(first + uintptr_t{i} * B));
        }
        Count(free_, static_cast<int32_t>(kBlocksPerChunk));
        return true;
    }
};

}  // namespace runner
