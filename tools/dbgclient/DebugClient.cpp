/*
 * Speaks the runner's debugger link over one TCP socket, in little-endian fields. A command fills
 * a Request, Ask sends it as a frame and drops replies until one carries the same command number,
 * and a Reader then takes the payload apart in wire order. Connect has to succeed first, since
 * Send and Receive fail at once without a socket. Reader failures stick, so a parser can read many
 * fields and test Failed once at the end. Parsers also read fields they have no use for, because
 * those fix the position of the ones that follow.
 */
#include "dbgclient/DebugClient.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace dbgclient
{

namespace
{

constexpr uint32_t kMagic = 0xBE11C0DEu;
constexpr uint32_t kAnswer1 = 0x4b464331;
constexpr uint32_t kAnswer2 = 0x68656c6f;
constexpr size_t kGreetingSize = 18;
// Upper limit for the length word of a reply, 67108864 bytes, checked before the payload buffer is
// allocated.
constexpr size_t kMaxReply = 64u << 20;

// The steady clock keeps deadlines in place when the wall clock is set. The values only mean
// something as differences.
int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Shifts give the wire order on a host of either byte order: 44 becomes 2C 00 00 00.
void PutLe32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

bool SendAll(int fd, const uint8_t* bytes, size_t n)
{
    while (n > 0)
    {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed peer into an error return; otherwise SIGPIPE would end the process by default.
        const ssize_t sent = ::send(fd, bytes, n, MSG_NOSIGNAL);
        if (sent <= 0)
        {
            return false;
        }
        bytes += sent;
        n -= size_t(sent);
    }
    return true;
}

// Reads a self or other field, which has two forms. A word other than 0xFFFFFFFF is the instance
// id itself; 0xFFFFFFFF announces a value record, which is read to get past it while the id stays
// -1.
bool ReadSelfOther(Reader& in, int32_t* id)
{
    const uint32_t word = in.U32();
    *id = -1;
    if (word != 0xFFFFFFFFu)
    {
        *id = static_cast<int32_t>(word);
        return !in.Failed();
    }
    Value ignored;
    return ReadValue(in, &ignored);
}

// Reads a count and then that many pairs of id and value. With a null out the pairs are only
// passed over, as ReadFrameRecord does with a caller's variables.
bool ReadVariables(Reader& in, std::vector<std::pair<int32_t, Value>>* out)
{
    const uint32_t n = in.U32();
    // The Failed test ends the loop when a damaged count promises more entries than the payload
    // holds.
    for (uint32_t i = 0; i < n && !in.Failed(); ++i)
    {
        const int32_t id = in.S32();
        Value value;
        if (!ReadValue(in, &value))
        {
            return false;
        }
        if (out != nullptr)
        {
            out->emplace_back(id, value);
        }
    }
    return !in.Failed();
}

// Reads one caller of the stack. Only the key, the offset and self are kept; other, the arguments
// and the variables are read so that the next record starts at the right byte.
bool ReadFrameRecord(Reader& in, Frame* frame)
{
    frame->key = in.U64();
    frame->offset = in.U32();
    int32_t other = -1;
    if (!ReadSelfOther(in, &frame->selfId) || !ReadSelfOther(in, &other))
    {
        return false;
    }
    const uint32_t argc = in.U32();
    for (uint32_t i = 0; i < argc && !in.Failed(); ++i)
    {
        Value ignored;
        if (!ReadValue(in, &ignored))
        {
            return false;
        }
    }
    return ReadVariables(in, nullptr);
}

}  // namespace

// ---- Request and Reader -------------------------------------------------------------------------

void Request::U32(uint32_t v)
{
    PutLe32(bytes_, v);
}

// The low word goes first, which Reader::U64 relies on.
void Request::U64(uint64_t v)
{
    U32(static_cast<uint32_t>(v));
    U32(static_cast<uint32_t>(v >> 32));
}

void Request::F64(double v)
{
    // Copies the bit pattern, so the double arrives exactly, without a conversion to an integer
    // value.
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    U64(bits);
}

void Request::Bytes(std::span<const uint8_t> bytes)
{
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void Request::Counted(const std::string& text)
{
    // The count includes the NUL: "hp" is sent as 3, 'h', 'p', 0, seven bytes in all, and an empty
    // text as 1 and a single NUL.
    U32(static_cast<uint32_t>(text.size() + 1));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
}

uint8_t Reader::U8()
{
    if (failed_ || Remaining() < 1)
    {
        failed_ = true;
        return 0;
    }
    return bytes_[at_++];
}

uint16_t Reader::U16()
{
    // The low byte is read in a statement of its own, because the operands of | have no fixed
    // order of evaluation. U64 does the same with its words.
    const uint16_t low = U8();
    return static_cast<uint16_t>(low | (U8() << 8));
}

uint32_t Reader::U32()
{
    // Takes four bytes or none: with three left, the position stays and the reader is failed for
    // good. The 0 returned then looks like a real 0, so callers need Failed to tell them apart.
    if (failed_ || Remaining() < 4)
    {
        failed_ = true;
        return 0;
    }
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
    {
        v |= uint32_t(bytes_[at_ + i]) << (8 * i);
    }
    at_ += 4;
    return v;
}

uint64_t Reader::U64()
{
    const uint64_t low = U32();
    return low | (uint64_t(U32()) << 32);
}

float Reader::F32()
{
    const uint32_t bits = U32();
    float v = 0.0f;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

double Reader::F64()
{
    const uint64_t bits = U64();
    double v = 0.0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string Reader::Counted()
{
    const uint32_t n = U32();
    if (failed_ || Remaining() < n)
    {
        failed_ = true;
        return {};
    }
    std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), n);
    // Moves past the whole counted field even when a NUL cuts the text short, so the next field is
    // read from its own start. A count of 4 with "abc" and its NUL gives "abc".
    at_ += n;
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
    {
        text.resize(nul);
    }
    return text;
}

// Moves on by n bytes, or fails without moving when fewer are left.
bool Reader::Skip(size_t n)
{
    if (failed_ || Remaining() < n)
    {
        failed_ = true;
        return false;
    }
    at_ += n;
    return true;
}

bool ReadValue(Reader& in, Value* value)
{
    value->kind = in.U32();
    // Only the low 24 bits choose the layout; the kind field keeps the full word, so users have to
    // mask it as well.
    switch (value->kind & 0xFFFFFF)
    {
        case 0:
        case 13:
            value->real = in.F64();
            break;
        case 1:
            value->text = in.Counted();
            break;
        case 2:
        case 3:
        case 10:
            value->reference = in.U64();
            break;
        case 6:
            value->reference = in.U64();
            value->i32 = in.S32();
            break;
        case 7:
            value->i32 = in.S32();
            // The integer is also stored as a double, so that real holds the number for kinds 0, 7
            // and 13 alike.
            value->real = value->i32;
            break;
        // Other kinds are taken to have no data after the kind word. A kind that does have some
        // needs a case here, or all later fields are read from the wrong place.
        default:
            break;
    }
    return !in.Failed();
}

// ---- The connection -----------------------------------------------------------------------------

Client::~Client()
{
    Close();
}

// May be called repeatedly: the descriptor is closed once and then set to -1, which is also what
// Connected tests. Connect, the destructor and the failed reads all come through here.
void Client::Close()
{
    if (fd_ >= 0)
    {
        ::close(fd_);
    }
    fd_ = -1;
    pending_.clear();
    // The runner empties its breakpoint table when its debugger goes.
    breakpoints_.clear();
}

// Fills the buffer completely or returns false. The deadline covers all n bytes, however many
// pieces they arrive in. A time-out leaves the link open, while an end of stream or a receive
// error closes it, and callers such as WaitPaused tell the two apart with Connected.
bool Client::ReadExact(uint8_t* into, size_t n, int timeoutMs)
{
    const int64_t deadline = NowMs() + timeoutMs;
    size_t got = 0;
    while (got < n)
    {
        const int64_t left = deadline - NowMs();
        if (left <= 0)
        {
            return false;
        }
        pollfd entry{fd_, POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(left)) <= 0)
        {
            continue;
        }
        const ssize_t r = ::recv(fd_, into + got, n - got, 0);
        if (r <= 0)
        {
            Close();
            return false;
        }
        got += size_t(r);
    }
    return true;
}

bool Client::Connect(const std::string& host, int port, const std::string& token,
                     std::string* error)
{
    // A client can be connected again: the old socket and its breakpoint list go first.
    Close();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 ||
        found == nullptr)
    {
        *error = "cannot resolve " + host;
        return false;
    }
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const bool connected = fd_ >= 0 && ::connect(fd_, found->ai_addr, found->ai_addrlen) == 0;
    ::freeaddrinfo(found);
    if (!connected)
    {
        *error = "cannot connect";
        Close();
        return false;
    }
    // Without this, small requests could be held back until earlier data is acknowledged.
    const int on = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    uint8_t greeting[kGreetingSize] = {};
    // 18 bytes are read but only the first 17 are compared.
    if (!ReadExact(greeting, sizeof greeting, 5000) ||
        std::memcmp(greeting, "KF:Wrenly-Connect", 17) != 0)
    {
        *error = "no greeting";
        Close();
        return false;
    }
    // The ordinary answer, its fourth word the token's length, then the token.
    std::vector<uint8_t> answer;
    PutLe32(answer, kAnswer1);
    PutLe32(answer, kAnswer2);
    // With a token of 3 bytes the answer is 19 bytes long, four words of 4 and the token.
    PutLe32(answer, 16);
    PutLe32(answer, static_cast<uint32_t>(token.size()));
    answer.insert(answer.end(), token.begin(), token.end());
    if (!SendAll(fd_, answer.data(), answer.size()))
    {
        *error = "send failed";
        Close();
        return false;
    }
    uint8_t ack[12] = {};
    // A refusal may be just the six bytes "KF:BYE", so six are read and tested first. Waiting for
    // all 12 at once would turn a refusal into a time-out or a closed link.
    if (!ReadExact(ack, 6, 5000))
    {
        *error = "refused";
        Close();
        return false;
    }
    if (std::memcmp(ack, "KF:BYE", 6) == 0)
    {
        *error = "refused";
        Close();
        return false;
    }
    if (!ReadExact(ack + 6, 6, 5000))
    {
        *error = "no acknowledgement";
        Close();
        return false;
    }
    return true;
}

// Sends one frame and waits for nothing: true means the bytes were handed to the socket, not that
// the runner acted on them.
bool Client::Send(uint32_t command, const Request& request)
{
    if (fd_ < 0)
    {
        return false;
    }
    std::vector<uint8_t> frame;
    PutLe32(frame, kMagic);
    PutLe32(frame, 44);
    // The length counts the four header words too, so a request with one word of fields has length
    // 20.
    PutLe32(frame, static_cast<uint32_t>(16 + request.Data().size()));
    PutLe32(frame, command);
    frame.insert(frame.end(), request.Data().begin(), request.Data().end());
    return SendAll(fd_, frame.data(), frame.size());
}

std::optional<Reply> Client::Receive(int timeoutMs)
{
    uint8_t header[12] = {};
    if (fd_ < 0 || !ReadExact(header, sizeof header, timeoutMs))
    {
        return std::nullopt;
    }
    Reader in(header);
    const uint32_t magic = in.U32();
    const uint32_t length = in.U32();
    Reply reply;
    reply.command = in.U32();
    // The length includes the 12 header bytes. A smaller one would wrap around in the subtraction
    // below, and one over the limit would allocate too much. After a bad header the start of the
    // next frame is unknown, so the link is closed.
    if (magic != kMagic || length < 12 || length > kMaxReply)
    {
        Close();
        return std::nullopt;
    }
    reply.payload.resize(length - 12);
    // A length of exactly 12 is a reply without payload, and nothing more is read.
    if (!reply.payload.empty() && !ReadExact(reply.payload.data(), reply.payload.size(), timeoutMs))
    {
        return std::nullopt;
    }
    return reply;
}

std::optional<Reply> Client::Ask(uint32_t command, const Request& request, int timeoutMs)
{
    if (!Send(command, request))
    {
        return std::nullopt;
    }
    // One deadline covers all the frames skipped on the way, so a stream of other replies can't
    // extend the wait.
    const int64_t deadline = NowMs() + timeoutMs;
    while (NowMs() < deadline)
    {
        std::optional<Reply> reply = Receive(static_cast<int>(deadline - NowMs()));
        if (!reply)
        {
            return std::nullopt;
        }
        if (reply->command == command)
        {
            return reply;
        }
    }
    return std::nullopt;
}

// ---- Commands -----------------------------------------------------------------------------------

std::vector<CodeSymbol> Client::Symbols(int timeoutMs)
{
    // Handler and script symbols are collected in the order of the reply. When there is no reply
    // or a section marker doesn't match, the list is returned as far as it got, so an empty or
    // short list is not reported as an error.
    std::vector<CodeSymbol> symbols;
    const std::optional<Reply> reply = Ask(2, {}, timeoutMs);
    if (!reply)
    {
        return symbols;
    }
    Reader in(reply->payload);
    in.Skip(12);  // the version section
    if (in.U32() != 0x434F4445)
    {
        return symbols;
    }
    const uint32_t codes = in.U32();
    // Code names by index, kept because the script section below gives only an index for its code.
    std::vector<std::pair<uint32_t, std::string>> names;
    for (uint32_t i = 0; i < codes && !in.Failed(); ++i)
    {
        const uint32_t index = in.U32();
        names.emplace_back(index, in.Counted());
    }
    // The object section carries each handler's key.
    if (in.U32() != 0x4F424A5F)
    {
        return symbols;
    }
    const uint32_t objects = in.U32();
    for (uint32_t o = 0; o < objects && !in.Failed(); ++o)
    {
        in.Skip(24);
        in.Counted();
        // Each object has 15 handler lists in a row, each with its own count, which may be 0.
        for (int type = 0; type < 15; ++type)
        {
            const uint32_t handlers = in.U32();
            for (uint32_t h = 0; h < handlers && !in.Failed(); ++h)
            {
                in.U32();
                CodeSymbol symbol;
                symbol.index = in.U32();
                symbol.key = in.U64();
                symbol.name = in.Counted();
                symbols.push_back(symbol);
            }
        }
    }
    if (in.U32() != 0x53435254)
    {
        return symbols;
    }
    const uint32_t scripts = in.U32();
    for (uint32_t s = 0; s < scripts && !in.Failed(); ++s)
    {
        const uint32_t index = in.U32();
        CodeSymbol symbol;
        // A script with index 0xFFFFFFFF has no code: the two 64-bit fields are absent and only
        // its name follows. Reading them regardless would shift all later scripts.
        if (index != 0xFFFFFFFFu)
        {
            symbol.index = index;
            symbol.key = in.U64();
            in.U64();
        }
        const std::string scriptName = in.Counted();
        if (index != 0xFFFFFFFFu)
        {
            for (const auto& [codeIndex, name] : names)
            {
                if (codeIndex == index)
                {
                    symbol.name = name;
                }
            }
            // The code entry's name is preferred; the script's own name stands in when the index
            // has no entry in names.
            if (symbol.name.empty())
            {
                symbol.name = scriptName;
            }
            symbols.push_back(symbol);
        }
    }
    return symbols;
}

bool Client::SetBreakpoint(uint64_t address, bool set)
{
    Request request;
    request.U32(1);
    request.U64(address);
    request.U32(set ? 1 : 0);
    // The extra word makes the fields 20 bytes instead of 16, so newFormat has to match the game
    // before the first breakpoint is set.
    if (newFormat)
    {
        request.U32(0);
    }
    if (!Send(9, request))
    {
        return false;
    }
    // The local list changes only after a successful send. Setting an address twice keeps one
    // entry, and clearing an unknown one changes nothing.
    const auto at = std::find(breakpoints_.begin(), breakpoints_.end(), address);
    if (set && at == breakpoints_.end())
    {
        breakpoints_.push_back(address);
    }
    else if (!set && at != breakpoints_.end())
    {
        breakpoints_.erase(at);
    }
    return true;
}

// main.cpp passes 0 for into, 1 for over and 2 for out. No reply is awaited.
bool Client::Step(uint32_t mode)
{
    Request request;
    request.U32(mode);
    return Send(6, request);
}

std::optional<bool> Client::Paused(int timeoutMs)
{
    Request request;
    request.U32(7);
    request.S32(0);
    const std::optional<Reply> reply = Ask(1, request, timeoutMs);
    if (!reply)
    {
        return std::nullopt;
    }
    Reader in(reply->payload);
    const uint32_t paused = in.U32();
    // Without this test an empty payload would read as 0 and pass for a running game.
    if (in.Failed())
    {
        return std::nullopt;
    }
    return paused != 0;
}

std::optional<std::vector<Message>> Client::Messages(int timeoutMs)
{
    Request request;
    request.U32(8);
    request.S32(0);
    const std::optional<Reply> reply = Ask(1, request, timeoutMs);
    if (!reply)
    {
        return std::nullopt;
    }
    Reader in(reply->payload);
    in.Skip(8);                     // paused, tag
    // The samples are a count and then 4 bytes each: a count of 60 skips 240 bytes.
    in.Skip(size_t(in.U32()) * 4);  // frame-rate samples
    in.Skip(4 + 4 + 8);             // frames last second, memory figures
    // The count has 16 bits, so even a damaged one makes at most 65535 entries; the test after the
    // loop then drops them all.
    std::vector<Message> messages(in.U16());
    for (Message& message : messages)
    {
        message.category = in.U16();
        message.text = in.Counted();
    }
    if (in.Failed())
    {
        return std::nullopt;
    }
    return messages;
}

bool Client::WaitPaused(int timeoutMs)
{
    const int64_t deadline = NowMs() + timeoutMs;
    while (NowMs() < deadline)
    {
        // A missing reply only means another try after 20 ms as long as the link is open; a closed
        // link ends the wait early.
        const std::optional<bool> paused = Paused(2000);
        if (paused && *paused)
        {
            return true;
        }
        if (!Connected())
        {
            return false;
        }
        ::usleep(20000);
    }
    return false;
}

std::optional<PausedState> Client::State(int timeoutMs)
{
    Request request;
    // Globals, locals and the call stack.
    request.S32(8 | 16 | 64);
    const std::optional<Reply> reply = Ask(11, request, timeoutMs);
    if (!reply)
    {
        return std::nullopt;
    }
    Reader in(reply->payload);
    PausedState state;
    state.paused = in.U32() != 0;
    // A running game is a valid answer with paused false, and nothing after that word is read.
    // Callers have to test both the optional and paused.
    if (!state.paused)
    {
        return state;
    }
    in.U32();
    in.U64();
    state.current.key = in.U64();
    // A key of all ones means there is no current frame. Its fields and the callers are then
    // absent, and the globals follow directly.
    if (state.current.key != 0xFFFFFFFFFFFFFFFFull)
    {
        state.current.offset = in.U32();
        int32_t other = -1;
        // The results of these reads can be ignored, because a failure sticks in the reader and is
        // caught by the last test.
        ReadSelfOther(in, &state.current.selfId);
        ReadSelfOther(in, &other);
        // In the current frame the variables come before the arguments, unlike in ReadFrameRecord,
        // so that function can't be used here.
        ReadVariables(in, &state.locals);
        state.hasSelf = in.U32() != 0;
        const uint32_t argc = in.U32();
        for (uint32_t i = 0; i < argc && !in.Failed(); ++i)
        {
            Value ignored;
            ReadValue(in, &ignored);
        }
        const uint32_t frames = in.U32();
        for (uint32_t i = 0; i < frames && !in.Failed(); ++i)
        {
            Frame frame;
            if (!ReadFrameRecord(in, &frame))
            {
                return std::nullopt;
            }
            state.callers.push_back(frame);
        }
    }
    ReadVariables(in, &state.globals);
    in.Counted();
    in.Skip(24);
    in.U32();  // instance list (not asked for)
    in.U32();  // render block
    in.U32();  // textures
    in.U32();  // surfaces
    state.error = in.Counted();
    if (in.Failed())
    {
        return std::nullopt;
    }
    return state;
}

std::optional<Instance> Client::ReadInstance(int32_t id, int timeoutMs)
{
    Request request;
    request.U32(1);
    request.S32(id);
    const std::optional<Reply> reply = Ask(7, request, timeoutMs);
    if (!reply)
    {
        return std::nullopt;
    }
    Reader in(reply->payload);
    // The operands run left to right, which is the wire order: a 1, the id that was asked for, and
    // another 1. Any other answer gives nothing.
    if (in.U32() != 1 || in.S32() != id || in.U32() != 1)
    {
        return std::nullopt;
    }
    Instance instance;
    instance.id = in.S32();
    instance.objectIndex = in.S32();
    instance.x = in.F32();
    instance.y = in.F32();
    // The rest of the 79 fixed fields, the layer of a new-format game, the sequence value.
    in.Skip(75 * 4 + (newFormat ? 4 : 0));
    Value sequence;
    if (!ReadValue(in, &sequence) || !ReadVariables(in, &instance.variables))
    {
        return std::nullopt;
    }
    return instance;
}

std::optional<Value> Client::WatchVariable(const std::string& name, int32_t instance, int timeoutMs)
{
    Request request;
    request.U32(1);
    request.U32(1);  // watch id
    request.Counted(name);
    // The block: push.v of the variable (its id bound by the link), then ret of it.
    request.Counted(name);
    request.U32(12);
    // The scope goes into the low 16 bits as two's complement: -5 becomes 0xFFFB and the word
    // 0xC005FFFB. Without the mask the sign bits would overwrite the upper half.
    const uint32_t word = (0xC0u << 24) | (5u << 16) | (static_cast<uint32_t>(instance) & 0xFFFF);
    request.U32(word);
    request.U32(0x80000000u | 0x20000000u);
    request.U32((0x9Cu << 24) | (5u << 16));
    request.U32(1);
    request.Counted(name);
    request.U32(1);
    request.U32(0);
    request.U32(0);
    request.U32(0);
    request.U32(0);
    request.U32(0);
    const std::optional<Reply> reply = Ask(10, request, timeoutMs);
    if (!reply)
    {
        return std::nullopt;
    }
    Reader in(reply->payload);
    // Both leading words have to be 1 before the value record is read.
    if (in.U32() != 1 || in.U32() != 1)
    {
        return std::nullopt;
    }
    Value value;
    if (!ReadValue(in, &value))
    {
        return std::nullopt;
    }
    return value;
}

}  // namespace dbgclient
