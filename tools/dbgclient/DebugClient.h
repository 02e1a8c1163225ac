// DebugClient: a small debugger for the runner's debugger link, as a library (the tests use it)
// and a command (main.cpp).
//
// It connects over TCP, answers the runner's greeting with the handshake answer and the link's
// token, and then speaks the link's frames: requests u32 0xBE11C0DE, u32 44, u32 total length,
// u32 command, fields; replies u32 0xBE11C0DE, u32 total length, u32 command, payload. It knows
// enough of the replies to pause, resume, set breakpoints, step, read the call stack, an
// instance and the globals, and evaluate a watch.
//
// Thread: one thread per client.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dbgclient
{

// Little-endian field writer of a request.
class Request
{
public:
    void U32(uint32_t v);
    void S32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void U64(uint64_t v);
    void F64(double v);
    void Bytes(std::span<const uint8_t> bytes);
    // u32 count including the NUL, the bytes, the NUL.
    void Counted(const std::string& text);
    const std::vector<uint8_t>& Data() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Bounds-checked reader of a reply payload: a read past the end gives 0 and marks it failed.
class Reader
{
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int32_t S32() { return static_cast<int32_t>(U32()); }
    uint64_t U64();
    float F32();
    double F64();
    std::string Counted();
    bool Skip(size_t n);
    bool Failed() const { return failed_; }
    size_t Remaining() const { return bytes_.size() - at_; }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool failed_ = false;
};

// One value record as the client reads it.
struct Value
{
    uint32_t kind = 0xFFFFFF;
    double real = 0.0;
    std::string text;
    uint64_t reference = 0;
    int32_t i32 = 0;
};
// Reads one value record; false when it ends early.
bool ReadValue(Reader& in, Value* value);

// One message of the runner's log queue.
struct Message
{
    uint16_t category = 0;
    std::string text;
};

struct Reply
{
    uint32_t command = 0;
    std::vector<uint8_t> payload;
};

// What the symbol frame says of the code: code key by code name.
struct CodeSymbol
{
    std::string name;
    uint32_t index = 0;
    uint64_t key = 0;
};

// A frame of the call stack: code key and offset of the next instruction.
struct Frame
{
    uint64_t key = 0;
    uint32_t offset = 0;
    int32_t selfId = -1;  // -1 when self is no instance
};

// The parts of a paused state record the client reads.
struct PausedState
{
    bool paused = false;
    Frame current;
    std::vector<std::pair<int32_t, Value>> locals;
    bool hasSelf = false;
    std::vector<Frame> callers;
    std::vector<std::pair<int32_t, Value>> globals;
    std::string error;
};

// The instance record fields the client shows.
struct Instance
{
    int32_t id = 0;
    int32_t objectIndex = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::vector<std::pair<int32_t, Value>> variables;
};

class Client
{
public:
    Client() = default;
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Connects and passes the handshake with the token; false (with the reason) when refused.
    bool Connect(const std::string& host, int port, const std::string& token, std::string* error);
    void Close();
    bool Connected() const { return fd_ >= 0; }

    bool Send(uint32_t command, const Request& request = {});
    // The next reply frame, waiting up to timeoutMs; nothing on time-out or a closed link.
    std::optional<Reply> Receive(int timeoutMs);
    // Sends and waits for the reply of that command (other frames are skipped).
    std::optional<Reply> Ask(uint32_t command, const Request& request, int timeoutMs);

    std::vector<CodeSymbol> Symbols(int timeoutMs);
    // Command 9 with one entry (with the new-format flag an empty condition follows). The link
    // sends no list back: the client keeps the addresses it has set and not cleared, in the
    // order they were set.
    bool SetBreakpoint(uint64_t address, bool set);
    const std::vector<uint64_t>& Breakpoints() const { return breakpoints_; }
    bool Pause() { return Send(3); }
    bool Resume() { return Send(4); }
    bool Step(uint32_t mode);
    // The status reply's paused word; nothing when no reply came.
    std::optional<bool> Paused(int timeoutMs);
    // The messages queued since the last status reply (a new-format game).
    std::optional<std::vector<Message>> Messages(int timeoutMs);
    // Waits until the game is paused; false on time-out.
    bool WaitPaused(int timeoutMs);
    std::optional<PausedState> State(int timeoutMs);
    std::optional<Instance> ReadInstance(int32_t id, int timeoutMs);
    // Evaluates a watch that reads one variable of a scope: the code pushes it and the link binds
    // the name. instance is the bytecode's scope (-1 self, -5 global).
    std::optional<Value> WatchVariable(const std::string& name, int32_t instance, int timeoutMs);

    // The game's new-format flag, which decides the breakpoint and instance layouts.
    bool newFormat = true;

private:
    bool ReadExact(uint8_t* into, size_t n, int timeoutMs);

    int fd_ = -1;
    std::vector<uint8_t> pending_;
    std::vector<uint64_t> breakpoints_;
};

}  // namespace dbgclient
