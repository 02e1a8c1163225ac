// The networking events: asynchronous events of subtype 68 with a ds_map as async_load, whose
// "type" is
//   1 a client connected to a server, 2 a connected client disconnected, 3 data arrived,
//   4 an asynchronous connect finished.
//
// Thread: main thread; the maps are made under "DsMutex".
#pragma once

#include <cstdint>
#include <string>

namespace runner
{

constexpr int32_t kAsyncNetworking = 68;

// Types 1 and 2: serverId's client clientId, at the server's port, from address:otherPort.
void Network_PostConnectEvent(int32_t serverId, int32_t clientId, int32_t port, int32_t otherPort,
                              const std::string& address, bool connected);
// Type 3: size bytes of socketId in the buffer, the peer's address and port as the socket holds
// them; messageType 0 posts no "message_type".
void Network_PostDataEvent(int32_t socketId, int32_t buffer, int32_t size, int32_t messageType,
                           const std::string& address, int32_t port);

}  // namespace runner
