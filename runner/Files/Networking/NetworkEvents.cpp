/*
 * Builds the ds_maps for networking events and posts them as asynchronous events. Both functions
 * fill a table of pairs, turn it into a map under the DsMutex guard, and leave that block before
 * posting, so this guard is not held during the post.
 */
#include "Files/Networking/NetworkEvents.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/Support_DS_Handles.h"

#include <span>

namespace runner
{

void Network_PostConnectEvent(int32_t serverId, int32_t clientId, int32_t port, int32_t otherPort,
                              const std::string& address, bool connected)
{
    int32_t map = -1;
    {
        DsMutexGuard ds;
        // Numbers travel as doubles; the address goes in the third field as text, with its number
        // left at 0.
        const DSMapPair pairs[] = {
            {"type", connected ? 1.0 : 2.0, nullptr},   {"id", double(serverId), nullptr},
            {"socket", double(clientId), nullptr},      {"port", double(port), nullptr},
            {"other_port", double(otherPort), nullptr}, {"ip", 0.0, address.c_str()},
        };
        map = DS_MapCreateFromPairs(pairs);
    }
    Async_PostEvent(map, kAsyncNetworking);
}

void Network_PostDataEvent(int32_t socketId, int32_t buffer, int32_t size, int32_t messageType,
                           const std::string& address, int32_t port)
{
    int32_t map = -1;
    {
        DsMutexGuard ds;
        const DSMapPair pairs[] = {
            {"type", 3.0, nullptr},
            {"id", double(socketId), nullptr},
            {"buffer", double(buffer), nullptr},
            {"size", double(size), nullptr},
            {"ip", 0.0, address.c_str()},
            {"port", double(port), nullptr},
            {"message_type", double(messageType), nullptr},
        };
        // "message_type" has to stay the last pair: type 0 drops it by passing only the first 6 of
        // 7.
        map = DS_MapCreateFromPairs(std::span(pairs, messageType != 0 ? 7 : 6));
    }
    Async_PostBufferEvent(map, buffer, kAsyncNetworking);
}

}  // namespace runner
