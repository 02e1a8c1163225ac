// Placeholder over std::recursive_mutex; the host-backed lock replaces this file.
#include "Platform/Mutex.h"

#include <mutex>
#include <new>

namespace runner
{

Mutex::Mutex(const char*) : impl_(new (std::nothrow) std::recursive_mutex) {}

Mutex::~Mutex()
{
    delete static_cast<std::recursive_mutex*>(impl_);
}

bool Mutex::Lock()
{
    static_cast<std::recursive_mutex*>(impl_)->lock();
    return true;
}

void Mutex::Unlock()
{
    static_cast<std::recursive_mutex*>(impl_)->unlock();
}

}  // namespace runner
