// IBuffer: a block of raw bytes with a read/write position, filled and read with typed
// little-endian values, copied, hashed, encoded, compressed and saved. Game code reaches buffers
// through the buffer_* built-ins (Buffer_Manager.h); file streams, saved games, network packets
// and buffer sounds carry their bytes in the same class.
//
// Five kinds decide what happens at the end of the block: buffer_fixed and buffer_vbuffer refuse
// what does not fit, buffer_grow enlarges itself, buffer_wrap runs its positions modulo the size
// and buffer_fast (class Buffer_Fast) takes single bytes only, without alignment or growth.
//
// Typed reads and writes first move the position to the next multiple of the alignment, counted
// from the logical start of the stream: a wrap buffer that went round keeps the difference in its
// wrap offset, so values keep their alignment across the end.
//
// Operations never raise script errors: they return status numbers (kBufferOk and the negative
// codes below), leave results untouched or at the real 0, or do nothing. A buffer has no lock of
// its own; it is used by one thread at a time.
#pragma once

#include "Files/Code/RValue.h"

#include <cstddef>
#include <cstdint>

namespace runner
{

// Kinds.
constexpr int32_t kBufferFixed = 0;
constexpr int32_t kBufferGrow = 1;
constexpr int32_t kBufferWrap = 2;
constexpr int32_t kBufferFast = 3;
constexpr int32_t kBufferVBuffer = 4;

// Data types.
constexpr int32_t eBuffer_U8 = 1;
constexpr int32_t eBuffer_S8 = 2;
constexpr int32_t eBuffer_U16 = 3;
constexpr int32_t eBuffer_S16 = 4;
constexpr int32_t eBuffer_U32 = 5;
constexpr int32_t eBuffer_S32 = 6;
constexpr int32_t eBuffer_F16 = 7;
constexpr int32_t eBuffer_F32 = 8;
constexpr int32_t eBuffer_F64 = 9;
constexpr int32_t eBuffer_Bool = 10;
constexpr int32_t eBuffer_String = 11;
constexpr int32_t eBuffer_U64 = 12;
constexpr int32_t eBuffer_Text = 13;

// Status values of the typed operations.
constexpr int32_t kBufferOk = 0;
constexpr int32_t kBufferBadType = -1;    // a type outside the table, or a read that found no room
constexpr int32_t kBufferNoRoom = -2;     // the value does not fit a buffer that cannot grow
constexpr int32_t kBufferBytesOnly = -4;  // a type other than buffer_u8 where only bytes are taken
// The result a failed read outside the buffer leaves, which buffer_read recognises.
constexpr double kBufferReadOutside = -3.0;

// Bytes of a fixed-size type: 1 for u8, s8 and bool; 2 for u16, s16, f16; 4 for u32, s32, f32;
// 8 for f64 and u64; 0 for the string types and every code outside the table.
int32_t Buffer_SizeOfType(int32_t type);
// A real to IEEE 754 binary16: first to a 32-bit float (nearest), then ties away from zero at
// the half's last bit from 2^-15 up (65520 and above become infinity), truncated to the
// subnormal at or below it under 2^-15 (0 under 2^-24); NaN becomes 0x7E00 with its sign.
uint16_t FloatToHalf(double value);
// The 32-bit float bits of a binary16, exactly (subnormals, infinities and NaNs included).
uint32_t HalfToFloat(uint16_t half);

struct CTexture;

class IBuffer
{
public:
    // size bytes of a new zero-filled block, aligned as asked: the alignment is rounded up to a
    // power of two from 1 to 1024.
    IBuffer(int32_t size, int32_t kind, int32_t alignment);
    // Wraps memory as it is (no copy, no alignment); freed with the buffer when owns is set.
    IBuffer(void* memory, int32_t size, int32_t kind, int32_t alignment, bool owns);
    // An empty grow buffer with no memory, which the loaders grow by loading into it.
    IBuffer();
    virtual ~IBuffer();
    IBuffer(const IBuffer&) = delete;
    IBuffer& operator=(const IBuffer&) = delete;

    // A typed value at the aligned position; the position moves past it.
    virtual int32_t Write(int32_t type, const RValue* value);
    // count raw bytes (type buffer_u8 only) at the position, without alignment; a grow buffer
    // grows to max(2 x size, position + count), every other kind refuses what does not fit.
    virtual int32_t WriteArray(int32_t type, const uint8_t* bytes, int32_t count);
    // A typed value from the aligned position into out (released first). Outside the buffer out
    // becomes the real -3.0 and -1 is returned.
    virtual int32_t Read(int32_t type, RValue* out);
    // origin 0 from the start (no upper bound), 1 relative, 2 from the end; the new position.
    virtual int32_t Seek(int32_t origin, int32_t offset);
    // A typed read at offset that neither moves the position nor aligns; out untouched when the
    // offset lies outside.
    virtual void Peek(int32_t offset, int32_t type, RValue* out);
    // A typed write at offset that neither moves the position, aligns nor grows.
    virtual void Poke(int32_t offset, int32_t type, const RValue* value);
    // The used range (offset, count) into the named save-area file; whether it was written.
    virtual bool Save(const char* fileName, int32_t offset, int32_t count);
    // count bytes of the named file from sourceOffset (count < 0: all) at destinationOffset,
    // from the save area when the file is there, else from the program folder.
    virtual bool Load(const char* fileName, int32_t sourceOffset, int32_t count,
                      int32_t destinationOffset);
    // out := the base64 text of the used range.
    virtual void Base64Encode(RValue* out, int32_t offset, int32_t count);
    // Decodes text and copies count bytes of it (count < 0: all) to offset; false for a text that
    // decodes to nothing.
    virtual bool Base64Decode(const char* text, int32_t offset, int32_t count);
    // out := the lowercase hexadecimal digest of the size range; untouched for a buffer of size 0.
    virtual void MD5(RValue* out, int32_t offset, int32_t count);
    virtual void SHA1(RValue* out, int32_t offset, int32_t count);
    // out := the runner's CRC-32 register (Platform/Crc32.h) after the size range, as a real.
    virtual void CRC32(RValue* out, int32_t offset, int32_t count);
    // A new block of newSize bytes keeping the first bytes, zero-filling the rest; returns the
    // used size. A negative size changes nothing.
    virtual int32_t Resize(int32_t newSize);
    // count bytes (count < 0: the size) from sourceOffset of this buffer into destination.
    virtual void Copy(int32_t sourceOffset, int32_t count, IBuffer* destination,
                      int32_t destinationOffset);
    // Repeats one typed value over [offset, offset + count): every slotLength bytes when above 0,
    // else at each multiple of the alignment; padding is zeroed when pad is set.
    virtual void Fill(int32_t offset, int32_t count, int32_t type, const RValue* value,
                      int32_t slotLength, bool pad);
    // The pixels of a surface texture (width x height RGBA, rows from the top), written at the
    // position row by row; the position moves past them.
    virtual void GetSurface(CTexture* texture, int32_t width, int32_t height);
    // The bytes from offset over the whole surface texture, when they lie inside the size.
    virtual void SetSurface(CTexture* texture, int32_t width, int32_t height, int32_t offset);
    // The used range as one zlib stream in a new memory-manager block (the caller's), its length
    // in *length; null for an empty range or a zlib failure.
    virtual uint8_t* Compress(int32_t offset, int32_t count, int32_t* length);
    // The used bytes inflated as one zlib stream into a new block (the caller's); null, and a log
    // line, for anything that is not a whole stream.
    virtual uint8_t* Decompress(int32_t* length);

    // Raw bytes at the position, without alignment; the number of bytes moved.
    int32_t ReadBytes(void* destination, int32_t elementSize, int32_t count);
    int32_t WriteBytes(const void* source, int32_t elementSize, int32_t count);
    // A buffer_string read through the scratch value: a new memory-manager copy of the text (the
    // caller frees it), or null when none came back.
    char* ReadString();
    // A buffer_string write of text through the scratch value; the status of Write.
    int32_t WriteString(const char* text);

    // Holders that forbid deleting the buffer (pending loads, buffer sounds, queued game loads).
    void AddRef() { ++m_refCount; }
    // Logs "Decrementing buffer ref count to less than zero\n" when the count drops below 0.
    void DecRef();

    uint8_t* Data() const { return m_pData; }
    int32_t Size() const { return m_Size; }
    int32_t Kind() const { return m_Kind; }
    int32_t Alignment() const { return m_Alignment; }
    int32_t Position() const { return m_Position; }
    int32_t UsedSize() const { return m_UsedSize; }
    int32_t WrapOffset() const { return m_WrapOffset; }
    int32_t RefCount() const { return m_refCount; }
    // The used size may be raised to the size by buffer_set_used_size and the loaders.
    void SetUsedSize(int32_t used) { m_UsedSize = used; }
    void SetPosition(int32_t position) { m_Position = position; }

    // used := min(max(used, end), size).
    void UpdateUsed(int64_t end);

protected:
    // Moves wanted raw bytes (above 0, on a buffer of a size above 0) at the position into
    // readInto, or from writeFrom (the other null): a wrap buffer goes round its end, without
    // touching the wrap offset; any other stops at its end. Writes raise the used size. The number
    // of bytes moved.
    int32_t MoveBytes(uint8_t* readInto, const uint8_t* writeFrom, int64_t wanted);
    // The aligned position of the next typed value (stored as the position).
    int32_t AlignPosition();
    // Wraps m_Position into 0 .. size - 1, stepping the wrap offset.
    void WrapPosition();
    // After a byte that reached the end of a wrap buffer: position 0, wrap offset stepped.
    void StepWrapOffset();
    // The byte range of Save, Base64Encode and Compress: the used range.
    bool UsedRange(int32_t offset, int32_t count, int32_t* start, int32_t* length) const;
    // The byte range of the hashes: the size range; a wrap range may run round several times.
    bool SizeRange(int32_t offset, int32_t count, int32_t* start, int64_t* length) const;
    // Calls feed for each contiguous piece of a size range.
    template <typename Feed>
    void ForEachPiece(int32_t start, int64_t length, Feed&& feed) const;

    void* m_pRaw = nullptr;
    int32_t m_BlockSize = 0;
    uint8_t* m_pData = nullptr;
    int32_t m_Size = 0;
    int32_t m_Alignment = 1;
    int32_t m_Kind = kBufferGrow;
    int32_t m_Position = 0;
    int32_t m_UsedSize = 0;
    int32_t m_WrapOffset = 0;
    RValue m_Scratch{};
    bool m_OwnsMemory = true;
    int32_t m_refCount = 0;
};

// Kinds 0, 1, 2 and 4.
class Buffer_Standard : public IBuffer
{
public:
    using IBuffer::IBuffer;
    ~Buffer_Standard() override = default;
};

// Kind 3: single bytes (buffer_u8) only, with no alignment, growth or wrapping; byte reads give
// reals.
class Buffer_Fast : public IBuffer
{
public:
    using IBuffer::IBuffer;
    ~Buffer_Fast() override = default;
    int32_t Write(int32_t type, const RValue* value) override;
    int32_t Read(int32_t type, RValue* out) override;
    void Peek(int32_t offset, int32_t type, RValue* out) override;
    void Poke(int32_t offset, int32_t type, const RValue* value) override;
};

// Copies count bytes (count < 0: the source length) of source from sourceOffset into destination
// at destinationOffset. With grow set a grow destination is resized to exactly fit; a wrapping
// side continues at its byte 0. The destination offset after the bytes, or -1.
int32_t Buffer_CopyMemory(IBuffer* destination, const uint8_t* source, int32_t sourceLength,
                          int32_t sourceOffset, int32_t count, int32_t destinationOffset, bool grow,
                          bool destinationWrap, bool sourceWrap);
// The same onto plain memory of destinationLength bytes.
int32_t Buffer_CopyToMemory(uint8_t* destination, int32_t destinationLength, const uint8_t* source,
                            int32_t sourceLength, int32_t sourceOffset, int32_t count,
                            int32_t destinationOffset, bool destinationWrap, bool sourceWrap);

}  // namespace runner
