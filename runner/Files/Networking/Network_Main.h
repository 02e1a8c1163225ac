// The socket table over the slots (SocketSlots.h): the socket of a slot, the datagram send of
// the reliable layer, the per-step poll, the shutdown, and the event of an asynchronous connect
// (NetworkEvents.h has the others).
//
// Thread: main thread, under "SocketMutex" (taken here where a caller may not hold it).
#pragma once

#include "Files/Networking/NetworkEvents.h"
#include "Files/Networking/SocketSlots.h"

#include <cstdint>
#include <span>
#include <string>

namespace runner
{

class vkSocket;

// The socket of a slot in use (a server's listening socket for a server slot); null otherwise.
vkSocket* SocketSlot_Socket(int32_t index);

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
