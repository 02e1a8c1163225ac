/*
 * Drives the socket slots: polls servers, advances pending connects, receives for client sockets
 * and runs the reliable UDP timers. Slots are walked under the socket mutex, and connect results
 * found on the way are posted as events from inside that walk. Reliable UDP sends through a
 * callback that looks its socket up by slot index.
 */
#include "Files/Networking/Network_Main.h"

#include "Files/Networking/ReliableUDP.h"
#include "Files/Networking/vkServer.h"
#include "Files/Networking/vkSocket.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/Support_DS_Handles.h"

namespace runner
{

// A server's slot yields its listening socket. The result is null for a free slot.
vkSocket* SocketSlot_Socket(int32_t index)
{
    const SocketSlot* slot = SocketSlot_Get(index);
    if (slot == nullptr || !slot->inUse)
    {
        return nullptr;
    }
    return slot->server != nullptr ? slot->server->listening.get() : slot->socket;
}

int Network_SendDatagram(int32_t socketId, const std::string& address, int32_t port,
                         std::span<const uint8_t> datagram)
{
    vkSocket* socket = SocketSlot_Socket(socketId);
    if (socket == nullptr)
    {
        return -1;
    }
    return socket->SendToPacket(address.c_str(), port, datagram, false);
}

void Network_Poll()
{
    {
        SocketMutexGuard lock;
        for (SocketSlot& slot : SocketSlot_All())
        {
            if (!slot.inUse)
            {
                continue;
            }
            if (slot.server != nullptr)
            {
                slot.server->Poll();
                continue;
            }
            vkSocket* socket = slot.socket;
            if (socket == nullptr)
            {
                continue;
            }
            socket->PollConnect();
            // The slot is tested again because PollConnect has just run. Sockets still connecting
            // or shaking hands are skipped, since ReceiveStream would otherwise take the handshake
            // bytes that ReadExact waits for.
            if (!slot.inUse || slot.socket != socket || slot.acceptedClient ||
                socket->receive.empty() || socket->asyncConnectPending ||
                socket->webSocketConnectPending || socket->asyncHandshakePending)
            {
                continue;
            }
            if (SocketKindIsStream(socket->kind))
            {
                socket->ReceiveStream(nullptr);
            }
            else if (SocketKindIsDatagram(socket->kind))
            {
                socket->ReceiveDatagrams(&Network_SendDatagram);
            }
        }
    }
    SocketMutexGuard lock;
    ReliableUDP_RunTimers(&Network_SendDatagram);
}

// Polls servers only, so ConnectWrap can call it from its waiting loops without advancing client
// connects.
void Network_PollServers()
{
    SocketMutexGuard lock;
    for (SocketSlot& slot : SocketSlot_All())
    {
        if (slot.inUse && slot.server != nullptr)
        {
            slot.server->Poll();
        }
    }
}

void Network_FreeAll()
{
    for (int32_t i = 0; i < kSocketSlotCount; ++i)
    {
        FreeSocketSlot(i);
    }
    SocketMutexGuard lock;
    ReliableUDP_Reset();
}

void Network_PostConnectResultEvent(int32_t socketId, bool succeeded)
{
    // Network_Poll already holds this mutex when PollConnect gets here, so it must allow locking
    // again by the same thread.
    SocketMutexGuard lock;
    const vkSocket* socket = SocketSlot_Socket(socketId);
    // An empty slot still gets its event, with an empty address and port 0. The string must
    // outlive the pairs, which point into it.
    const std::string ip = socket != nullptr ? socket->addressText : std::string();
    const int32_t port = socket != nullptr ? socket->port : 0;
    int32_t map = -1;
    {
        DsMutexGuard ds;
        const DSMapPair pairs[] = {
            {"type", 4.0, nullptr},
            {"socket", double(socketId), nullptr},
            {"id", double(socketId), nullptr},
            {"succeeded", succeeded ? 1.0 : 0.0, nullptr},
            {"ip", 0.0, ip.c_str()},
            {"port", double(port), nullptr},
        };
        map = DS_MapCreateFromPairs(pairs);
    }
    Async_PostEvent(map, kAsyncNetworking);
}

}  // namespace runner
