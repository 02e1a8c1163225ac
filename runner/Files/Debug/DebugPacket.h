// DebugPacket: the frames of the debugger link and the two byte helpers that build and read them.
//
// Frames from the debugger: u32 0xBE11C0DE, u32 44, u32 total length (these 16 bytes included),
// u32 command, then the command's request fields. Frames to the debugger: u32 0xBE11C0DE, u32
// total length (these 12 bytes included), u32 command answered, then the payload. Every field is
// little-endian and nothing is padded.
//
// DebugWriter is the grow buffer a reply is built in: typed writes in order, counted strings (u32
// byte count including the NUL, the bytes, the NUL; a null text travels as "<null>"), and u32
// placeholders patched in place once a count is known. DebugReader reads a request: every read
// checks what remains, a read past the end gives 0 and marks the reader failed, and counted
// strings are copied by their count and terminated, whatever bytes they hold.
//
// Thread: the thread that polls the debug server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace runner
{

constexpr uint32_t kDebugMagic = 0xBE11C0DEu;
constexpr uint32_t kDebugRequestWord = 44;
constexpr uint32_t kDebugRequestHeaderSize = 16;
constexpr uint32_t kDebugReplyHeaderSize = 12;

class DebugWriter
{
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void S32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void U64(uint64_t v);
    void F32(float v);
    void F64(double v);
    void Bytes(std::span<const uint8_t> bytes);
    // u32 count including the NUL, the bytes, the NUL; null gives "<null>".
    void CountedString(const char* text);
    void CountedString(const std::string& text) { CountedString(text.c_str()); }

    // A u32 0 to be overwritten later: its offset.
    size_t Placeholder();
    void Patch(size_t offset, uint32_t v);

    // Starts a reply frame: magic, length placeholder, command.
    void BeginFrame(uint32_t command);
    // Writes the frame's total length into its second word.
    void FinishFrame();

    size_t Size() const { return bytes_.size(); }
    void Clear() { bytes_.clear(); }
    std::span<const uint8_t> Data() const { return bytes_; }
    const std::vector<uint8_t>& Vector() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

class DebugReader
{
public:
    explicit DebugReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int32_t S32() { return static_cast<int32_t>(U32()); }
    uint64_t U64();
    double F64();
    // u32 count, then exactly count bytes (a NUL among them ends nothing); the copy is
    // terminated. A count beyond the bytes left fails the reader and gives "".
    std::string CountedString();
    // The same bytes raw (the NUL included as sent).
    std::vector<uint8_t> CountedBytes();
    // Skips n bytes; false (and failed) when fewer remain.
    bool Skip(size_t n);

    size_t Remaining() const { return bytes_.size() - at_; }
    size_t Offset() const { return at_; }
    bool Failed() const { return failed_; }

private:
    bool Take(void* out, size_t n);

    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool failed_ = false;
};

// The parts of a frame from the debugger.
struct DebugRequestHeader
{
    uint32_t length = 0;
    uint32_t command = 0;
};

// True when the bytes begin with the request magic and 44 and hold at least the 16-byte header
// whose length word matches the bytes given.
bool Debug_ParseRequestHeader(std::span<const uint8_t> frame, DebugRequestHeader* header);

}  // namespace runner
