// Mutex: the runner's named recursive lock. Locks are recursive on the owning thread.
// Thread safety: any thread.
#pragma once

namespace runner
{

class Mutex
{
public:
    explicit Mutex(const char* name);
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    bool Lock();
    void Unlock();

private:
    void* impl_ = nullptr;  // the platform lock, allocated outside the memory manager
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
