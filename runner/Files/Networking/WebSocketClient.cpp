// The WebSocket client: one worker thread per connection opens the stream (TLS for wss), sends
// the HTTP upgrade, checks the answer, then reads frames into whole messages and writes what the
// main thread queued. The main thread only queues sends (masked frames, written in call order)
// and polls the received messages: a server that stops reading or sends part of a TLS record
// never holds it.
//
// Locks: the state lock (with the condition variable WaitConnected waits on), the receive lock
// and the send lock, each held only to move data in or out. No two are held at once, and none
// across a read or a write of the stream.
#include "Files/Networking/WebSocket.h"

#include "Files/Networking/vkSocket.h"
#include "Host/Net/Net.h"
#include "Platform/Base64.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <thread>

namespace runner
{

namespace
{

constexpr int kOpenTimeoutMs = 50000;
// The longest a read in Fill waits before the worker looks at stopping_ and the send queue again.
constexpr int kReadSliceMs = 100;

tagIConsole& Log()
{
    return GetErrorConsole();
}

struct Message
{
    std::vector<uint8_t> bytes;
    bool text = false;
};

// Header names are case-insensitive in HTTP; the casts keep tolower defined for bytes above 127.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// The worker runs Connect, then Upgrade, then ReadFrames until the stream ends; calls from the
// other thread look at flags and queues. stateMutex_ guards the connection flags and stream_,
// receiveMutex_ the received messages and closed_, sendMutex_ the send queue and its byte count.
// connected_ and failed_ are not cleared once set, so after a loss ConnectState still gives 1 and
// IsClosed tells the difference.
class StreamWebSocketClient final : public WebSocketClient
{
public:
    StreamWebSocketClient(int32_t socketId, const WebSocketURL& url)
        : socketId_(socketId), url_(url), maxMessage_(GetNetworkSettings().maxMessageSize)
    {
        // Started in the body and not in the initialiser list: worker_ is declared ahead of the
        // mutexes and queues that Run uses, and these have to exist first.
        worker_ = std::thread([this] { Run(); });
    }

    ~StreamWebSocketClient() override
    {
        // For the time before stream_ is set, when there is nothing to close: the opening call
        // holds a pointer to this flag.
        cancel_ = true;
        {
            std::lock_guard lock(stateMutex_);
            // Set under the lock that Connect takes to publish the stream. Either the stream is
            // there and is closed here, or Connect finds stopping_ set and drops it.
            stopping_ = true;
            if (stream_ != nullptr)
            {
                stream_->close();
            }
        }
        // The members are destroyed after this body, so the worker has to be finished by then;
        // destroying a thread that is still joinable would also end the program.
        worker_.join();
    }

    int ConnectState() override
    {
        std::lock_guard lock(stateMutex_);
        return connected_ ? 1 : (failed_ ? 2 : 0);
    }

    int WaitConnected(int ms) override
    {
        std::unique_lock lock(stateMutex_);
        const auto done = [this] { return connected_ || failed_; };
        if (ms < 0)
        {
            stateChanged_.wait(lock, done);
        }
        else
        {
            stateChanged_.wait_for(lock, std::chrono::milliseconds(ms), done);
        }
        return connected_ ? 1 : (failed_ ? 2 : 0);
    }

    bool Send(std::span<const uint8_t> bytes, bool text) override
    {
        // The raw pointer may be used after the lock is released because stream_, once set, is not
        // replaced until the client is destroyed.
        host::NetStream* stream = nullptr;
        {
            std::lock_guard lock(stateMutex_);
            if (connected_)
            {
                stream = stream_.get();
            }
        }
        if (IsClosed())
        {
            Log().Output("Attempted to send packet on closed WebSocket\n");
            return false;
        }
        if (stream == nullptr)
        {
            return false;
        }
        std::vector<uint8_t> frame;
        const size_t size = WriteWebSocketFrame(frame, bytes, true, text);
        frame.resize(size);
        {
            // The sizes include frame headers. With a limit of 1000 and 600 bytes waiting, a frame
            // of 500 is dropped, while one of 1200 is taken when the queue is empty; so a message
            // at the limit can still go out.
            std::lock_guard lock(sendMutex_);
            // What a server does not take waits here, up to the largest message.
            if (int64_t(queuedBytes_ + size) > maxMessage_ && !sendQueue_.empty())
            {
                Log().Output("Socket(%d): WebSocket send queue full, message dropped\n", socketId_);
                return false;
            }
            queuedBytes_ += size;
            sendQueue_.push_back(std::move(frame));
        }
        stream->wake();
        return true;
    }

    bool Poll(std::span<const uint8_t>* message, bool* text) override
    {
        std::lock_guard lock(receiveMutex_);
        if (received_.empty())
        {
            return false;
        }
        // Replaces the message handed out by the last call, which ends the life of its bytes.
        // closed_ is not looked at here, so messages that came before the end can still be taken.
        current_ = std::move(received_.front());
        received_.pop_front();
        *message = current_.bytes;
        *text = current_.text;
        return true;
    }

    bool IsClosed() override
    {
        std::lock_guard lock(receiveMutex_);
        return closed_;
    }

private:
    void SetState(bool connected)
    {
        {
            std::lock_guard lock(stateMutex_);
            (connected ? connected_ : failed_) = true;
        }
        stateChanged_.notify_all();
    }

    void Fail(const std::string& why)
    {
        Log().Output("Socket(%d): WebSocket connection failed\n", socketId_);
        if (!why.empty())
        {
            Log().Output("Socket(%d): %s\n", socketId_, why.c_str());
        }
        SetState(false);
    }

    void Lost()
    {
        std::lock_guard lock(receiveMutex_);
        if (!closed_)
        {
            Log().Output("Socket(%d) - Lost connection to %s\n", socketId_, url_.host.c_str());
            closed_ = true;
        }
    }

    bool Upgrade(host::NetStream& stream)
    {
        uint8_t nonce[16];
        host::netRandomBytes(nonce);
        // 16 bytes become 24 Base64 characters, and the array leaves room for the zero that ends
        // the string joined into the request.
        char key[32];
        Base64Encode(std::as_bytes(std::span(nonce)), key);
        const bool defaultPort = url_.port == (url_.scheme == 1 ? 443 : 80);
        const std::string hostLine =
            url_.host + (defaultPort ? std::string() : ":" + std::to_string(url_.port));
        const std::string request = "GET " + url_.path + " HTTP/1.1\r\nHost: " + hostLine +
                                    "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                    "Sec-WebSocket-Key: " +
                                    key + "\r\nSec-WebSocket-Version: 13\r\n\r\n";
        if (!stream.write(
                std::span(reinterpret_cast<const uint8_t*>(request.data()), request.size())))
        {
            Fail("the upgrade request could not be sent");
            return false;
        }
        // The answer's head, up to the empty line; what follows is the first frames.
        std::string head;
        uint8_t piece[4096];
        size_t end = std::string::npos;
        // Searches the whole head again, since the empty line may be split between two reads. The
        // size is tested before a read, so head stays within 16384 + 4096 bytes.
        while ((end = head.find("\r\n\r\n")) == std::string::npos)
        {
            if (head.size() > 16384)
            {
                Fail("the upgrade answer is too long");
                return false;
            }
            const int n = stream.read(piece, kOpenTimeoutMs);
            if (n <= 0)
            {
                Fail("no answer to the upgrade request");
                return false;
            }
            head.append(reinterpret_cast<const char*>(piece), size_t(n));
        }
        // The server may send frames right behind its answer; they go to pending_, where Fill
        // finds them before it reads again.
        pending_.assign(head.begin() + long(end + 4), head.end());
        head.resize(end);
        if (head.compare(0, 12, "HTTP/1.1 101") != 0)
        {
            Fail("WebSocket upgrade failed: " + head.substr(0, head.find('\r')));
            return false;
        }
        // Derived from the key just sent, so an answer that does not belong to this request fails.
        const std::string expected = WebSocketAcceptValue(key);
        bool accepted = false;
        size_t at = 0;
        while (at < head.size())
        {
            size_t lineEnd = head.find("\r\n", at);
            lineEnd = lineEnd == std::string::npos ? head.size() : lineEnd;
            std::string_view line(head.data() + at, lineEnd - at);
            at = lineEnd + 2;
            if (StartsWithNoCase(line, "Sec-WebSocket-Accept:"))
            {
                line.remove_prefix(21);
                while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
                {
                    line.remove_prefix(1);
                }
                while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
                {
                    line.remove_suffix(1);
                }
                // Compared with case, unlike the header's name, because Base64 is case-sensitive.
                accepted = line == expected;
            }
        }
        if (!accepted)
        {
            Fail("WebSocket upgrade failed: wrong Sec-WebSocket-Accept");
            return false;
        }
        return true;
    }

    // Writes the queued frames in order; false when the stream failed.
    bool FlushSends(host::NetStream& stream)
    {
        for (;;)
        {
            std::vector<uint8_t> frame;
            {
                std::lock_guard lock(sendMutex_);
                if (sendQueue_.empty())
                {
                    return true;
                }
                frame = std::move(sendQueue_.front());
                sendQueue_.pop_front();
                // Taken off the count before the write, so Send has room again while this frame is
                // on its way.
                queuedBytes_ -= frame.size();
            }
            if (!stream.write(frame))
            {
                return false;
            }
        }
    }

    // Reads until the buffer holds n bytes, writing the queued frames between reads; false when
    // the stream ended.
    bool Fill(host::NetStream& stream, size_t n)
    {
        uint8_t piece[4096];
        while (pending_.size() < n)
        {
            {
                std::lock_guard lock(stateMutex_);
                if (stopping_)
                {
                    return false;
                }
            }
            if (!FlushSends(stream))
            {
                return false;
            }
            const int r = stream.read(piece, kReadSliceMs);
            // 0 is no failure here, unlike in Upgrade: the loop goes round, and stopping_ and the
            // queue are looked at again.
            if (r < 0)
            {
                return false;
            }
            pending_.insert(pending_.end(), piece, piece + r);
        }
        return true;
    }

    // Answers a ping (9) with a pong carrying the same payload; a received pong (10) needs
    // nothing. The write goes past the queue but cannot split a queued frame, as the same thread
    // writes those, one whole frame at a time.
    void Control(host::NetStream& stream, int opcode, std::span<const uint8_t> payload)
    {
        if (opcode == 9)
        {
            std::vector<uint8_t> pong;
            const size_t size = WriteWebSocketFrame(pong, payload, true, false);
            // The writer sets 0x82 for binary; 0x8a is the same final frame with opcode 10.
            pong[0] = 0x8a;
            stream.write(std::span(pong.data(), size));
        }
    }

    // Handles one frame per round, from the start of pending_, and erases it at the end. Returning
    // is how the connection ends: a close frame, a refused frame and a failed stream all lead
    // Connect to Lost.
    void ReadFrames(host::NetStream& stream)
    {
        std::vector<uint8_t> assembly;
        bool assemblyText = false;
        for (;;)
        {
            if (!Fill(stream, 2))
            {
                return;
            }
            const uint8_t b0 = pending_[0];
            const uint8_t b1 = pending_[1];
            const bool fin = (b0 & 0x80) != 0;
            const int opcode = b0 & 0x0f;
            const bool masked = (b1 & 0x80) != 0;
            // A masked frame of 200 bytes has 126 in the length bits, so header grows to 2 + 4 + 2
            // = 8: the key is at 4 to 7 and the payload starts at 8.
            size_t header = 2 + (masked ? 4 : 0);
            uint64_t length = b1 & 0x7f;
            if (length >= 126)
            {
                const size_t extra = length == 126 ? 2 : 8;
                if (!Fill(stream, 2 + extra))
                {
                    return;
                }
                length = 0;
                for (size_t i = 0; i < extra; ++i)
                {
                    length = length << 8 | pending_[2 + i];
                }
                header += extra;
            }
            const bool control = opcode >= 8;
            // Tested before the payload is read, so a large claimed length does not make pending_
            // grow. The length alone is compared first, which keeps the sum after it from
            // overflowing.
            if ((opcode > 2 && opcode < 8) || opcode > 10 || (control && length > 125) ||
                length > uint64_t(maxMessage_) || assembly.size() + length > uint64_t(maxMessage_))
            {
                Log().Output("Socket(%d): WebSocket frame refused (opcode %d, %llu bytes)\n",
                             socketId_, opcode, static_cast<unsigned long long>(length));
                return;
            }
            if (!Fill(stream, header + size_t(length)))
            {
                return;
            }
            // Taken after the last Fill, because inserting into pending_ can move its bytes.
            uint8_t* payload = pending_.data() + header;
            if (masked)
            {
                const uint8_t* key = pending_.data() + header - 4;
                for (uint64_t i = 0; i < length; ++i)
                {
                    payload[i] ^= key[i % 4];
                }
            }
            const std::span<const uint8_t> body(payload, size_t(length));
            if (opcode == 8)
            {
                return;
            }
            if (control)
            {
                Control(stream, opcode, body);
            }
            else
            {
                // Opcode 1 or 2 starts a message, 0 continues it. Text "ab" without the final bit
                // and then a continuation "cd" with it give one text message "abcd"; a control
                // frame in between leaves assembly alone.
                if (opcode != 0)
                {
                    assembly.clear();
                    assemblyText = opcode == 1;
                }
                assembly.insert(assembly.end(), body.begin(), body.end());
                if (fin)
                {
                    std::lock_guard lock(receiveMutex_);
                    received_.push_back(Message{std::move(assembly), assemblyText});
                    // A moved-from vector has unspecified contents; this makes it empty again.
                    assembly.clear();
                }
            }
            // Last, since body points into these bytes.
            pending_.erase(pending_.begin(), pending_.begin() + long(header + size_t(length)));
        }
    }

    // The worker. Memory it cannot have ends the connection, never the game: the socket fails,
    // or is lost as when the peer goes, and the log says why.
    void Run()
    {
        try
        {
            Connect();
        }
        catch (const std::bad_alloc&)
        {
            // Gives the buffer's memory back before the log needs some; clear alone would keep the
            // capacity.
            std::vector<uint8_t>().swap(pending_);
            Log().Output(
                "Socket(%d): Memory allocation failed: Attempting to allocate %llu bytes\n",
                socketId_, static_cast<unsigned long long>(MemoryManager::LastFailedSize()));
            bool connected = false;
            {
                std::lock_guard lock(stateMutex_);
                connected = connected_;
            }
            if (connected)
            {
                Lost();
            }
            else
            {
                SetState(false);
            }
        }
    }

    void Connect()
    {
        std::string error;
        std::unique_ptr<host::NetStream> stream = host::netOpenStream(
            url_.host, url_.port, url_.scheme == 1, kOpenTimeoutMs, &error, &cancel_);
        if (stream == nullptr)
        {
            Fail(error);
            return;
        }
        {
            std::lock_guard lock(stateMutex_);
            if (stopping_)
            {
                return;
            }
            stream_ = std::move(stream);
        }
        // stream_ is read here without the lock: the worker is the one that sets it, and did so
        // above.
        if (!Upgrade(*stream_))
        {
            return;
        }
        Log().Output("Socket(%d): WebSocket connection established\n", socketId_);
        SetState(true);
        ReadFrames(*stream_);
        Lost();
    }

    const int32_t socketId_;
    const WebSocketURL url_;
    // Copied once at construction, so both threads read it without a lock.
    const int64_t maxMessage_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};

    std::mutex stateMutex_;
    std::condition_variable stateChanged_;
    bool connected_ = false;
    bool failed_ = false;
    bool stopping_ = false;
    std::unique_ptr<host::NetStream> stream_;

    std::mutex receiveMutex_;
    std::deque<Message> received_;
    Message current_;
    bool closed_ = false;

    std::mutex sendMutex_;
    std::deque<std::vector<uint8_t>> sendQueue_;
    size_t queuedBytes_ = 0;

    // Worker only: bytes read but not yet used.
    std::vector<uint8_t> pending_;
};

}  // namespace

std::unique_ptr<WebSocketClient> MakeWebSocketClient(int32_t socketId, const WebSocketURL& url)
{
    return std::make_unique<StreamWebSocketClient>(socketId, url);
}

}  // namespace runner
