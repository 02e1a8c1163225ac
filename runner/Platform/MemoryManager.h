// The runner's memory manager: every allocation of runner code goes through it and names the
// calling source file and line (accepted, not stored). Requests of 8 to 512 bytes and of exactly
// 16 KB come from pools of fixed-size blocks carved out of large chunks, once EnablePools has
// run; every other request is a process-heap block behind a 32-byte header with two marker
// words. The global operator new and delete are the manager's, from static initialisation on,
// and memory from operator new is always zero-filled.
//
// Sanitizer builds (RUNNER_SANITIZE) keep the pools off: every block is its own malloc block with
// its header, so the sanitizer sees each allocation.
//
// Besides the general allocator the manager owns the value-slot pool of property maps, the 32 KB
// block pool of the interpreter and the string-release lock.
//
// Thread safety: the general allocator may be called from any thread. The value-slot pool and the
// interpreter pool belong to the main thread (see each function). The string-release lock is
// taken from any thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace runner
{

class MemoryManager
{
public:
    using UsageCallback = void (*)(void* user, const char* key, int64_t bytes);
    // Called when an allocation cannot be served on the thread that installed the hook; fatal is
    // always true. The runner's hook raises the message as a runtime error. The manager holds no
    // lock while the hook runs. A failure on any other thread gives null (operator new throws
    // std::bad_alloc) without the hook: that thread tells it where the game reads it.
    using FailureHook = void (*)(const char* message, bool fatal);
    // Where the manager's log lines go (the debug console); standard error until one is set.
    using DebugOutput = void (*)(const char* text);

    // A block of at least size bytes; size 0 gives null; zero-filled when clear is set.
    static void* Allocate(uint64_t size, const char* file, int line, bool clear);
    // A block whose address is a multiple of alignment (a power of two below 2^31). Aligned
    // blocks are only ever freed, never reallocated. Reports nothing on failure.
    static void* AllocateAligned(uint64_t size, uint64_t alignment, const char* file, int line,
                                 bool clear);
    // Returns any block; null is ignored; a block the manager did not make goes to free().
    static void Free(void* p);
    // Resizes, keeping min(old, new) bytes; the growth is zero-filled. Null p allocates cleared;
    // size 0 frees and gives null. On failure gives null and p stays valid.
    static void* Reallocate(void* p, uint64_t size, const char* file, int line);
    // Reallocate on *pp. The result is stored back on success and for size 0; when the
    // reallocation fails *pp keeps the old, still valid block.
    static void* ReallocatePtr(void** pp, uint64_t size, const char* file, int line);
    // True when the pointer carries a block header (directly or through an alignment marker);
    // pooled blocks give false.
    static bool IsHeapBlock(const void* p);
    // Calls back with "totalUsed" and the bytes in use, and logs the total.
    static void ReportUsage(UsageCallback callback, void* user);
    // Bytes held in the free blocks of the registered pools and the interpreter pool.
    static int64_t GetPoolBytes();
    // Allows the registered pools and creates the allocator lock. May be called more than once.
    static void EnablePools();
    // True when requests are being served from the registered pools.
    static bool PoolsActive();
    static void PushScope(const char* name);
    static void PopScope();
    static void TraceEvent(const char* format, ...);
    // Every operation leaves the allocator lock on all of its paths, so this has nothing to do;
    // kept for callers written against the lock-leaving interface.
    static void Unlock();
    // Installs the hook (null: none) for failures of the calling thread. While one is installed
    // the manager keeps a reserve of 8 MB from which the report of a failure (the hook and what
    // it allocates) draws what the heap refuses; the reserve's blocks go back to it when freed, so
    // a report can be made any number of times while the heap stays full. A failure met while a
    // report is being made is not reported again.
    static void SetFailureHook(FailureHook hook);
    // Reports an allocation made outside the manager (calloc, a library's own) that failed, as
    // the manager's own failures are reported.
    static void ReportFailedAllocation(uint64_t size);
    // The size of this thread's last failed allocation, and whether its report reached the hook.
    static uint64_t LastFailedSize();
    static bool LastFailureReported();
    // Sets the reserve aside when it could not be had as the hook was installed.
    static void RenewReportReserve();
    static void SetDebugOutput(DebugOutput output);

    // The ceiling on the bytes in use (live heap blocks and pool chunks), or 0 for none. It binds
    // the thread that sets it: there a request that would take the bytes in use past it is
    // refused (Allocate gives null, operator new throws std::bad_alloc) and counted, and no
    // failure of that thread calls the failure hook. Setting a ceiling (or 0) clears the count.
    static void SetCeiling(int64_t bytes);
    // Moves a set ceiling by bytes (either way); nothing when none is set.
    static void RaiseCeiling(int64_t bytes);
    static int64_t GetCeiling();
    // Requests refused by the ceiling since it was last set, and the size of the largest.
    static int64_t GetCeilingRefusals();
    static int64_t GetLargestRefusal();
    // Bytes in use now, and the highest figure since the last ResetPeak.
    static int64_t GetBytesInUse();
    static int64_t GetPeakBytes();
    static void ResetPeak();
};

// Allocation functions in the C library's shape, given to the JSON layer. vk_calloc gives null
// when count x size does not fit in 64 bits.
void* vk_malloc(size_t size);
void* vk_calloc(size_t count, size_t size);
void* vk_realloc(void* p, size_t size);
void vk_free(void* p);
char* vk_strdup(const char* text);

// Value slots: 16-byte cells holding one script value each, for the property maps of script
// objects. Only the main thread takes slots. Released slots are kept on a list and handed out
// again; they never go back to the pool.
//
// A chain of slots released on another thread (the collector's), spliced in by the main thread.
struct ValueSlotChain
{
    void* head = nullptr;
    void* tail = nullptr;
};
// A slot from the released list, else from the 16-byte pool. Contents are unspecified.
void* AllocValueSlot();
// Pushes the slot on chain when one is given (that thread owns the chain), else on the released
// list (main thread only).
void ReleaseValueSlot(void* slot, ValueSlotChain* chain = nullptr);
// Puts every slot of chain in front of the released list and empties chain (main thread).
void SpliceReleasedValueSlots(ValueSlotChain& chain);
// (free slots of the 16-byte pool + released slots) x 16.
int64_t GetValueSlotPoolBytes();

// The interpreter's pool of 32 KB blocks, each aligned to 32 KB (main thread only).
void* AllocInterpreterBlock();
// Puts a block of the pool back on its free list; false (and nothing done) for any other block.
bool FreeInterpreterBlock(void* block);

// The string-release lock (recursive, any thread), around every drop of a string's count.
void LockStringRefs();
void UnlockStringRefs();

}  // namespace runner

// Allocation helpers that name the calling source file and line.
#define RUNNER_ALLOC(size) ::runner::MemoryManager::Allocate((size), __FILE__, __LINE__, false)
#define RUNNER_ALLOC_CLEAR(size) ::runner::MemoryManager::Allocate((size), __FILE__, __LINE__, true)
#define RUNNER_REALLOC(p, size) ::runner::MemoryManager::Reallocate((p), (size), __FILE__, __LINE__)
#define RUNNER_FREE(p) ::runner::MemoryManager::Free(p)
