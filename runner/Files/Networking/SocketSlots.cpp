/*
 * Holds the slot table and creates its lock on first use; SocketSlot_Get and SocketSlot_All hand
 * out slots without locking, so the caller has to hold SocketMutex.
 */
#include "Files/Networking/SocketSlots.h"

#include "Platform/Mutex.h"

#include <array>
#include <atomic>

namespace runner
{

namespace
{

std::array<SocketSlot, kSocketSlotCount> g_slots{};
std::atomic<Mutex*> g_socketMutex{nullptr};

Mutex& SocketMutex()
{
    return Mutex::Lazy(g_socketMutex, "SocketMutex");
}

}  // namespace

void SocketMutex_Enter()
{
    SocketMutex().Lock();
}

void SocketMutex_Leave()
{
    SocketMutex().Unlock();
}

SocketSlot* SocketSlot_Get(int32_t index)
{
    return index >= 0 && index < kSocketSlotCount ? &g_slots[size_t(index)] : nullptr;
}

std::span<SocketSlot, kSocketSlotCount> SocketSlot_All()
{
    return g_slots;
}

int32_t SocketSlot_Alloc()
{
    SocketMutexGuard lock;
    for (int32_t i = 0; i < kSocketSlotCount; ++i)
    {
        SocketSlot& slot = g_slots[size_t(i)];
        if (!slot.inUse)
        {
            // Only overwrites the pointers: whatever the slot owned must have been freed before
            // inUse was cleared.
            slot = SocketSlot{};
            slot.inUse = true;
            return i;
        }
    }
    return -1;
}

}  // namespace runner
