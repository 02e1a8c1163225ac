#include "Platform/ServiceCheck.h"

#include "Platform/Console.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>

namespace runner
{

namespace
{

// The names already told, by the address of their text (each caller passes its own literal):
// a caller that keeps finding its entry empty finds its name here without taking the lock.
constexpr size_t kToldSlots = 64;
std::atomic<const char*> g_told[kToldSlots];

bool Told(const char* name)
{
    const size_t start = (reinterpret_cast<uintptr_t>(name) >> 3) % kToldSlots;
    for (size_t i = 0; i < kToldSlots; ++i)
    {
        const char* slot = g_told[(start + i) % kToldSlots].load(std::memory_order_acquire);
        if (slot == name)
        {
            return true;
        }
        if (slot == nullptr)
        {
            return false;
        }
    }
    return false;
}

void Remember(const char* name)
{
    const size_t start = (reinterpret_cast<uintptr_t>(name) >> 3) % kToldSlots;
    for (size_t i = 0; i < kToldSlots; ++i)
    {
        const char* expected = nullptr;
        if (g_told[(start + i) % kToldSlots].compare_exchange_strong(expected, name))
        {
            return;
        }
    }
}

}  // namespace

bool ServiceEmpty(const char* name)
{
    if (Told(name))
    {
        return false;
    }
    static std::mutex mutex;
    static std::set<std::string> reported;
    const std::lock_guard<std::mutex> lock(mutex);
    if (reported.insert(name).second)
    {
        GetErrorConsole().Output(
            "the service %s was called while empty: the start-up fills it; the call does "
            "nothing\n",
            name);
    }
    Remember(name);
    return false;
}

}  // namespace runner
