// The runner's memory manager: every allocation of runner code goes through it and names the
// calling source file and line. Small requests come from pooled size classes; larger ones carry
// a header. The global operator new and delete are the manager's, and memory from operator new is
// always zero-filled.
//
// Thread safety: every entry point may be called from any thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace runner
{

class MemoryManager
{
public:
    using UsageCallback = void (*)(void* user, const char* key, int64_t bytes);
    using FailureHook = void (*)(const char* message, bool fatal);

    // A block of at least size bytes; size 0 gives null; zero-filled when clear is set.
    static void* Allocate(uint64_t size, const char* file, int line, bool clear);
    // A block whose address is a multiple of alignment (a power of two).
    static void* AllocateAligned(uint64_t size, uint64_t alignment, const char* file, int line,
                                 bool clear);
    // Returns any block; null is ignored.
    static void Free(void* p);
    // Resizes, keeping min(old, new) bytes; the growth is zero-filled.
    static void* Reallocate(void* p, uint64_t size, const char* file, int line);
    // Reallocate on *pp, with the result stored back.
    static void* ReallocatePtr(void** pp, uint64_t size, const char* file, int line);
    // True when the pointer carries a block header (directly or through an alignment marker).
    static bool IsHeapBlock(const void* p);
    static void ReportUsage(UsageCallback callback, void* user);
    static int64_t GetPoolBytes();
    static void EnablePools();
    static void PushScope(const char* name);
    static void PopScope();
    static void TraceEvent(const char* format, ...);
    static void Unlock();
    static void SetFailureHook(FailureHook hook);
};

}  // namespace runner

// Allocation helpers that name the calling source file and line.
#define RUNNER_ALLOC(size) ::runner::MemoryManager::Allocate((size), __FILE__, __LINE__, false)
#define RUNNER_ALLOC_CLEAR(size) ::runner::MemoryManager::Allocate((size), __FILE__, __LINE__, true)
#define RUNNER_REALLOC(p, size) ::runner::MemoryManager::Reallocate((p), (size), __FILE__, __LINE__)
#define RUNNER_FREE(p) ::runner::MemoryManager::Free(p)
