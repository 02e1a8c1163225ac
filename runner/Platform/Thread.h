// Thread: the record of one runner worker thread, with its start, stop request and join.
//
// The stop protocol, run by the thread's owner in this order: RequestStop (sets the flag under
// the record's "TermMutex"), Join, then destroy the record (which deletes the termination lock).
// The thread function polls StopRequested in its loop and returns once it is set. A thread that
// is never asked to stop runs until its function returns on its own.
//
// Thread safety: Start, RequestStop, Join and destruction belong to the owner's thread; the
// flags may be read from any thread.
#pragma once

#include "Host/Thread.h"
#include "Platform/Mutex.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace runner
{

class Thread
{
public:
    // The thread function: receives its record and returns the thread's status.
    using Function = int64_t (*)(Thread* thread);

    // Flags clear, no function, a new "TermMutex".
    Thread();
    // A record whose thread still runs is stopped through the stop protocol first.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Runs function(thread) on a new OS thread named name (cut to 15 bytes by the system).
    // Priority 0 is below normal, 1 normal, 2 time critical, anything else the default; a
    // priority the system refuses is ignored. On failure keeps the system's error code in
    // LastError, clears running and returns false. A record whose earlier thread has not been
    // joined is refused (false) and left unchanged.
    static bool Start(Thread* thread, Function function, void* userData, const char* name,
                      int priority);
    // Waits without time-out for the thread function to return.
    void Join();
    static void Sleep(uint32_t milliseconds);

    // Sets the stop flag under the termination lock. The flag only goes from clear to set.
    void RequestStop();
    bool StopRequested() const { return stopRequested_.load(std::memory_order_acquire); }
    // True from Start until the thread function returns.
    bool IsRunning() const { return running_.load(std::memory_order_acquire); }
    uint32_t LastError() const { return lastError_; }
    void* UserData() const { return userData_; }
    Mutex& TermMutex() { return *termMutex_; }

private:
    friend int64_t ThreadEntry(Thread* thread);

    host::NativeThread handle_;
    uint32_t lastError_ = 0;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> running_{false};
    void* userData_ = nullptr;
    Function function_ = nullptr;
    std::unique_ptr<Mutex> termMutex_;
};

// The entry of every runner thread: runs the record's function, clears running and returns the
// function's status.
int64_t ThreadEntry(Thread* thread);

}  // namespace runner
