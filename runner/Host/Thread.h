// Host threads and locks: an OS thread handle that names its thread and sets its priority, a
// recursive lock, and a plain sleep. The runtime's Thread and Mutex are built on these; nothing
// else in the runtime creates OS threads or locks directly.
//
// Thread safety: a RecursiveLock may be used from any thread. A NativeThread handle is owned by
// one thread (the one that starts and joins it).
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace runner::host
{

// Scheduling class requested for a new thread. Raising a thread above normal needs privileges
// on Linux; when the system refuses, the thread keeps the default and nothing is reported.
enum class ThreadPriority
{
    Default,
    BelowNormal,
    Normal,
    TimeCritical,
};

// A recursive lock: the holder may lock it again and must unlock it as often.
class RecursiveLock
{
public:
    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }
    bool tryLock() { return mutex_.try_lock(); }

private:
    std::recursive_mutex mutex_;
};

// One OS thread. Destroying a handle that was started and not joined detaches the thread.
class NativeThread
{
public:
    using Entry = void (*)(void* arg);

    NativeThread() = default;
    ~NativeThread();
    NativeThread(const NativeThread&) = delete;
    NativeThread& operator=(const NativeThread&) = delete;

    // Starts entry(arg) on a new thread. The OS thread is named after name (cut to the 15 bytes
    // Linux keeps) and given the priority before entry runs. On failure returns false with the
    // system's error code in error, and the handle stays empty.
    bool start(Entry entry, void* arg, const char* name, ThreadPriority priority, int& error);
    // Waits without time-out for the thread to end. Nothing happens on an empty handle.
    void join();
    bool joinable() const { return thread_.joinable(); }

private:
    std::thread thread_;
};

// Suspends the calling thread for at least the given time; zero gives up the rest of the
// thread's time slice to any other thread that is ready to run.
void sleepMilliseconds(uint32_t milliseconds);
// The calling thread's OS name (as set by NativeThread::start or setCurrentThreadName).
std::string currentThreadName();
// Names the calling thread; the name is cut to 15 bytes.
void setCurrentThreadName(const char* name);

}  // namespace runner::host
