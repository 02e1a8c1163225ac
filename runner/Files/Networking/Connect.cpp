// Connecting a client socket (TCP or WebSocket) and the connection handshake: the server greets,
// the client answers, the server acknowledges. Synchronously inside ConnectWrap, or step by step
// in vkSocket::PollConnect, which ends with a connect result event.
#include "Files/Networking/Connect.h"

#include "Files/Networking/Network_Main.h"
#include "Files/Networking/WebSocket.h"
#include "Files/Networking/vkServer.h"
#include "Files/Networking/vkSocket.h"
#include "Platform/Console.h"
#include "Platform/Timing.h"

#include <cstring>

namespace runner
{

namespace
{

tagIConsole& Log()
{
    return GetErrorConsole();
}

// The setting is in milliseconds while GetTimeMicroseconds counts microseconds, so 4000 becomes
// 4,000,000. Widening to int64_t before the multiplication keeps the product out of 32-bit range.
int64_t TimeoutMicroseconds()
{
    return int64_t(GetNetworkSettings().connectTimeoutMs) * 1000;
}

// Compares whole milliseconds since the current handshake step began, with the remainder cut off.
// With a limit of 4000, a step 4,000,999 microseconds old still passes, and one at 4,001,000 has
// timed out.
bool StepTimedOut(const vkSocket& s, int64_t now)
{
    return (now - s.handshakeStepStart) / 1000 > GetNetworkSettings().connectTimeoutMs;
}

}  // namespace

// Blocks until the connection and the optional handshake are finished, unless asyncConnect is set.
// In that case it returns 0 once the attempt has started, and PollConnect carries on from the
// fields stored here.
int ConnectWrap(vkSocket* s, const char* text, int32_t port, bool handshakeWanted)
{
    const bool webSocket = s->kind == kSocketWs || s->kind == kSocketWss;
    std::string host = text != nullptr ? text : "";
    if (webSocket)
    {
        std::optional<WebSocketURL> url = ParseWebSocketURL(host, s->kind == kSocketWss ? 1 : 0);
        if (!url)
        {
            Log().Output("Unable to parse WebSocket URL '%s'\n", host.c_str());
            return -1;
        }
        if (s->kind == kSocketWss && url->scheme == 0)
        {
            Log().Output(
                "Socket type is eSocketType_wss, but URL (%s) is insecure - upgrading to "
                "wss://\n",
                host.c_str());
            url->scheme = 1;
            // Port 80 belongs to the unencrypted scheme, so it moves to 443 with the upgrade.
            // Another port, such as 8080, is kept.
            if (url->port == 80)
            {
                url->port = 443;
            }
        }
        // Applied after the upgrade, so a port passed by the caller wins over both the URL's own
        // port and the 443 above; 0 leaves the URL's port in place.
        if (port != 0)
        {
            url->port = uint16_t(port);
        }
        s->url = std::make_unique<WebSocketURL>(*url);
        s->addressText = url->host;
        s->port = url->port;
    }
    // Stored on the socket because ProcessKFSHandshake and PollConnect read it later, after this
    // call's parameter is gone.
    s->handshakeWanted = handshakeWanted;
    // Taken before the attempt starts: both the waiting loop below and PollConnect measure the
    // connect limit from this moment.
    s->connectStart = GetTimeMicroseconds();
    if (webSocket)
    {
        s->StartWebSocketClient();
    }
    else if (const int r = s->Connect(host.c_str(), port); r != 0)
    {
        Log().Output("Socket ConnectWrap failed error:%d\n", r);
        return r < 0 ? r : -1;
    }
    if (GetNetworkSettings().asyncConnect)
    {
        Log().Output("ConnectWrap with g_network_async_connect setting handshake state to %d %d\n",
                     int(handshakeWanted), s->id);
        return 0;
    }
    if (webSocket)
    {
        Log().Output("Socket(%d): Waiting for synchronous connection to %s to complete...\n", s->id,
                     s->url->host.c_str());
        int state = 0;
        // State 0 is still connecting, 1 connected and 2 failed. A missing client counts as
        // failed, which ends the loop at once. Running past the limit leaves the state at 0, which
        // the test after the loop also treats as failure.
        while (state == 0 && GetTimeMicroseconds() < s->connectStart + TimeoutMicroseconds())
        {
            state = s->webSocket != nullptr ? s->webSocket->WaitConnected(50) : 2;
            Network_PollServers();
        }
        // Cleared on success and failure alike. If it stayed set, a later PollConnect would take
        // this finished attempt for an asynchronous one and post a connect result event for it.
        s->webSocketConnectPending = false;
        if (state != 1)
        {
            s->webSocket.reset();
            return -1;
        }
    }
    if (handshakeWanted)
    {
        s->handshakeState = 0;
        int r = 1;
        // Each pass advances the handshake by one state at most; 1 means go round again. The loop
        // is bounded by the step timeouts inside ProcessKFSHandshake, not by connectStart.
        while (r == 1)
        {
            r = ProcessKFSHandshake(s);
            Network_PollServers();
            if (r == 1 && s->webSocket == nullptr)
            {
                // Sleep until the server's bytes come (briefly: the servers of this process
                // must keep being polled).
                host::NetPollEntry entry{s->handle, true, false};
                host::netPoll(std::span(&entry, 1), 1);
            }
        }
        if (r == 0)
        {
            s->webSocket.reset();
            s->webSocketConnectPending = false;
            s->Close();
            return -1;
        }
    }
    Log().Output("Socket(%d): Synchronous connection completed\n", s->id);
    return 0;
}

// The state goes from 0 (start the clock) to 1 (await the greeting and answer it) to 3 (await the
// acknowledgement). Callers set handshakeState to 0 first and keep calling while the result is 1.
// The waiting is left to them, so the same code serves the blocking loop and PollConnect.
int ProcessKFSHandshake(vkSocket* s)
{
    const int64_t now = GetTimeMicroseconds();
    switch (s->handshakeState)
    {
        case 0:
            s->handshakeStepStart = now;
            if (!s->handshakeWanted)
            {
                Log().Output("ProcessKFSHandshake shouldn't happen %d\n", s->id);
                return 2;
            }
            Log().Output("Starting KFS handshake for socket(%d) at t=%lld\n", s->id,
                         static_cast<long long>(now));
            s->handshakeState = 1;
            return 1;
        case 1:
        {
            uint8_t greeting[18];
            const int r = s->ReadExact(greeting);
            if (r == 1)
            {
                if (StepTimedOut(*s, now))
                {
                    Log().Output("Socket(%d): Handshake step 1 timed out (start=%lld, now=%lld).\n",
                                 s->id, static_cast<long long>(s->handshakeStepStart),
                                 static_cast<long long>(now));
                    return 0;
                }
                return 1;
            }
            // The comparison runs only when ReadExact has filled the whole greeting, since the
            // check for 0 comes first.
            if (r == 0 || std::memcmp(greeting, kHandshakeGreeting, 18) != 0)
            {
                Log().Output("Socket(%d): Handshake step 1 failed (format mismatch).\n", s->id);
                return 0;
            }
            uint8_t answer[16];
            // The answer is four little-endian words: two signatures, the answer's own length of
            // 16 bytes, and a zero.
            WriteLe32(answer, kAnswerSignature1);
            WriteLe32(answer + 4, kAnswerSignature2);
            WriteLe32(answer + 8, 16);
            WriteLe32(answer + 12, 0);
            if (s->webSocket != nullptr)
            {
                s->webSocket->Send(answer, false);
            }
            else
            {
                s->Send(answer);
            }
            Log().Output("Socket(%d): Handshake step 1 completed.\n", s->id);
            // Restarts the clock so that the acknowledgement gets a full limit of its own. With a
            // limit of 4000 ms the two waits together can take about 8 seconds.
            s->handshakeStepStart = now;
            s->handshakeState = 3;
            return 1;
        }
        case 3:
        {
            uint8_t ack[12];
            const int r = s->ReadExact(ack);
            if (r == 1)
            {
                if (StepTimedOut(*s, now))
                {
                    Log().Output("Socket(%d): Handshake step 2 timed out (start=%lld, now=%lld).\n",
                                 s->id, static_cast<long long>(s->handshakeStepStart),
                                 static_cast<long long>(now));
                    return 0;
                }
                return 1;
            }
            // Only a result of 2 means ack was filled. A result of 0 skips the words and ends in
            // the same failure below.
            if (r == 2)
            {
                const uint32_t w1 = ReadLe32(ack);
                const uint32_t w2 = ReadLe32(ack + 4);
                const uint32_t w3 = ReadLe32(ack + 8);
                // The third word must equal the length of the acknowledgement itself, 12 bytes,
                // along with both signatures.
                if (w1 == kAckSignature1 && w2 == kAckSignature2 && w3 == 12)
                {
                    Log().Output("ProcessKFSHandshakeData2 returning true %d\n", s->id);
                    Log().Output("Socket(%d): Handshake completed.\n", s->id);
                    return 2;
                }
                Log().Output("ProcessKFSHandshakeData2 failed SIG1 %d SIG2 %d Size %d\n", int(w1),
                             int(w2), int(w3));
            }
            Log().Output("Socket(%d): Handshake step 2 failed (format mismatch).\n", s->id);
            return 0;
        }
        default:
            return 1;
    }
}

// Fills into completely or not at all: 2 when filled, 1 when the bytes have not come yet, 0 on
// failure. No partial progress has to be remembered between calls.
int vkSocket::ReadExact(std::span<uint8_t> into)
{
    if (webSocket != nullptr)
    {
        std::span<const uint8_t> message;
        bool text = false;
        if (!webSocket->Poll(&message, &text))
        {
            return 1;
        }
        // One WebSocket message must carry exactly one handshake piece. A message of 17 or 19
        // bytes fails an 18-byte read, and is not joined with the next one or split.
        if (message.size() != into.size())
        {
            return 0;
        }
        std::memcpy(into.data(), message.data(), into.size());
        return 2;
    }
    const int waiting = BytesAvailable();
    // Bytes are left in the socket until enough have arrived: with 10 of 18 waiting nothing is
    // read, and the next call looks again.
    if (waiting < int(into.size()))
    {
        return 1;
    }
    return Recv(into, 0) == int(into.size()) ? 2 : 0;
}

// url must already be set, as ConnectWrap does before calling this. The pending flag hands the
// attempt over to PollConnect, or to ConnectWrap's own loop, which clears it.
void vkSocket::StartWebSocketClient()
{
    webSocket = MakeWebSocketClient(id, *url);
    webSocketConnectPending = true;
}

// Moves an asynchronous attempt forward without looping. The pending flags select the phase, and
// the handshake is tested last, so a connection that completes in this call also takes its first
// handshake step here.
void vkSocket::PollConnect()
{
    const int64_t now = GetTimeMicroseconds();
    const bool pastLimit = now - connectStart > TimeoutMicroseconds();
    if (asyncConnectPending)
    {
        const int r = CheckConnected();
        if (r == 0)
        {
            // The limit matters only while the connection is undecided. One that is found complete
            // after the limit has passed is still accepted.
            if (!pastLimit)
            {
                return;
            }
            Log().Output("Socket(%d): Socket connection timed out (start=%lld, now=%lld)\n", id,
                         static_cast<long long>(connectStart), static_cast<long long>(now));
            asyncConnectPending = false;
            Close();
            Network_PostConnectResultEvent(id, false);
        }
        else if (r < 0)
        {
            asyncConnectPending = false;
            Close();
            Network_PostConnectResultEvent(id, false);
        }
        else
        {
            asyncConnectPending = false;
            if (handshakeWanted)
            {
                // Success is not reported yet: the event waits for the handshake, which starts
                // from state 0 with its own step clock.
                handshakeState = 0;
                asyncHandshakePending = true;
            }
            else
            {
                Network_PostConnectResultEvent(id, true);
            }
        }
    }
    if (webSocketConnectPending)
    {
        // A client object that is gone reads as failed, so the attempt ends with an event instead
        // of staying pending.
        const int state = webSocket != nullptr ? webSocket->ConnectState() : 2;
        if (state == 0 && pastLimit)
        {
            Log().Output("Socket(%d): WebSocket connection timed out (start=%lld, now=%lld)\n", id,
                         static_cast<long long>(connectStart), static_cast<long long>(now));
            webSocket.reset();
            webSocketConnectPending = false;
            Network_PostConnectResultEvent(id, false);
        }
        else if (state == 1)
        {
            webSocketConnectPending = false;
            if (handshakeWanted)
            {
                handshakeState = 0;
                asyncHandshakePending = true;
            }
            else
            {
                Network_PostConnectResultEvent(id, true);
            }
        }
        else if (state == 2)
        {
            webSocket.reset();
            webSocketConnectPending = false;
            Network_PostConnectResultEvent(id, false);
        }
    }
    if (asyncHandshakePending)
    {
        // One step per poll. A result of 1 matches neither branch and leaves asyncHandshakePending
        // set for the next poll.
        const int r = ProcessKFSHandshake(this);
        if (r == 0)
        {
            webSocket.reset();
            webSocketConnectPending = false;
            Close();
            asyncHandshakePending = false;
            Network_PostConnectResultEvent(id, false);
        }
        else if (r == 2)
        {
            Network_PostConnectResultEvent(id, true);
            asyncHandshakePending = false;
        }
    }
}

}  // namespace runner
