#include "Files/Networking/Network_Main.h"

#include "Files/Networking/ReliableUDP.h"
#include "Files/Networking/vkServer.h"
#include "Files/Networking/vkSocket.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Platform/Console.h"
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

// Steps 2 to 5 of freeing a slot (the caller holds the lock).
void FreeSlotLocked(SocketSlot& slot)
{
    if (!slot.inUse)
    {
        return;
    }
    slot.inUse = false;
    slot.acceptedClient = false;
    if (vkServer* server = slot.server)
    {
        // The clients the server still watches go with it, without events.
        for (SocketSlot& other : g_slots)
        {
            if (other.acceptedClient && other.socket != nullptr &&
                server->RemoveClient(other.socket))
            {
                other.acceptedClient = false;
                delete other.socket;
                other.socket = nullptr;
                other.inUse = false;
            }
        }
        server->Free();
        delete server;
    }
    else if (vkSocket* socket = slot.socket)
    {
        for (SocketSlot& other : g_slots)
        {
            if (other.inUse && other.server != nullptr)
            {
                other.server->RemoveClient(socket);
            }
        }
        socket->Close();
        socket->protocolState = kProtocolClosed;
        delete socket;
    }
    slot.socket = nullptr;
    slot.server = nullptr;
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

vkSocket* SocketSlot_Socket(int32_t index)
{
    const SocketSlot* slot = SocketSlot_Get(index);
    if (slot == nullptr || !slot->inUse)
    {
        return nullptr;
    }
    return slot->server != nullptr ? slot->server->listening.get() : slot->socket;
}

int32_t SocketSlot_Alloc()
{
    SocketMutexGuard lock;
    for (int32_t i = 0; i < kSocketSlotCount; ++i)
    {
        SocketSlot& slot = g_slots[size_t(i)];
        if (!slot.inUse)
        {
            slot = SocketSlot{};
            slot.inUse = true;
            return i;
        }
    }
    return -1;
}

void FreeSocketSlot(int32_t index)
{
    SocketSlot* slot = SocketSlot_Get(index);
    if (slot == nullptr)
    {
        GetErrorConsole().Output("FreeSocket: Specified socket %d invalid\n", index);
        return;
    }
    SocketMutexGuard lock;
    FreeSlotLocked(*slot);
}

int32_t FreeSocket(vkSocket* socket)
{
    SocketMutexGuard lock;
    for (int32_t i = 0; i < kSocketSlotCount; ++i)
    {
        if (g_slots[size_t(i)].inUse && g_slots[size_t(i)].socket == socket)
        {
            FreeSlotLocked(g_slots[size_t(i)]);
            return i;
        }
    }
    return -1;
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
        for (SocketSlot& slot : g_slots)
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

void Network_PollServers()
{
    SocketMutexGuard lock;
    for (SocketSlot& slot : g_slots)
    {
        if (slot.inUse && slot.server != nullptr)
        {
            slot.server->Poll();
        }
    }
}

void Network_FreeAll()
{
    for (SocketSlot& slot : g_slots)
    {
        SocketMutexGuard lock;
        FreeSlotLocked(slot);
    }
    SocketMutexGuard lock;
    ReliableUDP_Reset();
}

void Network_PostConnectResultEvent(int32_t socketId, bool succeeded)
{
    SocketMutexGuard lock;
    const vkSocket* socket = SocketSlot_Socket(socketId);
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
