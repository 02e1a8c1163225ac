/*
 * Runs a socket server that is driven by polling: Init opens and binds the listening socket, and
 * each Poll then takes in whatever is waiting without blocking. Datagrams go straight to
 * ProcessData with the sender's address, while stream clients are accepted, watched in the master
 * set and moved through upgrade, handshake and connected states according to what they send.
 * Handlers that reject a client set dropRequested, and the polling pass removes the client
 * afterwards. Ordinary clients belong to a socket slot and are deleted through FreeSocket, whereas
 * debugger clients have no slot and are deleted by the server itself. Stream polling and slot
 * freeing run under the same socket lock.
 */
#include "Files/Networking/vkServer.h"

#include "Files/Networking/NetworkEvents.h"
#include "Files/Networking/SocketSlots.h"
#include "Files/Networking/WebSocket.h"
#include "Platform/Base64.h"
#include "Platform/Console.h"
#include "Platform/Timing.h"

#include <nettle/sha1.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

namespace runner
{

using namespace host;

namespace
{

tagIConsole& Log()
{
    return GetErrorConsole();
}

std::span<const uint8_t> Bytes(const char* text, size_t n)
{
    return std::span(reinterpret_cast<const uint8_t*>(text), n);
}

}  // namespace

// Each hook may be null and is tested before use. Without acceptAnswer no debugger can log in, and
// without answerSize an answer is taken to be 16 bytes.
DebuggerServerHooks g_debuggerServerHooks;

// ---- SocketSet ----------------------------------------------------------------------------------

bool SocketSet::Add(vkSocket* socket)
{
    // The set holds plain pointers and owns nothing. A duplicate would be polled twice and would
    // survive one Remove, so it is refused like a socket beyond the capacity.
    if (Contains(socket) || sockets_.size() >= kSocketSetCapacity)
    {
        return false;
    }
    sockets_.push_back(socket);
    return true;
}

bool SocketSet::Remove(const vkSocket* socket)
{
    const auto found = std::find(sockets_.begin(), sockets_.end(), socket);
    if (found == sockets_.end())
    {
        return false;
    }
    sockets_.erase(found);
    return true;
}

// Compares addresses and never reads through the pointer, so it can be asked about a socket that
// has been deleted.
bool SocketSet::Contains(const vkSocket* socket) const
{
    return std::find(sockets_.begin(), sockets_.end(), socket) != sockets_.end();
}

// ---- The server ---------------------------------------------------------------------------------

vkServer::vkServer(bool isRaw) : receive(65536), raw(isRaw)
{
    vkSocket_Startup();
}

vkServer::~vkServer() = default;

// Returns 0 when the server is ready. listening is set only at the very end, so after a failed
// first Init Poll has nothing to do, and the half-made socket is closed by its unique_ptr.
int vkServer::Init(int32_t k, int32_t portNumber, int32_t maximum, bool debuggerFlag)
{
    maxClients = maximum;
    kind = k;
    debuggerServer = debuggerFlag;
    if (k >= 8 || k == kSocketBluetooth)
    {
        return -1;
    }
    auto socket = std::make_unique<vkSocket>(k);
    socket->Init();
    socket->debugger = debuggerFlag;
    socket->Open();
    if (socket->handle == kNoNetHandle)
    {
        Log().Output("Error: Can't open main server socket\n");
        return -1;
    }
    // A debugger server binds to debuggerAddress, and other servers bind to 0, which is every
    // local interface.
    if (const int r = socket->Bind(debuggerFlag ? debuggerAddress : 0, uint16_t(portNumber));
        r != 0)
    {
        Log().Output("cannot bind port ");
        return r;
    }
    // Datagram kinds have no connections to queue, so they are ready as soon as they are bound.
    if (SocketKindIsStream(k))
    {
        if (const int r = socket->Listen(5); r != 0)
        {
            Log().Output("cannot listen on selected port");
            return r;
        }
    }
    socket->port = portNumber;
    listening = std::move(socket);
    master = SocketSet{};
    return 0;
}

// Init does not pass the id on, so call this after Init if the listening socket is to carry it.
void vkServer::SetId(int32_t serverId)
{
    id = serverId;
    if (listening != nullptr)
    {
        listening->id = serverId;
    }
}

// The count goes down only if the client really was in this set. That makes it harmless to ask
// every server to remove a socket, as FreeSlotLocked does. The client itself is not deleted.
bool vkServer::RemoveClient(const vkSocket* client)
{
    if (!master.Remove(client))
    {
        return false;
    }
    --clientCount;
    return true;
}

// Forgets the clients without deleting them, so their owner must have dealt with them first.
// FreeSlotLocked does that before it calls this.
void vkServer::Free()
{
    listening.reset();
    master = SocketSet{};
    std::vector<uint8_t>().swap(receive);
}

void vkServer::Poll()
{
    if (listening == nullptr)
    {
        return;
    }
    if (SocketKindIsDatagram(kind))
    {
        PollDatagrams();
    }
    else
    {
        // The lock is held for the whole pass, and Disconnect and Drop reach FreeSocket, which
        // takes it again. The mutex must therefore allow the same thread to lock it more than
        // once.
        SocketMutexGuard lock;
        PollStreams();
    }
}

// Reads at most kDatagramsPerPoll datagrams, so a flood of them can't hold the step forever. What
// is left waits for the next poll.
void vkServer::PollDatagrams()
{
    NetPollEntry entry{listening->handle, true, false};
    if (netPoll(std::span(&entry, 1), 0) <= 0 || !entry.readable)
    {
        return;
    }
    const int64_t maxSize = GetNetworkSettings().maxMessageSize;
    for (int count = 0; count < kDatagramsPerPoll; ++count)
    {
        const int waiting = listening->BytesAvailable();
        if (waiting < 0)
        {
            return;
        }
        // The buffer grows before the read because a datagram that does not fit would lose its
        // tail. It grows in steps of 32768 until the data fits or maxSize is reached: with 100000
        // bytes waiting, 65536 becomes 98304 and then 131072, if maxSize permits.
        while (size_t(waiting) > receive.size() && receive.size() < size_t(maxSize))
        {
            receive.resize(receive.size() + 32768);
        }
        std::string from;
        int32_t fromPort = 0;
        // kNetNoWait keeps the read from blocking once the queue is empty. The resulting error is
        // the usual way out of this loop.
        const int n = listening->RecvFrom(receive, kNetNoWait, &from, &fromPort);
        if (n < 0)
        {
            return;
        }
        if (n == 0)
        {
            continue;  // an empty datagram carries nothing: read and dropped
        }
        // A datagram server has no client objects, so the listening socket carries the address of
        // the latest sender. It must be set before ProcessData, which is given that same socket.
        listening->addressText = from;
        listening->port = fromPort;
        listening->otherPort = fromPort;
        ProcessData(listening.get(), std::span(receive.data(), size_t(n)), 0);
    }
}

void vkServer::PollStreams()
{
    DropLateHandshakes();
    // The listening socket first, then a snapshot of the clients: accepting adds to the set and
    // a disconnect removes from it while the pass runs. Clients with bytes waiting to go out are
    // asked for room to write as well.
    std::vector<vkSocket*> watched;
    watched.push_back(listening.get());
    const auto clients = master.Sockets();
    watched.insert(watched.end(), clients.begin(), clients.end());
    // entries[i] always belongs to watched[i], and neither vector changes size after this point.
    std::vector<NetPollEntry> entries(watched.size());
    for (size_t i = 0; i < watched.size(); ++i)
    {
        entries[i].handle = watched[i]->handle;
        entries[i].wantRead = true;
        entries[i].wantWrite = watched[i]->HasPendingOutput();
    }
    const int ready = netPoll(entries, 0);
    if (ready == 0)
    {
        return;
    }
    if (ready < 0)
    {
        vkSocket_LogLastError();
    }
    for (size_t i = 0; i < watched.size(); ++i)
    {
        vkSocket* socket = watched[i];
        if (socket == listening.get())
        {
            if (entries[i].readable)
            {
                AcceptClient();
            }
            continue;
        }
        // A client in the snapshot may have been deleted earlier in this pass. The set is asked
        // before the pointer is used, and comparing addresses does not touch the object.
        if (!master.Contains(socket))
        {
            continue;
        }
        if (entries[i].writable)
        {
            socket->FlushOutput();
        }
        if (!entries[i].readable)
        {
            continue;
        }
        // False means that the connection has ended, which calls for Disconnect and its event. A
        // client that was rejected while its data was handled is still connected here, and it is
        // dropped now that nothing is using it any more.
        if (!socket->ReceiveStream(this))
        {
            Disconnect(socket);
        }
        else if (socket->dropRequested)
        {
            Drop(socket);
        }
    }
}

// A limit of zero or less turns the check off. Times are in microseconds, as GetTimeMicroseconds
// gives them, so handshakeTimeout has to be in that unit too.
void vkServer::DropLateHandshakes()
{
    if (handshakeTimeout <= 0)
    {
        return;
    }
    const int64_t now = GetTimeMicroseconds();
    // Drop removes clients from the set, so the loop runs over a copy.
    const std::vector<vkSocket*> clients(master.Sockets().begin(), master.Sockets().end());
    for (vkSocket* client : clients)
    {
        if (client->protocolState == kProtocolHandshake &&
            now - client->handshakeStepStart > handshakeTimeout)
        {
            Log().Output("Client(%d) gave no handshake in time: %s\n", client->id,
                         client->addressText.c_str());
            Drop(client);
        }
    }
}

void vkServer::AcceptClient()
{
    const NetHandle accepted = listening->Accept();
    if (accepted == kNoNetHandle)
    {
        // A failed accept takes no slot and is not counted.
        return;
    }
    // Like the listening socket, a client never blocks the step: sends that its peer does not
    // take wait in the client's output queue.
    if (netSetNonBlocking(accepted, true) != 0)
    {
        Log().Output("Error: Can't put socket into ASYNC mode\n");
    }
    auto* client = new vkSocket(accepted, kind, true);
    client->Init();
    // Having a server is what makes Send queue the bytes that the peer does not take, so this must
    // be set before the first send.
    client->server = this;
    client->handshakeStepStart = GetTimeMicroseconds();
    // At this point the client is in no set, slot or count, so Refuse can simply delete it.
    if (clientCount >= maxClients)
    {
        Refuse(client);
        return;
    }
    // Debugger clients keep -1 as their id because they take no slot. Disconnect and Drop rely on
    // the debugger flag to know that they must delete such a client themselves.
    int32_t slotIndex = -1;
    if (debuggerServer)
    {
        client->debugger = true;
    }
    else
    {
        slotIndex = SocketSlot_Alloc();
        if (slotIndex < 0)
        {
            Refuse(client);
            return;
        }
        SocketSlot* slot = SocketSlot_Get(slotIndex);
        slot->acceptedClient = true;
        // From here on the slot owns the client, and it has to be freed through FreeSocket.
        slot->socket = client;
    }
    ++clientCount;
    master.Add(client);
    client->ReadPeerAddress();
    Log().Output("Client(%d) Connected: %s\n", slotIndex, client->addressText.c_str());
    // port is the server's own port, while otherPort, filled by ReadPeerAddress, is the port of
    // the peer.
    client->port = listening->port;
    client->id = slotIndex;
    if (!raw && kind != kSocketWs)
    {
        // The greeting opens the login, and the client counts as connected only once its answer
        // has been accepted in ProcessData. No connect event is posted before that.
        client->protocolState = kProtocolHandshake;
        if (client->Send(Bytes(kHandshakeGreeting, sizeof kHandshakeGreeting)) <
            int(sizeof kHandshakeGreeting))
        {
            // A peer that has gone already (connected and reset): its place and its slot are
            // given back at once, or such peers would fill the server.
            Log().Output("send error");
            Drop(client);
            return;
        }
    }
    // A WebSocket peer speaks first with its HTTP request, so any greeting has to wait until
    // WebSocketUpgrade has answered it.
    if (kind == kSocketWs)
    {
        client->protocolState = kProtocolUpgrade;
    }
    else if (raw)
    {
        // A raw server has no login, so the client is connected at once and its event is posted
        // here.
        client->protocolState = kProtocolConnected;
        Network_PostConnectEvent(id, slotIndex, client->port, client->otherPort,
                                 client->addressText, true);
    }
}

// For clients that were never registered: it touches neither the count nor the set nor a slot. Any
// part of the refusal that the system does not take at once is lost with the client.
void vkServer::Refuse(vkSocket* client)
{
    client->ReadPeerAddress();
    Log().Output("Client Refused: %s\n", client->addressText.c_str());
    if (client->Send(Bytes(kRefusal, 6)) < 6)
    {
        Log().Output("send error");
    }
    client->Close();
    delete client;
}

// For a client whose connection has ended. Unlike Drop, it reports the end, but only for clients
// that had completed their login, so a peer that never got a connect event causes no disconnect
// event either.
void vkServer::Disconnect(vkSocket* client)
{
    Log().Output("Client(%d) Disconnected: %s\n", client->id, client->addressText.c_str());
    // These are copied first because the client is deleted before the event is posted.
    const int32_t port = client->port;
    const int32_t otherPort = client->otherPort;
    const std::string address = client->addressText;
    const int32_t stateBefore = client->protocolState;
    // The client leaves the set here, so the RemoveClient calls inside FreeSocket no longer find
    // it and the count goes down just once.
    --clientCount;
    master.Remove(client);
    client->Close();
    client->protocolState = kProtocolClosed;
    if (client->debugger)
    {
        delete client;
        if (stateBefore >= kProtocolConnected && g_debuggerServerHooks.disconnected != nullptr)
        {
            g_debuggerServerHooks.disconnected();
        }
        return;
    }
    // FreeSocket deletes the client and returns the index of its slot, or -1 if no slot held it,
    // in which case there is no id to report.
    const int32_t slot = FreeSocket(client);
    if (stateBefore >= kProtocolConnected && slot >= 0)
    {
        Network_PostConnectEvent(id, slot, port, otherPort, address, false);
    }
}

// Removes a client without posting any event. The client is deleted, so the caller must not use
// the pointer afterwards.
void vkServer::Drop(vkSocket* client)
{
    RemoveClient(client);
    if (client->debugger)
    {
        delete client;
        return;
    }
    FreeSocket(client);
}

std::span<const uint8_t> vkServer::TakeHandshakeAnswer(vkSocket* client,
                                                       std::span<const uint8_t> run)
{
    // A debugger's answer can be longer than the ordinary 16 bytes, so its hook gives the full
    // length.
    const size_t size = debuggerServer && g_debuggerServerHooks.answerSize != nullptr
                            ? g_debuggerServerHooks.answerSize()
                            : 16;
    std::vector<uint8_t>& answer = client->packetLeftover.bytes;
    // Takes no more than the answer still lacks. With a size of 16, a first run of 10 bytes is
    // stored and nothing is returned. A second run of 20 gives 6 to the answer, and once that is
    // accepted its other 14 bytes are returned as the start of the packets.
    const size_t take = std::min(run.size(), size - std::min(size, answer.size()));
    answer.insert(answer.end(), run.begin(), run.begin() + long(take));
    uint8_t start[12];
    WriteLe32(start, kAnswerSignature1);
    WriteLe32(start + 4, kAnswerSignature2);
    WriteLe32(start + 8, 16);
    // Compares as many of the 12 fixed bytes as have arrived, so a wrong peer is found at its
    // first wrong byte instead of being waited for.
    const size_t known = std::min(answer.size(), sizeof start);
    const bool startsWell = std::equal(answer.begin(), answer.begin() + long(known), start);
    if (startsWell && answer.size() < size)
    {
        return {};
    }
    // A whole answer, or a start that no answer has: either way it is judged now.
    const std::vector<uint8_t> whole = std::move(answer);
    client->packetLeftover.Free();
    ProcessData(client, whole, 0);
    // The client is read again after ProcessData, so handlers must not delete it. They set
    // dropRequested instead. Bytes behind a rejected answer are discarded.
    if (client->dropRequested || client->protocolState != kProtocolConnected)
    {
        return {};
    }
    return run.subspan(take);
}

// Handles one block of received data according to the client's state. Datagram servers have no
// states, and every block becomes a data event.
void vkServer::ProcessData(vkSocket* client, std::span<const uint8_t> data, int32_t messageType)
{
    if (SocketKindIsDatagram(kind))
    {
        client->PostDataEvent(data, messageType);
        return;
    }
    switch (client->protocolState)
    {
        case kProtocolUpgrade:
            GatherUpgradeRequest(client, data);
            break;
        case kProtocolHandshake:
        {
            if (client->debugger)
            {
                AcceptDebugger(client, data);
                break;
            }
            // The length is tested first, since the three words read here take 12 bytes.
            if (data.size() >= 12 && ReadLe32(data.data()) == kAnswerSignature1 &&
                ReadLe32(data.data() + 4) == kAnswerSignature2 && ReadLe32(data.data() + 8) == 16)
            {
                uint8_t ack[12];
                WriteLe32(ack, kAckSignature1);
                WriteLe32(ack + 4, kAckSignature2);
                WriteLe32(ack + 8, 12);
                // After the upgrade a WebSocket peer expects frames, so the acknowledgement is
                // wrapped in one. Other stream clients get the bare 12 bytes.
                if (kind == kSocketWs)
                {
                    client->SendWebSocket(ack, false, false);
                }
                else
                {
                    client->Send(ack);
                }
                // The acknowledgement was sent first, so it comes before anything that is sent in
                // response to the connect event.
                client->protocolState = kProtocolConnected;
                Network_PostConnectEvent(id, client->id, client->port, client->otherPort,
                                         client->addressText, true);
            }
            else
            {
                Log().Output("ERROR: login failed\n");
                client->dropRequested = true;
            }
            break;
        }
        case kProtocolConnected:
            if (client->debugger)
            {
                // Only debugger frames reach the link; anything else from the peer is dropped.
                if (data.size() >= 16 && ReadLe32(data.data()) == kDebugFrameMagic &&
                    ReadLe32(data.data() + 4) == kDebugFrameHeaderWord &&
                    g_debuggerServerHooks.frame != nullptr)
                {
                    g_debuggerServerHooks.frame(client, data);
                }
                break;
            }
            client->PostDataEvent(data, messageType);
            break;
        default:
            break;
    }
}

// Checks the fixed words itself and leaves the judgement of the whole answer to the acceptAnswer
// hook. A rejected debugger is sent the refusal and flagged, and the polling pass deletes it.
void vkServer::AcceptDebugger(vkSocket* client, std::span<const uint8_t> data)
{
    // The ordinary answer, whose fourth word is the length of the token that follows it.
    const bool answer = data.size() >= 16 && ReadLe32(data.data()) == kAnswerSignature1 &&
                        ReadLe32(data.data() + 4) == kAnswerSignature2 &&
                        ReadLe32(data.data() + 8) == 16;
    if (!answer || g_debuggerServerHooks.acceptAnswer == nullptr ||
        !g_debuggerServerHooks.acceptAnswer(data))
    {
        Log().Output("ERROR: login failed\n");
        client->Send(Bytes(kRefusal, 6));
        client->dropRequested = true;
        return;
    }
    uint8_t ack[12];
    WriteLe32(ack, kAckSignature1);
    WriteLe32(ack + 4, kAckSignature2);
    WriteLe32(ack + 8, 12);
    client->Send(ack);
    // The state changes before the hook runs, so the hook already sees a connected client.
    client->protocolState = kProtocolConnected;
    if (g_debuggerServerHooks.connected != nullptr)
    {
        g_debuggerServerHooks.connected();
    }
}

namespace
{

// Returns a view into the same characters, so the text must outlive the result. A text of blanks
// alone gives an empty view.
std::string_view Trim(std::string_view v)
{
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
    {
        v.remove_prefix(1);
    }
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
    {
        v.remove_suffix(1);
    }
    return v;
}

bool SameName(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts are needed since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// True when the comma-separated list holds the token (any case).
bool HasToken(std::string_view list, std::string_view token)
{
    while (!list.empty())
    {
        const size_t comma = list.find(',');
        // Without a comma the position is npos and substr takes the rest of the list. For
        // "keep-alive, Upgrade" the first pass compares "keep-alive" and the second "Upgrade", its
        // blank trimmed.
        if (SameName(Trim(list.substr(0, comma)), token))
        {
            return true;
        }
        if (comma == std::string_view::npos)
        {
            break;
        }
        list.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

// Forms the value by which a WebSocket client recognises that the server understood its request:
// the SHA-1 of the key text followed by the protocol's fixed GUID, in Base64. The key is hashed as
// it was sent, without decoding it.
std::string WebSocketAcceptValue(std::string_view key)
{
    static constexpr char kGuid[] = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    sha1_ctx ctx{};
    sha1_init(&ctx);
    sha1_update(&ctx, key.size(), reinterpret_cast<const uint8_t*>(key.data()));
    // The size is reduced by one to leave out the terminating zero, which would change the hash.
    sha1_update(&ctx, sizeof kGuid - 1, reinterpret_cast<const uint8_t*>(kGuid));
    uint8_t digest[SHA1_DIGEST_SIZE];
    sha1_digest(&ctx, sizeof digest, digest);
    // A digest of 20 bytes becomes 28 Base64 characters, which with a terminating zero fit into
    // 32.
    char text[32];
    Base64Encode(std::as_bytes(std::span(digest)), text);
    return text;
}

void vkServer::GatherUpgradeRequest(vkSocket* client, std::span<const uint8_t> data)
{
    // Requests longer than this are not upgrade requests of any client we serve; without a
    // bound a peer could make the server keep whatever it sends.
    constexpr size_t kMaxUpgradeRequest = 16384;
    std::string& request = client->upgradeRequest;
    // A request may arrive in pieces. The whole text is searched each time, so an ending that is
    // split between two reads is still found.
    request.append(reinterpret_cast<const char*>(data.data()), data.size());
    // Text that does not start with GET is passed on at once, so WebSocketUpgrade can reject it
    // without waiting for an end that may never come. One or two bytes are too few to judge and
    // are kept.
    const bool notGet = request.size() >= 3 && request.compare(0, 3, "GET") != 0;
    const bool whole = request.find("\r\n\r\n") != std::string::npos;
    if (!notGet && !whole)
    {
        if (request.size() > kMaxUpgradeRequest)
        {
            Log().Output("Socket(%d): WS handshake failed (%s).\n", client->id,
                         "the request is too long");
            client->dropRequested = true;
            std::string().swap(request);
        }
        return;
    }
    std::string text;
    // Moving the text out leaves the client's buffer empty before the request is handled.
    text.swap(request);
    WebSocketUpgrade(client, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void vkServer::WebSocketUpgrade(vkSocket* client, std::span<const uint8_t> request)
{
    // Flags the client instead of deleting it, because callers further up still use it. The checks
    // below return right after calling this.
    const auto fail = [&](const char* reason) {
        Log().Output("Socket(%d): WS handshake failed (%s).\n", client->id, reason);
        client->dropRequested = true;
    };
    if (request.size() < 4 || std::memcmp(request.data(), "GET", 3) != 0)
    {
        Log().Output("Socket(%d): WS handshake failed (%s).\n", client->id,
                     "first packet isn't a HTTP request");
        std::string dump = "Request data:";
        char piece[8];
        for (const uint8_t b : request)
        {
            // Control characters are printed as two hex digits and other bytes as they are. At
            // most a blank, two digits and the terminator are written, so 8 characters are enough.
            std::snprintf(piece, sizeof piece, b > 31 ? " %c" : " %02x", b);
            dump += piece;
        }
        Log().Output("%s\n", dump.c_str());
        client->dropRequested = true;
        return;
    }
    const std::string_view text(reinterpret_cast<const char*>(request.data()), request.size());
    bool upgrade = false;
    bool connection = false;
    std::string key;
    size_t at = 0;
    // Headers may come in any order. A wrong value fails at once, while a missing header can be
    // known only after the loop.
    while (at < text.size())
    {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        const std::string_view line = text.substr(at, end - at);
        // Steps over CR LF as one line end and over a lone CR or LF as well. At the end of the
        // text end equals its size, which compare accepts, and at then passes the size and ends
        // the loop.
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        const size_t colon = line.find(':');
        // Lines without a colon, such as an empty one, are no headers.
        if (colon == std::string_view::npos)
        {
            continue;
        }
        const std::string_view name = Trim(line.substr(0, colon));
        const std::string_view value = Trim(line.substr(colon + 1));
        if (SameName(name, "Upgrade"))
        {
            // Just the first 9 characters are compared, the length of "websocket", so a value with
            // a version after it, such as "websocket/13", passes too.
            if (!SameName(value.substr(0, 9), "websocket"))
            {
                return fail("'Upgrade' is not 'websocket'");
            }
            upgrade = true;
        }
        else if (SameName(name, "Connection"))
        {
            // Browsers may send several tokens here, for example "keep-alive, Upgrade", so the
            // value is searched as a list.
            if (!HasToken(value, "Upgrade"))
            {
                return fail("'Connection' does not contain 'Upgrade'");
            }
            connection = true;
        }
        else if (SameName(name, "Sec-WebSocket-Key"))
        {
            key = value;
        }
    }
    if (key.empty())
    {
        return fail("'Sec-WebSocket-Key' was not sent");
    }
    if (!connection)
    {
        return fail("'Connection' was not sent");
    }
    if (!upgrade)
    {
        return fail("'Upgrade' was not sent");
    }
    const std::string response =
        "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Accept: " +
        WebSocketAcceptValue(key) + "\r\n\r\n";
    // This response is still plain HTTP, and frames begin after it. The greeting below must
    // therefore follow it.
    client->Send(Bytes(response.data(), response.size()));
    Log().Output("Socket(%d): WebSocket handshake completed, switching to WS protocol.\n",
                 client->id);
    if (raw)
    {
        client->protocolState = kProtocolConnected;
        Network_PostConnectEvent(id, client->id, client->port, client->otherPort,
                                 client->addressText, true);
    }
    else
    {
        // The WebSocket now carries the same login as a plain stream: greeting, answer and
        // acknowledgement, each in a frame. The connect event waits for the answer.
        client->protocolState = kProtocolHandshake;
        client->SendWebSocket(Bytes(kHandshakeGreeting, sizeof kHandshakeGreeting), false, false);
    }
}

// ---- Freeing slots ------------------------------------------------------------------------------

namespace
{

// Steps 2 to 5 of freeing a slot (the caller holds the lock).
void FreeSlotLocked(SocketSlot& slot)
{
    // A slot that is already free is left alone, so freeing it twice does nothing.
    if (!slot.inUse)
    {
        return;
    }
    slot.inUse = false;
    slot.acceptedClient = false;
    if (vkServer* server = slot.server)
    {
        // The clients the server still watches go with it, without events.
        for (SocketSlot& other : SocketSlot_All())
        {
            // RemoveClient is true only for clients in this server's set, so the clients of other
            // servers keep their slots.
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
        // The socket may be a client of some server. It must leave that server's set before it is
        // deleted, or the next poll would use a dangling pointer.
        for (SocketSlot& other : SocketSlot_All())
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
    // Both pointers are cleared so that a later search of the slots can't match an object that is
    // gone.
    slot.socket = nullptr;
    slot.server = nullptr;
}

}  // namespace

// Frees by index whatever the slot holds, a server with its clients or a single socket. No event
// is posted.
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

// Finds the slot that holds the socket, frees it and returns its index, after which the pointer is
// dead. With -1 no slot held the socket and nothing was deleted.
int32_t FreeSocket(vkSocket* socket)
{
    SocketMutexGuard lock;
    for (int32_t i = 0; i < kSocketSlotCount; ++i)
    {
        SocketSlot& slot = *SocketSlot_Get(i);
        if (slot.inUse && slot.socket == socket)
        {
            FreeSlotLocked(slot);
            return i;
        }
    }
    return -1;
}

}  // namespace runner
