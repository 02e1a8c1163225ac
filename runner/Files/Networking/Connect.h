// Connecting a client socket and the connection handshake.
#pragma once

#include <cstdint>

namespace runner
{

class vkSocket;

// 0 when connected (or an asynchronous connect has started), negative on failure. For
// WebSocket kinds text is a URL; otherwise a host name or dotted address.
int ConnectWrap(vkSocket* socket, const char* text, int32_t port, bool handshakeWanted);
// Advances the client's handshake by one state: 0 failed, 1 still running, 2 completed.
int ProcessKFSHandshake(vkSocket* socket);

}  // namespace runner
