// The typed items of a save buffer that an instance record is written as, and the stored form
// of a script value inside it.
//
// InstanceSaveBuffer is the interface the save-file module's buffer offers the instance record:
// typed writes and reads of the item kinds the record uses (unsigned 32-bit type 5, signed
// 32-bit type 6, 32-bit float type 8, 64-bit float type 9, zero-terminated text type 11,
// unsigned 64-bit type 12), little-endian. A read fails, leaving its output alone, when fewer
// bytes remain than the item needs. ByteSaveBuffer is the plain in-memory form.
//
// WriteStoredValue and ReadStoredValue are the stored value: the kind word, then the payload of
// numbers, bools, strings, int32 and int64. Until the value-text module provides the full
// encoding, other kinds are stored as undefined, and no pointer is ever restored from a file.
//
// Thread: main thread.
#pragma once

#include "Files/Code/RValue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace runner
{

class InstanceSaveBuffer
{
public:
    virtual ~InstanceSaveBuffer() = default;

    virtual void WriteU32(uint32_t value) = 0;
    virtual void WriteS32(int32_t value) = 0;
    virtual void WriteF32(float value) = 0;
    virtual void WriteF64(double value) = 0;
    virtual void WriteU64(uint64_t value) = 0;
    // A null text writes as the empty text.
    virtual void WriteString(const char* text) = 0;

    virtual bool ReadU32(uint32_t* value) = 0;
    virtual bool ReadS32(int32_t* value) = 0;
    virtual bool ReadF32(float* value) = 0;
    virtual bool ReadF64(double* value) = 0;
    virtual bool ReadU64(uint64_t* value) = 0;
    virtual bool ReadString(std::string* text) = 0;

    // Bytes left to read.
    virtual size_t Remaining() const = 0;
};

class ByteSaveBuffer final : public InstanceSaveBuffer
{
public:
    ByteSaveBuffer() = default;
    explicit ByteSaveBuffer(std::vector<std::byte> bytes) : bytes_(std::move(bytes)) {}

    void WriteU32(uint32_t value) override { Put(&value, sizeof value); }
    void WriteS32(int32_t value) override { Put(&value, sizeof value); }
    void WriteF32(float value) override { Put(&value, sizeof value); }
    void WriteF64(double value) override { Put(&value, sizeof value); }
    void WriteU64(uint64_t value) override { Put(&value, sizeof value); }
    void WriteString(const char* text) override;

    bool ReadU32(uint32_t* value) override { return Get(value, sizeof *value); }
    bool ReadS32(int32_t* value) override { return Get(value, sizeof *value); }
    bool ReadF32(float* value) override { return Get(value, sizeof *value); }
    bool ReadF64(double* value) override { return Get(value, sizeof *value); }
    bool ReadU64(uint64_t* value) override { return Get(value, sizeof *value); }
    bool ReadString(std::string* text) override;

    size_t Remaining() const override { return bytes_.size() - position_; }
    const std::vector<std::byte>& Bytes() const { return bytes_; }
    size_t Position() const { return position_; }
    void Seek(size_t position) { position_ = position < bytes_.size() ? position : bytes_.size(); }

private:
    // Little-endian on the hosts the runner supports: the bytes are copied as they lie.
    void Put(const void* data, size_t size);
    bool Get(void* data, size_t size);

    std::vector<std::byte> bytes_;
    size_t position_ = 0;
};

// The smallest number of bytes a stored value takes (its kind word).
constexpr size_t kStoredValueMinSize = 4;

void WriteStoredValue(const RValue* value, InstanceSaveBuffer& buffer);
// value must hold nothing; false (value undefined) when the buffer ends inside the value or the
// kind is one a file may not restore.
bool ReadStoredValue(RValue* value, InstanceSaveBuffer& buffer);

// Reads the fields of saved records from a buffer and remembers the first failure: after one,
// every read gives a zero value and ok() stays false, so a record is read field by field and
// checked once at its end.
class SavedRecordReader
{
public:
    explicit SavedRecordReader(InstanceSaveBuffer& buffer) : buffer_(buffer) {}

    bool ok() const { return ok_; }
    int32_t s32()
    {
        int32_t v = 0;
        ok_ = ok_ && buffer_.ReadS32(&v);
        return v;
    }
    uint32_t u32()
    {
        uint32_t v = 0;
        ok_ = ok_ && buffer_.ReadU32(&v);
        return v;
    }
    float f32()
    {
        float v = 0.0f;
        ok_ = ok_ && buffer_.ReadF32(&v);
        return v;
    }
    bool flag() { return s32() > 0; }
    std::string text()
    {
        std::string v;
        ok_ = ok_ && buffer_.ReadString(&v);
        return v;
    }
    // A count of records of at least size bytes each; false for one the bytes left cannot hold.
    bool count(size_t size, int32_t* out)
    {
        const int32_t n = s32();
        if (!ok_ || n < 0 || static_cast<uint64_t>(n) * size > buffer_.Remaining())
        {
            ok_ = false;
            return false;
        }
        *out = n;
        return true;
    }
    size_t remaining() const { return buffer_.Remaining(); }
    void fail() { ok_ = false; }

private:
    InstanceSaveBuffer& buffer_;
    bool ok_ = true;
};

}  // namespace runner
