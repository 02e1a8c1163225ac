// Host threads over std::thread, with pthreads for names and setpriority for the nice level.
#include "Host/Thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace runner::host
{

namespace
{

// Linux keeps 15 bytes of a thread name plus the terminator.
constexpr size_t kMaxThreadName = 15;

// Nice-level steps relative to the process: Linux threads under the default scheduler have no
// priority of their own, only a nice value per thread id.
void applyPriority(ThreadPriority priority)
{
    int step = 0;
    switch (priority)
    {
        case ThreadPriority::BelowNormal:
            step = 1;
            break;
        case ThreadPriority::TimeCritical:
            // Lowering the nice value needs CAP_SYS_NICE; without it the call fails and the
            // thread stays at the default, which is accepted.
            step = -10;
            break;
        case ThreadPriority::Default:
        case ThreadPriority::Normal:
            return;
    }
    const id_t tid = static_cast<id_t>(gettid());
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, tid);
    if (errno != 0)
    {
        return;
    }
    setpriority(PRIO_PROCESS, tid, current + step);
}

}  // namespace

NativeThread::~NativeThread()
{
    if (thread_.joinable())
    {
        thread_.detach();
    }
}

bool NativeThread::start(Entry entry, void* arg, const char* name, ThreadPriority priority,
                         int& error)
{
    error = 0;
    if (thread_.joinable())
    {
        error = EBUSY;
        return false;
    }
    std::string threadName = name != nullptr ? name : "";
    try
    {
        thread_ = std::thread([entry, arg, priority, threadName = std::move(threadName)] {
            if (!threadName.empty())
            {
                setCurrentThreadName(threadName.c_str());
            }
            applyPriority(priority);
            entry(arg);
        });
    }
    catch (const std::system_error& e)
    {
        error = e.code().value() != 0 ? e.code().value() : EAGAIN;
        return false;
    }
    return true;
}

void NativeThread::join()
{
    if (thread_.joinable())
    {
        thread_.join();
    }
}

void sleepMilliseconds(uint32_t milliseconds)
{
    if (milliseconds == 0)
    {
        // sleep_for returns at once for a zero duration without letting another thread run.
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string currentThreadName()
{
    char name[kMaxThreadName + 1] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof(name)) != 0)
    {
        return {};
    }
    return name;
}

void setCurrentThreadName(const char* name)
{
    char cut[kMaxThreadName + 1] = {};
    std::strncpy(cut, name, kMaxThreadName);
    pthread_setname_np(pthread_self(), cut);
}

}  // namespace runner::host
