// The named recursive lock over the host's recursive lock. Storage for both the platform lock
// and the lazily created records comes from malloc, never from the memory manager.
#include "Platform/Mutex.h"

#include "Host/Thread.h"

#include <cassert>
#include <cstdlib>
#include <new>

namespace runner
{

namespace
{

host::RecursiveLock* MakePlatformLock()
{
    void* storage = std::malloc(sizeof(host::RecursiveLock));
    if (storage == nullptr)
    {
        // Without its lock nothing that shares state can run safely.
        std::abort();
    }
    return new (storage) host::RecursiveLock;
}

host::RecursiveLock* PlatformLock(void* impl)
{
    assert(impl != nullptr && "Mutex used before Init");
    return static_cast<host::RecursiveLock*>(impl);
}

}  // namespace

Mutex::Mutex(const char*) : impl_(MakePlatformLock())
{}

Mutex::~Mutex()
{
    if (impl_ != nullptr)
    {
        auto* lock = static_cast<host::RecursiveLock*>(impl_);
        lock->~RecursiveLock();
        std::free(lock);
        impl_ = nullptr;
    }
}

void Mutex::Init(const char*)
{
    if (impl_ == nullptr)
    {
        impl_ = MakePlatformLock();
    }
}

Mutex& Mutex::Lazy(std::atomic<Mutex*>& slot, const char* name)
{
    Mutex* existing = slot.load(std::memory_order_acquire);
    if (existing != nullptr)
    {
        return *existing;
    }
    void* storage = std::malloc(sizeof(Mutex));
    if (storage == nullptr)
    {
        std::abort();
    }
    Mutex* made = new (storage) Mutex(name);
    if (slot.compare_exchange_strong(existing, made, std::memory_order_acq_rel,
                                     std::memory_order_acquire))
    {
        return *made;
    }
    // Another thread made the lock first: keep theirs.
    made->~Mutex();
    std::free(made);
    return *existing;
}

bool Mutex::Lock()
{
    PlatformLock(impl_)->lock();
    return true;
}

void Mutex::Unlock()
{
    PlatformLock(impl_)->unlock();
}

}  // namespace runner
