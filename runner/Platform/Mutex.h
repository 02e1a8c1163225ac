// Mutex: the runner's named recursive lock. The holder may lock it again (string releases inside
// releases, the allocator's chunk allocation inside an allocation) and unlocks it as often.
//
// The platform lock is kept outside the memory manager (the manager's own lock is a Mutex), so
// a Mutex may be created and used before the manager is ready and during static destruction.
//
// Thread safety: Lock and Unlock from any thread. Init and Lazy as documented.
#pragma once

#include <atomic>

namespace runner
{

class Mutex
{
public:
    // A record with no platform lock yet; Init gives it one. Constant-initialised, so a global
    // Mutex of this form is usable from static initialisation on once Init has run.
    constexpr Mutex() noexcept = default;
    // Creates the platform lock. The name identifies the lock to readers of the code; it is not
    // stored.
    explicit Mutex(const char* name);
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // Creates the platform lock of a record made without one. The caller makes sure no other
    // thread uses the record meanwhile; a record that already has its lock keeps it.
    void Init(const char* name);
    // The process-lifetime lock held in slot, made on first use and never destroyed. Any number
    // of threads may ask at once: exactly one lock is kept.
    static Mutex& Lazy(std::atomic<Mutex*>& slot, const char* name);

    // Enters the lock, waiting for another holder to leave; always true.
    bool Lock();
    void Unlock();

private:
    void* impl_ = nullptr;  // the platform lock, on the process heap
};

// Holds a Mutex for the lifetime of the guard.
class MutexGuard
{
public:
    explicit MutexGuard(Mutex& m) : m_(m) { m_.Lock(); }
    ~MutexGuard() { m_.Unlock(); }
    MutexGuard(const MutexGuard&) = delete;
    MutexGuard& operator=(const MutexGuard&) = delete;

private:
    Mutex& m_;
};

}  // namespace runner
