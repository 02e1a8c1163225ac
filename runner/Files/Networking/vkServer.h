// vkServer: a listening socket with its clients. Stream servers (kinds 0 and 6) accept TCP
// clients, give each a socket slot, greet it and check its handshake answer (unless raw),
// perform the WebSocket upgrade (kind 6) and hand received packets on as networking events.
// A datagram server (kind 1) receives on its one socket. Freeing a socket slot lives here too:
// a slot's socket may be a server's client, and a server gives its clients' slots back.
//
// Thread: main thread under "SocketMutex" (the stream pass takes it itself).
#pragma once

#include "Files/Networking/vkSocket.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace runner
{

constexpr int32_t kServerMaxClients = 1014;
constexpr uint32_t kSocketSetCapacity = 1024;

// The clients a server watches; readiness is asked with poll(), so descriptor numbers are not
// limited.
class SocketSet
{
public:
    // False when the socket is there already or the set is full.
    bool Add(vkSocket* socket);
    // True when the socket was in the set.
    bool Remove(const vkSocket* socket);
    bool Contains(const vkSocket* socket) const;
    std::span<vkSocket* const> Sockets() const { return sockets_; }

private:
    std::vector<vkSocket*> sockets_;
};

// The handshake messages, the same at both ends.
constexpr char kHandshakeGreeting[18] = "KF:Wrenly-Connect";
constexpr uint32_t kAnswerSignature1 = 0x4b464331;  // "1CFK"
constexpr uint32_t kAnswerSignature2 = 0x68656c6f;
constexpr uint32_t kAckSignature1 = 0x4b464332;
constexpr uint32_t kAckSignature2 = 0x6f6b6179;
constexpr char kRefusal[] = "KF:BYE";

// What a debugger server does with its clients: the check of a client's handshake answer (its
// token), the client that passed it, each debugger frame it sends, and its disconnect. Every
// member is a seam, null by default: a null answer check refuses every answer, the default
// answer size is the ordinary 16 bytes, and null notes and frame hooks drop what they would be
// told. The debugger link fills them while it listens and empties them when it stops.
struct DebuggerServerHooks
{
    // The length of the answer the link expects (the ordinary 16 bytes and its token).
    size_t (*answerSize)() = nullptr;
    bool (*acceptAnswer)(std::span<const uint8_t> answer) = nullptr;
    void (*connected)() = nullptr;
    void (*frame)(vkSocket* client, std::span<const uint8_t> frame) = nullptr;
    void (*disconnected)() = nullptr;
};
extern DebuggerServerHooks g_debuggerServerHooks;

// Frees a socket slot and what it holds (a server with the clients it still watches, or a socket,
// taken off every server first); no event is posted.
void FreeSocketSlot(int32_t index);
// Frees the slot that holds the socket; its index, or -1 when no slot holds it.
int32_t FreeSocket(vkSocket* socket);

class vkServer final : public SocketServer
{
public:
    explicit vkServer(bool raw);
    ~vkServer();
    vkServer(const vkServer&) = delete;
    vkServer& operator=(const vkServer&) = delete;

    // 0 or negative.
    int Init(int32_t kind, int32_t port, int32_t maxClients, bool debuggerServer);
    void SetId(int32_t id);
    // One non-blocking pass.
    void Poll();
    // What the server does with one received packet of a client.
    void ProcessData(vkSocket* client, std::span<const uint8_t> data, int32_t messageType) override;
    // True when the client was watched (the count drops by one).
    bool RemoveClient(const vkSocket* client);
    // The run of a client that has not answered the greeting yet: its answer is gathered in the
    // client's packet leftover and checked as it arrives (a wrong start fails it at once), so a
    // peer cannot make the server keep more than the answer before it has passed. What follows
    // a passed answer is returned to be cut into packets; nothing while it is incomplete or
    // failed.
    std::span<const uint8_t> TakeHandshakeAnswer(vkSocket* client,
                                                 std::span<const uint8_t> run) override;
    // Keeps a client's upgrade request until it is whole, then answers it.
    void GatherUpgradeRequest(vkSocket* client, std::span<const uint8_t> data);
    void WebSocketUpgrade(vkSocket* client, std::span<const uint8_t> request);
    void Free();

    std::unique_ptr<vkSocket> listening;
    SocketSet master;
    std::vector<uint8_t> receive;
    int32_t debuggerBufferSize = 131072;
    int32_t id = -1;
    bool raw = false;
    bool debuggerServer = false;
    // The address a debugger server listens on (host order); game servers take any address.
    uint32_t debuggerAddress = 0x7F000001u;
    int32_t kind = kSocketTcp;
    int32_t maxClients = kServerMaxClients;
    int32_t clientCount = 0;
    // Microseconds a client may take from its accept to a passed handshake answer before it is
    // closed; 0: no limit. The debugger link sets one, so a silent peer cannot hold its only
    // client place.
    int64_t handshakeTimeout = 0;

private:
    void PollDatagrams();
    void PollStreams();
    void AcceptClient();
    void Refuse(vkSocket* client);
    // The handshake answer of a debugger client: accepted (connected) or refused and dropped.
    void AcceptDebugger(vkSocket* client, std::span<const uint8_t> data);
    void Disconnect(vkSocket* client);
    // Closes the clients whose handshake answer is later than the time-out allows.
    void DropLateHandshakes();
    // Ends a client whose handshake or upgrade failed (after the read that found it).
    void Drop(vkSocket* client);
};

}  // namespace runner
