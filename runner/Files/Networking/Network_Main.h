// The socket table: 1024 slots whose indices are the socket and server numbers game code sees,
// the lock "SocketMutex" that guards them, the per-step poll, the shutdown, and the event of an
// asynchronous connect (NetworkEvents.h has the others).
//
// Thread: main thread; the lock is re-entrant, and is taken before "DsMutex".
#pragma once

#include "Files/Networking/NetworkEvents.h"

#include <cstdint>
#include <span>
#include <string>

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
// The socket of a slot in use (a server's listening socket for a server slot); null otherwise.
vkSocket* SocketSlot_Socket(int32_t index);
// Claims the first free slot; -1 when all are in use.
int32_t SocketSlot_Alloc();
// Frees a slot and what it holds; no event is posted.
void FreeSocketSlot(int32_t index);
// Frees the slot that holds the socket; its index, or -1 when no slot holds it.
int32_t FreeSocket(vkSocket* socket);

// Sends a datagram as it is on the socket of a slot (the reliable layer's ReliableSend); -1 when
// the slot holds no socket.
int Network_SendDatagram(int32_t socketId, const std::string& address, int32_t port,
                         std::span<const uint8_t> datagram);

// Once per step: connects, servers, reads, then the reliable-UDP timers.
void Network_Poll();
// Polls every server (while a synchronous connect waits).
void Network_PollServers();
// Frees every socket and server (shutdown).
void Network_FreeAll();

// Type 4, with the address and port of the socket in the slot.
void Network_PostConnectResultEvent(int32_t socketId, bool succeeded);

}  // namespace runner
