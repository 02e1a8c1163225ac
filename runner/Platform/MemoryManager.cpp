// Placeholder memory manager over malloc; the pooled manager replaces this file.
#include "Platform/MemoryManager.h"

#include <cstdlib>
#include <cstring>

namespace runner
{

namespace
{

struct Header
{
    uint64_t size;
    uint64_t pad;
};

MemoryManager::FailureHook g_failureHook = nullptr;

}  // namespace

void* MemoryManager::Allocate(uint64_t size, const char*, int, bool clear)
{
    if (size == 0)
    {
        return nullptr;
    }
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (h == nullptr)
    {
        return nullptr;
    }
    h->size = size;
    if (clear)
    {
        std::memset(h + 1, 0, size);
    }
    return h + 1;
}

void* MemoryManager::AllocateAligned(uint64_t size, uint64_t, const char* file, int line,
                                     bool clear)
{
    return Allocate(size, file, line, clear);
}

void MemoryManager::Free(void* p)
{
    if (p != nullptr)
    {
        std::free(static_cast<Header*>(p) - 1);
    }
}

void* MemoryManager::Reallocate(void* p, uint64_t size, const char* file, int line)
{
    if (p == nullptr)
    {
        return Allocate(size, file, line, true);
    }
    Header* old = static_cast<Header*>(p) - 1;
    void* n = Allocate(size, file, line, true);
    if (n != nullptr)
    {
        std::memcpy(n, p, old->size < size ? old->size : size);
    }
    Free(p);
    return n;
}

void* MemoryManager::ReallocatePtr(void** pp, uint64_t size, const char* file, int line)
{
    *pp = Reallocate(*pp, size, file, line);
    return *pp;
}

bool MemoryManager::IsHeapBlock(const void* p)
{
    return p != nullptr;
}

void MemoryManager::ReportUsage(UsageCallback, void*) {}
int64_t MemoryManager::GetPoolBytes()
{
    return 0;
}
void MemoryManager::EnablePools() {}
void MemoryManager::PushScope(const char*) {}
void MemoryManager::PopScope() {}
void MemoryManager::TraceEvent(const char*, ...) {}
void MemoryManager::Unlock() {}
void MemoryManager::SetFailureHook(FailureHook hook)
{
    g_failureHook = hook;
}

}  // namespace runner
