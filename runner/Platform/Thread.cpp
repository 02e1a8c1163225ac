// Runner worker threads over the host's OS threads.
#include "Platform/Thread.h"

namespace runner
{

namespace
{

host::ThreadPriority MapPriority(int priority)
{
    switch (priority)
    {
        case 0:
            return host::ThreadPriority::BelowNormal;
        case 1:
            return host::ThreadPriority::Normal;
        case 2:
            return host::ThreadPriority::TimeCritical;
        default:
            return host::ThreadPriority::Default;
    }
}

// Fits ThreadEntry to the host's entry type, which returns nothing, so the thread function's
// status is dropped here.
void HostEntry(void* arg)
{
    ThreadEntry(static_cast<Thread*>(arg));
}

}  // namespace

Thread::Thread() : termMutex_(std::make_unique<Mutex>("TermMutex"))
{}

Thread::~Thread()
{
    if (handle_.joinable())
    {
        // Join has no time-out, so a thread function that never polls StopRequested and never
        // returns blocks the destructor.
        RequestStop();
        Join();
    }
}

bool Thread::Start(Thread* thread, Function function, void* userData, const char* name,
                   int priority)
{
    if (thread->handle_.joinable())
    {
        // Still holds a thread that was never joined: the record stays as it is.
        return false;
    }
    thread->userData_ = userData;
    thread->function_ = function;
    // Set before the thread starts, as are the function and user data it reads. Set afterwards, it
    // could overwrite the false of a thread that had already finished.
    thread->running_.store(true, std::memory_order_release);
    int error = 0;
    if (!thread->handle_.start(HostEntry, thread, name, MapPriority(priority), error))
    {
        thread->lastError_ = static_cast<uint32_t>(error);
        thread->running_.store(false, std::memory_order_release);
        return false;
    }
    return true;
}

void Thread::Join()
{
    handle_.join();
}

void Thread::Sleep(uint32_t milliseconds)
{
    host::sleepMilliseconds(milliseconds);
}

void Thread::RequestStop()
{
    // Code holding TermMutex() can rely on the flag not changing until it lets go.
    MutexGuard guard(*termMutex_);
    stopRequested_.store(true, std::memory_order_release);
}

int64_t ThreadEntry(Thread* thread)
{
    const int64_t status = thread->function_ != nullptr ? thread->function_(thread) : 0;
    // Follows the function's return, so whoever reads false from IsRunning also sees what the
    // function wrote. Join is still needed then.
    thread->running_.store(false, std::memory_order_release);
    return status;
}

}  // namespace runner
