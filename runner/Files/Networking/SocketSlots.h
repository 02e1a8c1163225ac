// The socket slots: 1024 slots whose indices are the socket and server numbers game code sees,
// and the lock "SocketMutex" that guards them. A slot owns what it holds; freeing it (with the
// clients of a server, or a socket off every server) is the servers' part (vkServer.h).
//
// Thread: main thread; the lock is re-entrant, and is taken before "DsMutex".
#pragma once

#include <cstdint>
#include <span>

namespace runner
{

class vkServer;
class vkSocket;

constexpr int32_t kSocketSlotCount = 1024;

struct SocketSlot
{
    bool inUse = false;
    bool acceptedClient = false;
    vkSocket* socket = nullptr;  // owned
    vkServer* server = nullptr;  // owned
};

void SocketMutex_Enter();
void SocketMutex_Leave();
class SocketMutexGuard
{
public:
    SocketMutexGuard() { SocketMutex_Enter(); }
    ~SocketMutexGuard() { SocketMutex_Leave(); }
    SocketMutexGuard(const SocketMutexGuard&) = delete;
    SocketMutexGuard& operator=(const SocketMutexGuard&) = delete;
};

// The slot of an index; null outside 0 to 1023.
SocketSlot* SocketSlot_Get(int32_t index);
// Every slot, in index order.
std::span<SocketSlot, kSocketSlotCount> SocketSlot_All();
// Claims the first free slot; -1 when all are in use.
int32_t SocketSlot_Alloc();

}  // namespace runner
