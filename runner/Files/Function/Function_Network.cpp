// The 17 network built-ins: sockets and servers as slot indices of the socket table, connects,
// sends of buffers, name resolution, destruction and the settings. Results reach game code as
// networking events (Files/Networking/Network_Main.h).
#include "Files/Function/Function_Network.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Networking/Connect.h"
#include "Files/Networking/Network_Main.h"
#include "Files/Networking/ReliableUDP.h"
#include "Files/Networking/vkServer.h"
#include "Files/Networking/vkSocket.h"
#include "Platform/Console.h"

#include <algorithm>
#include <string>

namespace runner
{

namespace
{

// The first size bytes of a buffer's data; the size is cut to the buffer (a larger one would
// send memory beyond it). Nothing when the buffer does not exist.
std::optional<std::span<const uint8_t>> BufferBytes(int32_t id, int32_t size)
{
    const IBuffer* buffer = Buffer_Get(id);
    if (buffer == nullptr)
    {
        return std::nullopt;
    }
    const int32_t n = std::clamp(size, 0, buffer->Size());
    return std::span<const uint8_t>(buffer->Data(), size_t(n));
}

bool IsWebSocketKind(int32_t kind)
{
    return kind == kSocketWs || kind == kSocketWss;
}

// ---- Creators -----------------------------------------------------------------------------------

bool CheckSocketKind(int32_t kind)
{
    if (kind == kSocketBluetooth)
    {
        ReportRuntimeError("Error: Bluetooth not yet implemented");
        return false;
    }
    return true;
}

// A new socket of the kind in a free slot (datagram kinds, or any kind when create is set, get
// their system socket now); its slot index, or -1 with the error text when every slot is taken.
// Called with the socket table locked.
int32_t NewSocketInSlot(int32_t kind, bool create)
{
    const int32_t index = SocketSlot_Alloc();
    if (index < 0)
    {
        ReportRuntimeError("Cannot allocate any more sockets");
        return -1;
    }
    auto* socket = new vkSocket(kind);
    socket->Init();
    socket->id = index;
    socket->AllocReceiveBuffer(kSocketReceiveSize);
    if (create || SocketKindIsDatagram(kind))
    {
        socket->Create();
    }
    SocketSlot_Get(index)->socket = socket;
    return index;
}

void F_NetworkCreateSocket(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    const int32_t kind = GetArgInt32(args, 0);
    if (!CheckSocketKind(kind))
    {
        return;
    }
    vkSocket_Startup();
    SocketMutexGuard lock;
    const int32_t index = NewSocketInSlot(kind, false);
    if (index >= 0)
    {
        SetRealResult(result, index);
    }
}

void F_NetworkCreateSocketExt(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    const int32_t kind = GetArgInt32(args, 0);
    const int32_t port = GetArgInt32(args, 1);
    if (!CheckSocketKind(kind))
    {
        return;
    }
    vkSocket_Startup();
    SocketMutexGuard lock;
    const int32_t index = NewSocketInSlot(kind, true);
    if (index < 0)
    {
        return;
    }
    if (kind != 3 && SocketSlot_Get(index)->socket->Bind(0, uint16_t(port)) != 0)
    {
        FreeSocketSlot(index);
        return;
    }
    SetRealResult(result, index);
}

void CreateServer(RValue* result, RValue* args, bool raw)
{
    SetRealResult(result, -1.0);
    const int32_t kind = GetArgInt32(args, 0);
    const int32_t port = GetArgInt32(args, 1);
    const int32_t maximum = GetArgInt32(args, 2);
    if (maximum > kServerMaxClients)
    {
        ReportRuntimeError(
            "Maximum number of clients for server must be less than %d on this "
            "platform",
            kServerMaxClients);
        return;
    }
    if (maximum <= 0)
    {
        ReportRuntimeError("Maximum number of clients for server cannot be less than 1");
        return;
    }
    if (!CheckSocketKind(kind))
    {
        return;
    }
    if (kind == kSocketWss)
    {
        ReportRuntimeError("Error: WSS not yet implemented");
        return;
    }
    vkSocket_Startup();
    SocketMutexGuard lock;
    const int32_t index = SocketSlot_Alloc();
    if (index < 0)
    {
        ReportRuntimeError("Cannot allocate anymore sockets");
        return;
    }
    auto* server = new vkServer(raw);
    if (server->Init(kind, port, maximum, false) != 0)
    {
        delete server;
        SocketSlot_Get(index)->inUse = false;
        return;
    }
    server->SetId(index);
    SocketSlot_Get(index)->server = server;
    SetRealResult(result, index);
}

void F_NetworkCreateServer(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CreateServer(result, args, false);
}

void F_NetworkCreateServerRaw(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CreateServer(result, args, true);
}

// ---- Connects -----------------------------------------------------------------------------------

// The socket of a connect's first argument; reports "Illegal socket index" when there is none.
vkSocket* ConnectTarget(RValue* args)
{
    const int32_t index = GetArgInt32(args, 0);
    SocketSlot* slot = SocketSlot_Get(index);
    if (slot == nullptr || !slot->inUse || slot->socket == nullptr)
    {
        ReportRuntimeError("Illegal socket index");
        return nullptr;
    }
    return slot->socket;
}

void F_NetworkConnect(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, 0.0);
    if (argc != 3)
    {
        ReportRuntimeError("Illegal argument count");
        return;
    }
    vkSocket_Startup();
    SocketMutexGuard lock;
    if (vkSocket* socket = ConnectTarget(args))
    {
        SetRealResult(result,
                      ConnectWrap(socket, GetArgString(args, 1), GetArgInt32(args, 2), true));
    }
}

void ConnectAsync(RValue* result, int argc, RValue* args, bool handshake)
{
    SetRealResult(result, -1.0);
    if (handshake && argc != 3)
    {
        ReportRuntimeError("Illegal argument count");
        return;
    }
    vkSocket_Startup();
    SocketMutexGuard lock;
    vkSocket* socket = ConnectTarget(args);
    if (socket == nullptr)
    {
        return;
    }
    NetworkSettings& settings = GetNetworkSettings();
    const bool saved = settings.asyncConnect;
    settings.asyncConnect = true;
    const int r = ConnectWrap(socket, GetArgString(args, 1), GetArgInt32(args, 2), handshake);
    settings.asyncConnect = saved;
    SetRealResult(result, r >= 0 ? double(socket->id) : -1.0);
}

void F_NetworkConnectAsync(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    ConnectAsync(result, argc, args, true);
}

void F_NetworkConnectRawAsync(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    ConnectAsync(result, argc, args, false);
}

void F_NetworkConnectRaw(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    vkSocket_Startup();
    SocketMutexGuard lock;
    vkSocket* socket = ConnectTarget(args);
    if (socket == nullptr)
    {
        return;
    }
    const char* text = GetArgString(args, 1);
    const int32_t port = GetArgInt32(args, 2);
    SetRealResult(result, IsWebSocketKind(socket->kind) ? ConnectWrap(socket, text, port, false)
                                                        : socket->Connect(text, port));
}

// ---- Sends --------------------------------------------------------------------------------------

void F_NetworkSendPacket(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    SocketMutexGuard lock;
    vkSocket* socket = SocketSlot_Socket(GetArgInt32(args, 0));
    const auto bytes = BufferBytes(GetArgInt32(args, 1), GetArgInt32(args, 2));
    if (socket == nullptr || !bytes)
    {
        return;
    }
    if (IsWebSocketKind(socket->kind))
    {
        SetRealResult(result, socket->SendWebSocket(*bytes, true, false));
        return;
    }
    const int r = socket->SendPacket(*bytes);
    SetRealResult(result, r < 0 ? -1.0 : double(r));
}

void F_NetworkSendRaw(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    SetRealResult(result, -1.0);
    const int32_t options = argc > 3 ? GetArgInt32(args, 3) : 0;
    if ((options & 3) == 3)
    {
        ReportRuntimeError(
            "network_send_raw() - Invalid combined use of network_send_binary and "
            "network_send_text");
    }
    else if (options > 3)
    {
        ReportRuntimeError("network_send_raw() - Invalid 'options' parameter");
    }
    SocketMutexGuard lock;
    vkSocket* socket = SocketSlot_Socket(GetArgInt32(args, 0));
    const auto bytes = BufferBytes(GetArgInt32(args, 1), GetArgInt32(args, 2));
    if (socket == nullptr || !bytes)
    {
        return;
    }
    if (IsWebSocketKind(socket->kind))
    {
        SetRealResult(result, socket->SendWebSocket(*bytes, false, (options & 2) != 0));
        return;
    }
    if ((options & 1) != 0)
    {
        ReportRuntimeError(
            "network_send_raw() - Invalid use of network_send_binary option with "
            "non-WebSocket socket");
    }
    else if ((options & 2) != 0)
    {
        ReportRuntimeError(
            "network_send_raw() - Invalid use of network_send_text option with "
            "non-WebSocket socket");
    }
    const int r = socket->Send(*bytes);
    SetRealResult(result, r < 0 ? -1.0 : double(r));
}

void F_NetworkSendBroadcast(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, -1.0);
    vkSocket_Startup();
    const auto bytes = BufferBytes(GetArgInt32(args, 2), GetArgInt32(args, 3));
    if (!bytes)
    {
        ReportRuntimeError("Illegal Buffer ID");
        return;
    }
    SocketMutexGuard lock;
    vkSocket* socket = SocketSlot_Socket(GetArgInt32(args, 0));
    if (socket == nullptr)
    {
        return;
    }
    const int r = socket->SendBroadcast(GetArgInt32(args, 1), *bytes);
    SetRealResult(result, r < 0 ? double(r) : double(bytes->size()));
}

void SendUDP(RValue* result, RValue* args, bool packetMode)
{
    SetRealResult(result, -1.0);
    SocketMutexGuard lock;
    const int32_t index = GetArgInt32(args, 0);
    vkSocket* socket = SocketSlot_Socket(index);
    const auto bytes = BufferBytes(GetArgInt32(args, 3), GetArgInt32(args, 4));
    if (socket == nullptr || !bytes)
    {
        return;
    }
    const char* address = GetArgString(args, 1);
    const int32_t port = GetArgInt32(args, 2);
    if (packetMode && socket->reliableUdp)
    {
        SetRealResult(result,
                      ReliableUDP_Send(index, address, port, *bytes, &Network_SendDatagram));
        return;
    }
    SetRealResult(result, socket->SendToPacket(address, port, *bytes, packetMode));
}

void F_NetworkSendUdp(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SendUDP(result, args, true);
}

void F_NetworkSendUdpRaw(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SendUDP(result, args, false);
}

// ---- The rest -----------------------------------------------------------------------------------

void F_NetworkResolve(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    vkSocket_Startup();
    const std::optional<std::string> dotted = vkSocket_ResolveToString(GetArgString(args, 0));
    SetStringResult(result, dotted ? dotted->c_str() : "");
}

void F_NetworkDestroy(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    FreeSocketSlot(GetArgInt32(args, 0));
}

void F_NetworkSetTimeout(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0.0);
    SocketMutexGuard lock;
    if (vkSocket* socket = SocketSlot_Socket(GetArgInt32(args, 0)))
    {
        SetRealResult(result, socket->SetTimeouts(GetArgInt32(args, 1), GetArgInt32(args, 2)));
    }
}

void F_NetworkSetConfig(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0.0);
    const int32_t parameter = GetArgInt32(args, 0);
    SocketMutexGuard lock;
    NetworkSettings& settings = GetNetworkSettings();
    switch (parameter)
    {
        case 0:
            settings.connectTimeoutMs = GetArgInt32(args, 1);
            return;
        case 1:
            settings.asyncConnect = GetArgBool(args, 1);
            return;
        case 2:
        case 3:
        case 4:
        {
            const int32_t index = GetArgInt32(args, 1);
            const SocketSlot* slot = SocketSlot_Get(index);
            if (slot == nullptr || !slot->inUse)
            {
                return;
            }
            if (parameter != 4 && slot->server != nullptr)
            {
                ReportRuntimeError(parameter == 2 ? "unable to enable reliable UDP on a server it "
                                                    "must be a socket"
                                                  : "unable to disable reliable UDP on a server "
                                                    "it must be a socket");
                return;
            }
            vkSocket* socket = SocketSlot_Socket(index);
            if (parameter == 4)
            {
                SetRealResult(result, socket->SetLingerZero());
            }
            else
            {
                socket->reliableUdp = parameter == 2;
            }
            return;
        }
        default:
            SetRealResult(result, -1.0);
            ReportRuntimeError("network_set_config : unknown parameter");
            return;
    }
}

constexpr BuiltinRow kNetworkFunctions[] = {
    {"network_create_socket", F_NetworkCreateSocket, 1},
    {"network_create_socket_ext", F_NetworkCreateSocketExt, 2},
    {"network_create_server", F_NetworkCreateServer, 3},
    {"network_create_server_raw", F_NetworkCreateServerRaw, 3},
    {"network_connect", F_NetworkConnect, 3},
    {"network_connect_raw", F_NetworkConnectRaw, 3},
    {"network_connect_async", F_NetworkConnectAsync, 3},
    {"network_connect_raw_async", F_NetworkConnectRawAsync, 3},
    {"network_send_packet", F_NetworkSendPacket, 3},
    {"network_send_raw", F_NetworkSendRaw, 3},
    {"network_send_broadcast", F_NetworkSendBroadcast, 3},
    {"network_send_udp", F_NetworkSendUdp, 5},
    {"network_send_udp_raw", F_NetworkSendUdpRaw, 5},
    {"network_resolve", F_NetworkResolve, 1},
    {"network_destroy", F_NetworkDestroy, 1},
    {"network_set_timeout", F_NetworkSetTimeout, 3},
    {"network_set_config", F_NetworkSetConfig, 2},
};

}  // namespace

void InitNetworkingFunctions()
{
    RegisterBuiltinRows(kNetworkFunctions);
}

}  // namespace runner
