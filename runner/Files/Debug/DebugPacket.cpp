#include "Files/Debug/DebugPacket.h"

#include <cstring>

namespace runner
{

// ---- DebugWriter --------------------------------------------------------------------------------

void DebugWriter::U16(uint16_t v)
{
    bytes_.push_back(static_cast<uint8_t>(v));
    bytes_.push_back(static_cast<uint8_t>(v >> 8));
}

void DebugWriter::U32(uint32_t v)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

void DebugWriter::U64(uint64_t v)
{
    for (int i = 0; i < 8; ++i)
    {
        bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

void DebugWriter::F32(float v)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
}

void DebugWriter::F64(double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    U64(bits);
}

void DebugWriter::Bytes(std::span<const uint8_t> bytes)
{
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void DebugWriter::CountedString(const char* text)
{
    if (text == nullptr)
    {
        text = "<null>";
    }
    const size_t n = std::strlen(text);
    U32(static_cast<uint32_t>(n + 1));
    Bytes(std::span(reinterpret_cast<const uint8_t*>(text), n + 1));
}

size_t DebugWriter::Placeholder()
{
    const size_t at = bytes_.size();
    U32(0);
    return at;
}

void DebugWriter::Patch(size_t offset, uint32_t v)
{
    for (int i = 0; i < 4 && offset + i < bytes_.size(); ++i)
    {
        bytes_[offset + i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

void DebugWriter::BeginFrame(uint32_t command)
{
    bytes_.clear();
    U32(kDebugMagic);
    U32(0);
    U32(command);
}

void DebugWriter::FinishFrame()
{
    Patch(4, static_cast<uint32_t>(bytes_.size()));
}

// ---- DebugReader --------------------------------------------------------------------------------

bool DebugReader::Take(void* out, size_t n)
{
    if (failed_ || Remaining() < n)
    {
        failed_ = true;
        std::memset(out, 0, n);
        return false;
    }
    std::memcpy(out, bytes_.data() + at_, n);
    at_ += n;
    return true;
}

uint8_t DebugReader::U8()
{
    uint8_t v = 0;
    Take(&v, 1);
    return v;
}

uint16_t DebugReader::U16()
{
    uint8_t b[2] = {};
    Take(b, 2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t DebugReader::U32()
{
    uint8_t b[4] = {};
    Take(b, 4);
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

uint64_t DebugReader::U64()
{
    const uint64_t low = U32();
    const uint64_t high = U32();
    return low | (high << 32);
}

double DebugReader::F64()
{
    const uint64_t bits = U64();
    double v = 0.0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

bool DebugReader::Skip(size_t n)
{
    if (failed_ || Remaining() < n)
    {
        failed_ = true;
        return false;
    }
    at_ += n;
    return true;
}

std::vector<uint8_t> DebugReader::CountedBytes()
{
    const uint32_t n = U32();
    if (failed_ || Remaining() < n)
    {
        failed_ = true;
        return {};
    }
    std::vector<uint8_t> out(bytes_.begin() + at_, bytes_.begin() + at_ + n);
    at_ += n;
    return out;
}

std::string DebugReader::CountedString()
{
    const std::vector<uint8_t> raw = CountedBytes();
    // The count includes the NUL; text after an embedded NUL is not part of the string.
    std::string text(raw.begin(), raw.end());
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
    {
        text.resize(nul);
    }
    return text;
}

bool Debug_ParseRequestHeader(std::span<const uint8_t> frame, DebugRequestHeader* header)
{
    DebugReader in(frame);
    const uint32_t magic = in.U32();
    const uint32_t word = in.U32();
    const uint32_t length = in.U32();
    const uint32_t command = in.U32();
    if (in.Failed() || magic != kDebugMagic || word != kDebugRequestWord ||
        length < kDebugRequestHeaderSize || length != frame.size())
    {
        return false;
    }
    header->length = length;
    header->command = command;
    return true;
}

}  // namespace runner
