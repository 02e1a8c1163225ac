/*
 * Turns typed values into little-endian bytes and back, and moves raw bytes between buffers and
 * plain memory. Typed writes pass through Encode and typed reads through Decode or DecodeText,
 * while IBuffer decides where the bytes go from its kind, position and size. Position, used size
 * and wrap offset are shared by these methods: AlignPosition must run before a sequential typed
 * access, and UpdateUsed follows the writes so that the used size covers them. Resize replaces the
 * block, so a pointer taken from Data() does not outlive it. The block copies share ClampSource
 * and CopyPieces, and Buffer_Fast replaces the typed methods with plain byte access.
 */
#include "Files/Buffer/IBuffer.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Platform/MemoryManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace runner
{

namespace
{

constexpr int32_t kMaxAlignment = 1024;

// Doubles from 1 until the request or the cap is reached: 5 gives 8, 3000 gives 1024, and 0 or a
// negative number gives 1. The result must be a power of two, because AlignPosition, the
// constructor and Resize round with the mask ~(alignment - 1).
int32_t RoundAlignment(int32_t alignment)
{
    int32_t a = 1;
    while (a < alignment && a < kMaxAlignment)
    {
        a <<= 1;
    }
    return a;
}

// The two types of variable length. Buffer_SizeOfType gives 0 for them, so Read and Peek must
// branch here before they use a fixed byte count.
bool StringType(int32_t type)
{
    return type == eBuffer_String || type == eBuffer_Text;
}

// Relies on the type codes running without a gap from eBuffer_U8 to eBuffer_Text; a new code has
// to extend this range and also the switches in Encode, Decode and Buffer_SizeOfType.
bool ValidType(int32_t type)
{
    return type >= eBuffer_U8 && type <= eBuffer_Text;
}

// One value in its stored form: fixed types in bytes, texts by pointer (valid until the scratch
// text area is reset, which happens only between calls).
struct Encoded
{
    uint8_t bytes[8] = {};
    const uint8_t* data = bytes;
    int32_t length = 0;
};

// Copies the value in the processor's own byte order, so the little-endian layout rests on a
// little-endian machine. T sets the stored length, which is why callers cast to the exact width
// first.
template <typename T>
void StoreLittle(Encoded& e, T v)
{
    std::memcpy(e.bytes, &v, sizeof v);
    e.length = sizeof v;
}

// Encodes value as type (1 to 13) by the data-type table. With fillIntegers, codes 1 to 6 all
// take GetArgInt32 (the fill's rule).
Encoded Encode(int32_t type, const RValue* value, bool fillIntegers = false)
{
    Encoded e;
    switch (type)
    {
        case eBuffer_U8:
        case eBuffer_S8:
            // Signed and unsigned bytes share one path, since only the low 8 bits are kept: -1 is
            // stored as 0xFF and 300 as 44.
            StoreLittle(e, static_cast<uint8_t>(GetArgInt32(value, 0)));
            break;
        case eBuffer_U16:
            // Only the low 16 bits are stored, so 70000 becomes 4464. The flag changes just the
            // conversion from the script value, not the width.
            StoreLittle(e, static_cast<uint16_t>(fillIntegers ? uint32_t(GetArgInt32(value, 0))
                                                              : GetArgUInt32(value, 0)));
            break;
        case eBuffer_S16:
            StoreLittle(e, static_cast<uint16_t>(GetArgInt32(value, 0)));
            break;
        case eBuffer_U32:
            StoreLittle(e, fillIntegers ? uint32_t(GetArgInt32(value, 0)) : GetArgUInt32(value, 0));
            break;
        case eBuffer_S32:
            StoreLittle(e, GetArgInt32(value, 0));
            break;
        case eBuffer_F16:
            StoreLittle(e, FloatToHalf(GetArgReal(value, 0)));
            break;
        case eBuffer_F32:
            StoreLittle(e, GetArgFloat(value, 0));
            break;
        case eBuffer_F64:
            StoreLittle(e, GetArgReal(value, 0));
            break;
        case eBuffer_Bool:
            // Stores exactly 0 or 1, whatever the value was before conversion.
            StoreLittle(e, static_cast<uint8_t>(GetArgBool(value, 0) ? 1 : 0));
            break;
        case eBuffer_U64:
            StoreLittle(e, ValueToInt64(value));
            break;
        case eBuffer_String:
        case eBuffer_Text:
        {
            const char* text = GetArgString(value, 0);
            e.data = reinterpret_cast<const uint8_t*>(text);
            // Only the string type counts its terminating 0 as part of the value: "ab" takes 3
            // bytes as eBuffer_String and 2 as eBuffer_Text. An empty text therefore has length 0,
            // a case that Write and Fill must cope with.
            e.length = static_cast<int32_t>(std::strlen(text)) + (type == eBuffer_String ? 1 : 0);
            break;
        }
        default:
            break;
    }
    return e;
}

// Releases what out held before overwriting it; a string still referenced there would otherwise be
// lost. The setters below keep the same order.
void SetReal(RValue* out, double d)
{
    FreeValue(out);
    out->real = d;
    out->flags = 0;
    out->kind = kKindReal;
}

void SetInt32(RValue* out, int32_t i)
{
    FreeValue(out);
    // Clears the full 64 bits first, so that the upper half keeps nothing of the previous value.
    out->i64 = 0;
    out->i32 = i;
    out->flags = 0;
    out->kind = kKindInt32;
}

void SetInt64(RValue* out, int64_t i)
{
    FreeValue(out);
    out->i64 = i;
    out->flags = 0;
    out->kind = kKindInt64;
}

// Goes through memcpy because b may have no alignment suitable for T; a direct cast and load would
// be undefined behaviour.
template <typename T>
T LoadLittle(const uint8_t* b)
{
    T v;
    std::memcpy(&v, b, sizeof v);
    return v;
}

// Decodes Buffer_SizeOfType(type) bytes; false for a code outside the fixed types.
bool Decode(int32_t type, const uint8_t* b, RValue* out)
{
    switch (type)
    {
        case eBuffer_U8:
            SetInt32(out, b[0]);
            return true;
        case eBuffer_S8:
            SetInt32(out, static_cast<int8_t>(b[0]));
            return true;
        case eBuffer_U16:
            SetInt32(out, LoadLittle<uint16_t>(b));
            return true;
        case eBuffer_S16:
            SetInt32(out, LoadLittle<int16_t>(b));
            return true;
        case eBuffer_U32:
            // Widened to 64 bits because the upper half of the unsigned range does not fit an
            // int32: 0xFFFFFFFF comes back as 4294967295, not -1.
            SetInt64(out, LoadLittle<uint32_t>(b));
            return true;
        case eBuffer_S32:
            SetInt32(out, LoadLittle<int32_t>(b));
            return true;
        case eBuffer_F16:
            // HalfToFloat returns a bit pattern, not a number, so it has to be reinterpreted; a
            // plain conversion would give the integer value of the bits.
            SetReal(out, std::bit_cast<float>(HalfToFloat(LoadLittle<uint16_t>(b))));
            return true;
        case eBuffer_F32:
            SetReal(out, LoadLittle<float>(b));
            return true;
        case eBuffer_F64:
            SetReal(out, LoadLittle<double>(b));
            return true;
        case eBuffer_Bool:
            // The stored byte is returned as it is: a byte of 5, put there as another type, reads
            // back as 5 and not as 1.
            SetInt32(out, b[0]);
            return true;
        case eBuffer_U64:
            // The 64 bits are taken as signed, so a stored value of 2^63 or more reads back
            // negative.
            SetInt64(out, LoadLittle<int64_t>(b));
            return true;
        default:
            return false;
    }
}

// out := a string of the bytes from offset up to the first 0 byte or the end; its byte length.
int32_t DecodeText(const uint8_t* data, int32_t size, int32_t offset, RValue* out)
{
    // An offset at or past the end leaves 0 bytes to search, which yields an empty string without
    // touching the data.
    const int32_t available = std::max(size - offset, 0);
    const uint8_t* start = data + offset;
    const void* zero = available > 0 ? std::memchr(start, 0, size_t(available)) : nullptr;
    const int32_t length =
        zero != nullptr ? int32_t(static_cast<const uint8_t*>(zero) - start) : available;
    FreeValue(out);
    StringRef* holder = StringRef::CreateOfLength(length);
    if (length > 0)
    {
        std::memcpy(holder->text, start, size_t(length));
    }
    // CreateOfLength gets the length without the terminator, and the terminator is set here
    // because the copied bytes do not include one.
    holder->text[length] = '\0';
    out->str = holder;
    out->flags = 0;
    out->kind = kKindString;
    return length;
}

// A remainder that is never negative, unlike the % of C++: -3 with size 8 gives 5. size must be
// above 0.
int32_t Modulo(int64_t value, int32_t size)
{
    const int64_t m = value % size;
    return static_cast<int32_t>(m < 0 ? m + size : m);
}

}  // namespace

// ---- Types ---------------------------------------------------------------------------------

int32_t Buffer_SizeOfType(int32_t type)
{
    switch (type)
    {
        case eBuffer_U8:
        case eBuffer_S8:
        case eBuffer_Bool:
            return 1;
        case eBuffer_U16:
        case eBuffer_S16:
        case eBuffer_F16:
            return 2;
        case eBuffer_U32:
        case eBuffer_S32:
        case eBuffer_F32:
            return 4;
        case eBuffer_F64:
        case eBuffer_U64:
            return 8;
        default:
            return 0;
    }
}

// Narrows to float first, then works on its bits in three ranges: infinity or NaN, normal halves,
// and values below 2^-14 that become subnormal halves or 0.
uint16_t FloatToHalf(double value)
{
    const float f = static_cast<float>(value);
    const uint32_t bits = std::bit_cast<uint32_t>(f);
    const uint16_t sign = static_cast<uint16_t>((bits >> 16) & 0x8000u);
    const uint32_t exponent = (bits >> 23) & 0xFFu;
    const uint32_t mantissa = bits & 0x7FFFFFu;
    if (exponent == 0xFF)
    {
        // Infinity keeps an empty mantissa (0x7C00), while a NaN gets a fixed mantissa bit, so its
        // payload is dropped but it stays a NaN.
        return sign | (mantissa != 0 ? 0x7E00u : 0x7C00u);
    }
    const double magnitude = std::fabs(static_cast<double>(f));
    // Biased exponent 113 stands for 2^-14, the smallest normal half. The two formats differ in
    // bias by 112 (127 against 15).
    if (exponent >= 113)
    {
        // Normal halves: ties away from zero at the last kept bit; a carry runs into the
        // exponent and from 65520 on into infinity.
        if (exponent > 142)
        {
            return sign | 0x7C00u;
        }
        // The carry works because exponent and mantissa are added, not ORed. 65504 has mantissa
        // 0x7FE000 and gives 0x7800 + 0x3FF = 0x7BFF, the largest finite half; 65520 has 0x7FF000
        // and gives 0x7800 + 0x400 = 0x7C00, infinity.
        const uint32_t half = ((exponent - 112) << 10) + ((mantissa + 0x1000u) >> 13);
        return sign | static_cast<uint16_t>(std::min(half, 0x7C00u));
    }
    // Subnormal halves count units of 2^-24.
    const double units = magnitude * 16777216.0;
    // From 2^-15 (512 units) up the count is rounded to nearest. Just under 2^-14 it can round to
    // 1024, which is 0x400, the encoding of the smallest normal half, so no special case is
    // needed.
    if (magnitude >= 1.0 / 32768.0)
    {
        return sign | static_cast<uint16_t>(std::floor(units + 0.5));
    }
    return sign | static_cast<uint16_t>(std::floor(units));
}

// Rebuilds the float's fields directly: the exponent gains the bias difference of 112 and the 10
// mantissa bits move up by 13. No rounding occurs, since every half has an exact float.
uint32_t HalfToFloat(uint16_t half)
{
    const uint32_t sign = uint32_t(half & 0x8000u) << 16;
    const uint32_t exponent = (half >> 10) & 0x1Fu;
    uint32_t mantissa = half & 0x3FFu;
    if (exponent == 0x1F)
    {
        // The shifted mantissa stays nonzero for a NaN, so infinity and NaN remain distinct.
        return sign | 0x7F800000u | (mantissa << 13);
    }
    if (exponent != 0)
    {
        return sign | ((exponent + 112) << 23) | (mantissa << 13);
    }
    // Zero must leave here with its sign; the loop below would never find a leading 1 in it.
    if (mantissa == 0)
    {
        return sign;
    }
    // A subnormal half is a normal float: shift the leading 1 into the implicit place.
    uint32_t e = 113;
    // Each shift doubles the mantissa, so the exponent drops by one to keep the value. For 0x0001
    // ten shifts give 0x400 and e = 103, which is 2^-24.
    while ((mantissa & 0x400u) == 0)
    {
        mantissa <<= 1;
        --e;
    }
    return sign | (e << 23) | ((mantissa & 0x3FFu) << 13);
}

// ---- Life ----------------------------------------------------------------------------------

IBuffer::IBuffer(int32_t size, int32_t kind, int32_t alignment)
    : m_Alignment(RoundAlignment(alignment)), m_Kind(kind)
{
    m_Size = std::max(size, 0);
    // One alignment of extra room lets the data start be moved up to the next multiple while
    // m_Size bytes still fit behind it.
    m_BlockSize = m_Size + m_Alignment;
    m_pRaw = MemoryManager::Allocate(uint64_t(m_BlockSize), __FILE__, __LINE__, true);
    const uintptr_t raw = reinterpret_cast<uintptr_t>(m_pRaw);
    // Rounds the address up with the power-of-two mask: 0x1008 with alignment 16 gives 0x1010.
    // m_pRaw keeps the address that Free needs, and m_pData may lie above it.
    const uintptr_t aligned = (raw + uintptr_t(m_Alignment) - 1) & ~(uintptr_t(m_Alignment) - 1);
    m_pData = static_cast<uint8_t*>(m_pRaw) + (aligned - raw);
    m_Scratch.kind = kKindReal;
}

// Here the raw and data pointers are the same address. The alignment still governs the positions
// of typed values inside the block, only not the address of the block itself.
IBuffer::IBuffer(void* memory, int32_t size, int32_t kind, int32_t alignment, bool owns)
    : m_pRaw(memory),
      m_BlockSize(size),
      m_pData(static_cast<uint8_t*>(memory)),
      m_Size(size),
      m_Alignment(RoundAlignment(alignment)),
      m_Kind(kind),
      m_OwnsMemory(owns)
{
    m_Scratch.kind = kKindReal;
}

IBuffer::IBuffer()
{
    m_Scratch.kind = kKindReal;
}

// Releases the block through m_pRaw, not m_pData, and only when it is owned. The reference count
// is not consulted, so whoever deletes the buffer must have checked it.
IBuffer::~IBuffer()
{
    if (m_OwnsMemory && m_pRaw != nullptr)
    {
        MemoryManager::Free(m_pRaw);
    }
    FreeValue(&m_Scratch);
    m_pRaw = nullptr;
    m_pData = nullptr;
    m_Size = 0;
    m_UsedSize = 0;
}

// Only counts and logs; reaching 0 deletes nothing, and the count stays negative after an
// unmatched call.
void IBuffer::DecRef()
{
    if (--m_refCount < 0)
    {
        DebugPrintf("Decrementing buffer ref count to less than zero\n");
    }
}

// Takes a 64-bit end so that callers can pass offset plus length without overflow. With size 8 and
// used size 6, an end of 4 leaves 6 and an end of 12 gives 8.
void IBuffer::UpdateUsed(int64_t end)
{
    m_UsedSize =
        static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(m_UsedSize, end), m_Size));
}

// ---- Positions -----------------------------------------------------------------------------

int32_t IBuffer::AlignPosition()
{
    // Rounds the logical position, not the one in the block. In a wrap buffer of size 10 with
    // alignment 4 the wrap offset is 2 after one round, so position 0 is logical 2, rounds to 4
    // and becomes position 2. The result may lie at or past the size; callers must check it.
    const int64_t logical = int64_t(m_Position) + m_WrapOffset;
    const int64_t rounded = (logical + m_Alignment - 1) & ~int64_t(m_Alignment - 1);
    m_Position = static_cast<int32_t>(rounded - m_WrapOffset);
    return m_Position;
}

void IBuffer::WrapPosition()
{
    // Without this return the loops below would never end for a size of 0.
    if (m_Size <= 0)
    {
        return;
    }
    while (m_Position >= m_Size)
    {
        m_Position -= m_Size;
        // Position and wrap offset change together, so their sum modulo the alignment stays the
        // same and an aligned position remains aligned. With size 10 and alignment 4, position 12
        // becomes 2 with offset 2, still logical 4.
        m_WrapOffset = (m_WrapOffset + m_Size) % m_Alignment;
    }
    while (m_Position < 0)
    {
        m_Position += m_Size;
        // The inverse step for moving backwards. Adding the alignment before subtracting keeps the
        // left operand of % from being negative.
        m_WrapOffset = (m_WrapOffset + m_Alignment - m_Size % m_Alignment) % m_Alignment;
    }
}

void IBuffer::StepWrapOffset()
{
    m_Position = 0;
    m_WrapOffset = (m_WrapOffset + m_Size) % m_Alignment;
}

// Moves the position by the origin's rule. An unknown origin changes nothing and returns the
// current position.
int32_t IBuffer::Seek(int32_t origin, int32_t offset)
{
    switch (origin)
    {
        case 0:
            // A position beyond the end is accepted here and is dealt with by the next access. An
            // absolute seek also starts the alignment count afresh.
            m_Position = std::max(offset, 0);
            m_WrapOffset = 0;
            break;
        case 1:
            // The sum is formed in 64 bits and clamped, so a large offset cannot overflow the
            // position before it is wrapped or raised to 0.
            m_Position = static_cast<int32_t>(
                std::clamp<int64_t>(int64_t(m_Position) + offset, INT32_MIN, INT32_MAX));
            if (m_Kind == kBufferWrap)
            {
                WrapPosition();
            }
            else if (m_Position < 0)
            {
                m_Position = 0;
            }
            break;
        case 2:
            // The offset counts backwards from the end: 3 in a buffer of size 10 gives position 7.
            // Values outside 0 to the size are clamped, so the result stays inside 0 to the size.
            m_Position = m_Size - std::min(std::max(offset, 0), m_Size);
            m_WrapOffset = 0;
            break;
        default:
            break;
    }
    return m_Position;
}

// ---- Typed values --------------------------------------------------------------------------

int32_t IBuffer::Write(int32_t type, const RValue* value)
{
    int32_t p = AlignPosition();
    if (p >= m_Size)
    {
        if (m_Kind == kBufferWrap && m_Size > 0)
        {
            WrapPosition();
            p = m_Position;
        }
        else if (m_Kind != kBufferGrow)
        {
            return kBufferNoRoom;
        }
    }
    if (!ValidType(type))
    {
        return kBufferBadType;
    }
    const Encoded e = Encode(type, value);
    if (int64_t(p) + e.length > m_Size)
    {
        if (m_Kind == kBufferGrow)
        {
            // Doubles in 64 bits until the value fits, so that the comparison with INT32_MAX sees
            // the true figure. Size 10 with an 8-byte value at 16 needs 24 and goes 20, 40; an
            // empty buffer starts at 4.
            int64_t grown = m_Size > 0 ? int64_t(m_Size) * 2 : 4;
            while (grown < int64_t(p) + e.length)
            {
                grown *= 2;
            }
            if (grown > INT32_MAX)
            {
                return kBufferNoRoom;
            }
            Resize(static_cast<int32_t>(grown));
        }
        else if (m_Kind != kBufferWrap)
        {
            return kBufferNoRoom;
        }
    }
    if (m_Kind == kBufferWrap)
    {
        // Byte by byte, continuing at byte 0; a value that reached the end wrote the last byte.
        bool wentRound = false;
        // m_Position is advanced directly because StepWrapOffset resets it in the middle of a
        // value. In a buffer of size 8, a 4-byte value at 6 fills bytes 6, 7, 0 and 1 and leaves
        // the position at 2.
        for (int32_t i = 0; i < e.length; ++i)
        {
            m_pData[m_Position++] = e.data[i];
            if (m_Position >= m_Size)
            {
                StepWrapOffset();
                wentRound = true;
            }
        }
        UpdateUsed(wentRound ? m_Size : m_Position);
        return kBufferOk;
    }
    if (e.length > 0)
    {
        std::memcpy(m_pData + p, e.data, size_t(e.length));
    }
    // Set from the local p and not from m_Position, because Resize may have put the member back to
    // 0.
    m_Position = p + e.length;
    UpdateUsed(m_Position);
    return kBufferOk;
}

int32_t IBuffer::WriteArray(int32_t type, const uint8_t* bytes, int32_t count)
{
    if (type != eBuffer_U8)
    {
        return kBufferBytesOnly;
    }
    if (count <= 0)
    {
        return kBufferOk;
    }
    // SetPosition accepts negative numbers, so the position is raised to 0 before it is used as an
    // offset.
    const int32_t p = std::max(m_Position, 0);
    if (int64_t(p) + count > m_Size)
    {
        if (m_Kind != kBufferGrow || int64_t(p) + count > INT32_MAX)
        {
            return kBufferNoRoom;
        }
        Resize(static_cast<int32_t>(std::max<int64_t>(int64_t(m_Size) * 2, int64_t(p) + count)));
    }
    std::memcpy(m_pData + p, bytes, size_t(count));
    m_Position = p + count;
    UpdateUsed(m_Position);
    return kBufferOk;
}

int32_t IBuffer::Read(int32_t type, RValue* out)
{
    // Gives out a defined value before anything can fail; an unknown type leaves this 0 behind
    // along with kBufferBadType.
    SetReal(out, 0.0);
    int32_t p = AlignPosition();
    if (p >= m_Size)
    {
        if (m_Kind != kBufferWrap || m_Size <= 0)
        {
            SetReal(out, kBufferReadOutside);
            return kBufferBadType;
        }
        WrapPosition();
        p = m_Position;
    }
    if (StringType(type))
    {
        const int32_t length = DecodeText(m_pData, m_Size, p, out);
        // Steps over the terminator as well. When the text ran to the end of the data the position
        // becomes size + 1, which the next typed access wraps or refuses.
        m_Position = p + length + 1;
        return kBufferOk;
    }
    const int32_t n = Buffer_SizeOfType(type);
    if (int64_t(p) + n > m_Size && m_Kind != kBufferWrap)
    {
        SetReal(out, kBufferReadOutside);
        return kBufferBadType;
    }
    // Collecting the value in a local array lets a value split across the end of a wrap buffer be
    // decoded as one piece.
    uint8_t bytes[8] = {};
    if (m_Kind == kBufferWrap)
    {
        for (int32_t i = 0; i < n; ++i)
        {
            bytes[i] = m_pData[m_Position++];
            if (m_Position >= m_Size)
            {
                StepWrapOffset();
            }
        }
    }
    else
    {
        std::memcpy(bytes, m_pData + p, size_t(n));
        m_Position = p + n;
    }
    return Decode(type, bytes, out) ? kBufferOk : kBufferBadType;
}

// Leaves out alone for a negative offset, an empty buffer or an offset too near the end. An
// unknown type inside the range still sets out to 0.
void IBuffer::Peek(int32_t offset, int32_t type, RValue* out)
{
    if (offset < 0 || m_Size <= 0)
    {
        return;
    }
    const int32_t n = Buffer_SizeOfType(type);
    if (m_Kind == kBufferWrap)
    {
        // Only a wrap buffer reduces the offset. In the other kinds n is 0 for strings, so an
        // offset equal to the size passes and gives an empty string.
        offset %= m_Size;
    }
    else if (offset > m_Size - n)
    {
        return;
    }
    if (StringType(type))
    {
        DecodeText(m_pData, m_Size, offset, out);
        return;
    }
    SetReal(out, 0.0);
    uint8_t bytes[8] = {};
    for (int32_t i = 0; i < n; ++i)
    {
        bytes[i] = m_pData[(offset + i) % m_Size];
    }
    Decode(type, bytes, out);
}

void IBuffer::Poke(int32_t offset, int32_t type, const RValue* value)
{
    if (offset < 0 || !ValidType(type) || m_Size <= 0)
    {
        return;
    }
    const Encoded e = Encode(type, value);
    // The encoded length decides whether the value fits, so the value must be converted before the
    // offset is checked. A string that is one byte too long is dropped whole, not shortened.
    if (m_Kind == kBufferWrap)
    {
        offset %= m_Size;
    }
    else if (offset > m_Size - e.length)
    {
        return;
    }
    // A value that goes round the end gives an end above the size, which UpdateUsed limits to the
    // size.
    UpdateUsed(int64_t(offset) + e.length);
    for (int32_t i = 0; i < e.length; ++i)
    {
        // The modulo matters only for a wrap buffer: at offset 7 of size 8 a 4-byte value goes to
        // bytes 7, 0, 1 and 2. For the other kinds the check above keeps every index below the
        // size.
        m_pData[(int64_t(offset) + i) % m_Size] = e.data[i];
    }
}

// The kind is tested because a failed Read leaves a real in the scratch value. The copy has to be
// made before the scratch value is freed, since the text belongs to it.
char* IBuffer::ReadString()
{
    FreeValue(&m_Scratch);
    SetUndefined(&m_Scratch);
    Read(eBuffer_String, &m_Scratch);
    char* copy =
        GetValueKind(&m_Scratch) == kKindString ? DupString(GetValueString(&m_Scratch)) : nullptr;
    FreeValue(&m_Scratch);
    SetUndefined(&m_Scratch);
    return copy;
}

// A null text is written like an empty one, as a single 0 byte. The scratch value must live until
// Write returns, because the encoded text is used by pointer.
int32_t IBuffer::WriteString(const char* text)
{
    FreeValue(&m_Scratch);
    SetUndefined(&m_Scratch);
    MakeStringValue(&m_Scratch, text != nullptr ? text : "");
    const int32_t status = Write(eBuffer_String, &m_Scratch);
    FreeValue(&m_Scratch);
    SetUndefined(&m_Scratch);
    return status;
}

// ---- Raw bytes -----------------------------------------------------------------------------

int32_t IBuffer::MoveBytes(uint8_t* readInto, const uint8_t* writeFrom, int64_t wanted)
{
    const bool write = writeFrom != nullptr;
    // Advances the caller's memory pointer after each piece, so successive pieces of a wrapped
    // transfer follow one another there.
    const auto move = [&](int32_t at, int32_t n) {
        if (write)
        {
            std::memcpy(m_pData + at, writeFrom, size_t(n));
            writeFrom += n;
        }
        else
        {
            std::memcpy(readInto, m_pData + at, size_t(n));
            readInto += n;
        }
    };
    if (m_Kind == kBufferWrap)
    {
        // The position may lie outside the block after a seek or a string read, so it is reduced
        // first; the piece length below would otherwise be wrong.
        m_Position = Modulo(m_Position, m_Size);
        int64_t left = wanted;
        while (left > 0)
        {
            // Each piece ends at the request or at the block's end. With size 8, position 6 and 5
            // bytes wanted, the pieces are 2 and 3 and the position ends at 3. A request longer
            // than the buffer goes round again.
            const int32_t piece =
                static_cast<int32_t>(std::min<int64_t>(left, m_Size - m_Position));
            move(m_Position, piece);
            left -= piece;
            m_Position += piece;
            if (write)
            {
                // Called before the position returns to 0, so reaching the end raises the used
                // size to the full size.
                UpdateUsed(m_Position);
            }
            if (m_Position >= m_Size)
            {
                m_Position = 0;
            }
        }
        return static_cast<int32_t>(wanted);
    }
    const int32_t p = std::max(m_Position, 0);
    if (p >= m_Size)
    {
        return 0;
    }
    // A short transfer is not an error: callers learn from the returned count how many bytes were
    // moved.
    const int32_t n = static_cast<int32_t>(std::min<int64_t>(wanted, m_Size - p));
    move(p, n);
    m_Position = p + n;
    if (write)
    {
        UpdateUsed(m_Position);
    }
    return n;
}

int32_t IBuffer::ReadBytes(void* destination, int32_t elementSize, int32_t count)
{
    // The product is formed in 64 bits, as two int32 factors can exceed the int32 range.
    const int64_t wanted = int64_t(elementSize) * count;
    if (wanted <= 0 || m_Size <= 0)
    {
        return 0;
    }
    return MoveBytes(static_cast<uint8_t*>(destination), nullptr, wanted);
}

int32_t IBuffer::WriteBytes(const void* source, int32_t elementSize, int32_t count)
{
    const int64_t wanted = int64_t(elementSize) * count;
    if (wanted <= 0)
    {
        // Even a write of nothing raises the used size to the current position, for example after
        // a seek forward.
        UpdateUsed(m_Position);
        return 0;
    }
    const auto* in = static_cast<const uint8_t*>(source);
    if (m_Kind == kBufferGrow)
    {
        // A grow buffer grows to exactly what the bytes need.
        const int32_t p = std::max(m_Position, 0);
        if (int64_t(p) + wanted > INT32_MAX)
        {
            return 0;
        }
        if (p + wanted > m_Size)
        {
            Resize(static_cast<int32_t>(p + wanted));
        }
        std::memcpy(m_pData + p, in, size_t(wanted));
        m_Position = p + static_cast<int32_t>(wanted);
        UpdateUsed(m_Position);
        return static_cast<int32_t>(wanted);
    }
    if (m_Size < 1)
    {
        return 0;
    }
    return MoveBytes(nullptr, in, wanted);
}

// ---- Size and copies -----------------------------------------------------------------------

int32_t IBuffer::Resize(int32_t newSize)
{
    if (newSize < 0)
    {
        return m_UsedSize;
    }
    const int32_t blockSize = newSize + m_Alignment;
    void* raw = MemoryManager::Allocate(uint64_t(blockSize), __FILE__, __LINE__, false);
    const uintptr_t base = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (base + uintptr_t(m_Alignment) - 1) & ~(uintptr_t(m_Alignment) - 1);
    uint8_t* data = static_cast<uint8_t*>(raw) + (aligned - base);
    const int32_t kept = std::min(m_Size, newSize);
    if (kept > 0)
    {
        std::memcpy(data, m_pData, size_t(kept));
    }
    if (newSize > kept)
    {
        std::memset(data + kept, 0, size_t(newSize - kept));
    }
    if (m_OwnsMemory && m_pRaw != nullptr)
    {
        MemoryManager::Free(m_pRaw);
    }
    m_pRaw = raw;
    m_BlockSize = blockSize;
    m_pData = data;
    m_Size = newSize;
    m_OwnsMemory = true;
    // A position outside the new size starts over at 0. Callers that go on writing must therefore
    // keep their offset in a local variable.
    if (m_Position >= newSize)
    {
        m_Position = 0;
        m_WrapOffset = 0;
    }
    // The used size also covers the position and is limited by the new size: used 10 and position
    // 12 with a new size of 16 gives 12.
    m_UsedSize = std::min(std::max(m_UsedSize, m_Position), newSize);
    return m_UsedSize;
}

// Chooses the copy rules from the kinds of the two buffers. The offset returned by
// Buffer_CopyMemory is dropped, so a refused copy shows no sign to the caller.
void IBuffer::Copy(int32_t sourceOffset, int32_t count, IBuffer* destination,
                   int32_t destinationOffset)
{
    if (destination == nullptr)
    {
        return;
    }
    Buffer_CopyMemory(destination, m_pData, m_Size, sourceOffset, count, destinationOffset,
                      destination->Kind() == kBufferGrow || destination->Size() == 0,
                      destination->Kind() == kBufferWrap, m_Kind == kBufferWrap);
}

namespace
{

// The source side of the two copies: the offset reduced (wrap) or clamped with the count cut.
// Whether the reads wrap.
bool ClampSource(int32_t sourceLength, bool sourceWrap, int32_t* offset, int32_t* count)
{
    // Requires sourceLength of at least 1, which both callers check; Modulo would otherwise divide
    // by zero. A negative count means the full length, which the clamping branch then cuts to what
    // follows the offset.
    if (*count < 0)
    {
        *count = sourceLength;
    }
    if (sourceWrap)
    {
        *offset = Modulo(*offset, sourceLength);
        // Offset -2 in a source of 8 becomes 6, and a count of 5 then runs to 11, so the read goes
        // round.
        return int64_t(*offset) + *count > sourceLength;
    }
    *offset = std::clamp(*offset, 0, sourceLength - 1);
    *count = std::min(*count, sourceLength - *offset);
    return false;
}

// Copies count bytes in pieces that wrap on either side; the final destination offset.
template <typename Written>
int32_t CopyPieces(uint8_t* destination, int32_t destinationLength, int32_t d, bool destinationWrap,
                   const uint8_t* source, int32_t sourceLength, int32_t s, int32_t count,
                   Written&& written)
{
    // Each piece stops at whichever comes first: the count, the destination's end or the source's
    // end. With destination length 8 at 6, source length 5 at 3 and count 6, the pieces are 2 and
    // 4 and the result is 4.
    int64_t left = count;
    while (left > 0)
    {
        const int32_t piece = static_cast<int32_t>(
            std::min<int64_t>({left, destinationLength - d, sourceLength - s}));
        std::memmove(destination + d, source + s, size_t(piece));
        left -= piece;
        d += piece;
        // Reports the end before it is reduced, so a piece that reaches the last byte is seen as
        // the full length and not as 0.
        written(d);
        if (destinationWrap)
        {
            d %= destinationLength;
        }
        s = (s + piece) % sourceLength;
    }
    return d;
}

}  // namespace

int32_t Buffer_CopyMemory(IBuffer* destination, const uint8_t* source, int32_t sourceLength,
                          int32_t sourceOffset, int32_t count, int32_t destinationOffset, bool grow,
                          bool destinationWrap, bool sourceWrap)
{
    if (destination == nullptr || source == nullptr || sourceLength < 1)
    {
        return -1;
    }
    // The count may still be cut below, so this flag can be true for a read that no longer goes
    // round. CopyPieces handles that case too, as it then finds no end to cross.
    const bool readsWrap = ClampSource(sourceLength, sourceWrap, &sourceOffset, &count);
    int32_t d = std::max(destinationOffset, 0);
    bool writesWrap = false;
    if (grow && destination->Kind() == kBufferGrow && int64_t(d) + count > destination->Size())
    {
        if (int64_t(d) + count > INT32_MAX)
        {
            return -1;
        }
        // The source may live in the destination's own block (a copy within one buffer).
        const uint8_t* oldData = destination->Data();
        const bool inside = source >= oldData && source < oldData + destination->Size();
        const ptrdiff_t at = source - oldData;
        destination->Resize(d + count);
        // Resize frees an owned block, so a source inside it must be moved to the same distance in
        // the new one. The old bytes were carried over, and sourceLength still limits the read to
        // them.
        if (inside)
        {
            source = destination->Data() + at;
        }
    }
    else
    {
        const int32_t size = destination->Size();
        if (size < 1)
        {
            return -1;
        }
        if (destinationWrap)
        {
            // Starts from the original offset, not from the one raised to 0, so that a negative
            // offset counts back from the end.
            d = Modulo(destinationOffset, size);
            writesWrap = int64_t(d) + count > size;
        }
        else
        {
            if (d >= size)
            {
                return -1;
            }
            count = std::min(count, size - d);
        }
    }
    if (count <= 0)
    {
        return d;
    }
    if (!readsWrap && !writesWrap)
    {
        std::memmove(destination->Data() + d, source + sourceOffset, size_t(count));
        destination->UpdateUsed(int64_t(d) + count);
        // When the bytes stop exactly at the end this returns the size itself, even for a wrap
        // destination; only a copy that crosses the end returns a reduced offset.
        return d + count;
    }
    return CopyPieces(destination->Data(), destination->Size(), d, writesWrap, source, sourceLength,
                      sourceOffset, count, [&](int32_t end) { destination->UpdateUsed(end); });
}

// Follows the same steps as Buffer_CopyMemory but has no growth and no used size to maintain,
// hence the empty callback at the end.
int32_t Buffer_CopyToMemory(uint8_t* destination, int32_t destinationLength, const uint8_t* source,
                            int32_t sourceLength, int32_t sourceOffset, int32_t count,
                            int32_t destinationOffset, bool destinationWrap, bool sourceWrap)
{
    if (destination == nullptr || destinationLength <= 0 || source == nullptr || sourceLength <= 0)
    {
        return -1;
    }
    const bool readsWrap = ClampSource(sourceLength, sourceWrap, &sourceOffset, &count);
    int32_t d = 0;
    bool writesWrap = false;
    if (destinationWrap)
    {
        d = Modulo(destinationOffset, destinationLength);
        writesWrap = int64_t(d) + count > destinationLength;
    }
    else
    {
        d = std::max(destinationOffset, 0);
        if (d >= destinationLength)
        {
            return -1;
        }
        count = std::min(count, destinationLength - d);
    }
    if (count <= 0)
    {
        return d;
    }
    if (!readsWrap && !writesWrap)
    {
        std::memmove(destination + d, source + sourceOffset, size_t(count));
        return d + count;
    }
    return CopyPieces(destination, destinationLength, d, writesWrap, source, sourceLength,
                      sourceOffset, count, [](int32_t) {});
}

// ---- Fill ----------------------------------------------------------------------------------

void IBuffer::Fill(int32_t offset, int32_t count, int32_t type, const RValue* value,
                   int32_t slotLength, bool pad)
{
    if (m_Size <= 0 || !ValidType(type))
    {
        return;
    }
    // Encoded once and then repeated, so all copies are identical.
    const Encoded e = Encode(type, value, true);
    if (count < 0)
    {
        count = m_Size;
    }
    if (m_Kind == kBufferWrap)
    {
        // For a wrap buffer the count is not cut, so a long fill can go round and overwrite its
        // own beginning.
        offset = Modulo(offset, m_Size);
    }
    else
    {
        if (offset < 0 || offset >= m_Size)
        {
            return;
        }
        count = std::min(count, m_Size - offset);
    }
    const bool wrap = m_Kind == kBufferWrap;
    // Writes n bytes (the value, or zeros when bytes is null, or nothing when not padding) at
    // logical position at; a wrap buffer continues at byte 0. The used size follows.
    const auto put = [&](int64_t at, const uint8_t* bytes, int64_t n) {
        if (n <= 0)
        {
            return;
        }
        if (!wrap)
        {
            if (bytes != nullptr)
            {
                std::memcpy(m_pData + at, bytes, size_t(n));
            }
            else if (pad)
            {
                std::memset(m_pData + at, 0, size_t(n));
            }
            // The used size rises over skipped padding too, although those bytes keep their old
            // contents when pad is false.
            UpdateUsed(at + n);
            return;
        }
        for (int64_t i = 0; i < n; ++i)
        {
            const int64_t physical = (at + i) % m_Size;
            if (bytes != nullptr)
            {
                m_pData[physical] = bytes[i];
            }
            else if (pad)
            {
                m_pData[physical] = 0;
            }
        }
        const int64_t end = at % m_Size + n;
        UpdateUsed(end > m_Size ? m_Size : end);
    };

    const int64_t end = int64_t(offset) + count;
    int64_t at = offset;
    if (slotLength > 0)
    {
        // A value longer than its slot is cut to the slot's length, so it cannot run into the next
        // one.
        const int32_t length = std::min(e.length, slotLength);
        for (; at < end; at += slotLength)
        {
            const int64_t slotEnd = std::min<int64_t>(at + slotLength, end);
            // The last slot may be cut short by the end. With 4-byte slots, a 4-byte value and a
            // count of 10 from offset 0, values go to 0 and 4, and bytes 8 and 9 count as padding.
            if (slotEnd - at >= length)
            {
                put(at, e.data, length);
                put(at + length, nullptr, slotEnd - at - length);
            }
            else
            {
                put(at, nullptr, slotEnd - at);
            }
        }
        return;
    }
    const int64_t alignment = m_Alignment;
    while (at < end)
    {
        // Rounds up to the next multiple of the alignment, capped at the end. A one-byte value
        // with alignment 4 over offsets 1 to 9 lands at 4 and 8. The multiples count from the
        // block's start; the wrap offset plays no part.
        const int64_t slot = std::min((at + alignment - 1) / alignment * alignment, end);
        put(at, nullptr, slot - at);
        at = slot;
        if (at >= end)
        {
            break;
        }
        // An empty text would never advance at, so the loop has to stop here; a value that no
        // longer fits is not written in part. Either way the rest is treated as padding.
        if (end - at < e.length || e.length == 0)
        {
            put(at, nullptr, end - at);
            break;
        }
        put(at, e.data, e.length);
        at += e.length;
    }
}

// ---- Buffer_Fast ---------------------------------------------------------------------------

int32_t Buffer_Fast::Write(int32_t type, const RValue* value)
{
    if (type != eBuffer_U8)
    {
        return kBufferBytesOnly;
    }
    if (m_Position < 0 || m_Position >= m_Size)
    {
        return kBufferNoRoom;
    }
    m_pData[m_Position] = static_cast<uint8_t>(GetArgInt32(value, 0));
    if (m_Position >= m_UsedSize)
    {
        m_UsedSize = m_Position + 1;
    }
    ++m_Position;
    return kBufferOk;
}

// Unlike the general Read, a position outside the block gives kBufferNoRoom and leaves the real 0
// in out, not kBufferReadOutside.
int32_t Buffer_Fast::Read(int32_t type, RValue* out)
{
    SetReal(out, 0.0);
    if (type != eBuffer_U8)
    {
        return kBufferBytesOnly;
    }
    if (m_Position < 0 || m_Position >= m_Size)
    {
        return kBufferNoRoom;
    }
    SetReal(out, m_pData[m_Position++]);
    return kBufferOk;
}

// Sets out to 0 before checking, so here an offset outside the block gives 0, where IBuffer::Peek
// leaves out unchanged.
void Buffer_Fast::Peek(int32_t offset, int32_t type, RValue* out)
{
    SetReal(out, 0.0);
    if (type == eBuffer_U8 && offset >= 0 && offset < m_Size)
    {
        out->real = m_pData[offset];
    }
}

void Buffer_Fast::Poke(int32_t offset, int32_t type, const RValue* value)
{
    if (type != eBuffer_U8 || offset < 0 || offset >= m_Size)
    {
        return;
    }
    m_pData[offset] = static_cast<uint8_t>(GetArgInt32(value, 0));
    // Keeps the used size one past the highest byte written: a poke at offset 5 with a used size
    // of 3 raises it to 6.
    if (offset >= m_UsedSize)
    {
        m_UsedSize = offset + 1;
    }
}

}  // namespace runner
