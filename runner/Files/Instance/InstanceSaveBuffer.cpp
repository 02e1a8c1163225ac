/*
 * Turns plain items and script values into bytes and back for saved instance records. A stored
 * value is a kind word followed by the payload that kind calls for, so WriteStoredValue and
 * ReadStoredValue must agree, kind by kind, on order and width. ByteSaveBuffer reads and writes at
 * one shared position, so bytes just written need a Seek to 0 before they can be read.
 */
#include "Files/Instance/InstanceSaveBuffer.h"

#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"

#include <cstring>

namespace runner
{

// Inserts at the position instead of overwriting: at the end this appends, while after a Seek back
// the later bytes move up by size.
void ByteSaveBuffer::Put(const void* data, size_t size)
{
    const auto* from = static_cast<const std::byte*>(data);
    bytes_.insert(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), from, from + size);
    position_ += size;
}

bool ByteSaveBuffer::Get(void* data, size_t size)
{
    if (Remaining() < size)
    {
        return false;
    }
    std::memcpy(data, bytes_.data() + position_, size);
    position_ += size;
    return true;
}

void ByteSaveBuffer::WriteString(const char* text)
{
    const char* from = text != nullptr ? text : "";
    Put(from, std::strlen(from) + 1);
}

bool ByteSaveBuffer::ReadString(std::string* text)
{
    // The search covers only the bytes left, so text without a closing zero fails with position
    // and output unchanged. For "ab", stored as three bytes, length is 2 and the position moves on
    // by 3.
    const void* end = std::memchr(bytes_.data() + position_, 0, Remaining());
    if (end == nullptr)
    {
        return false;
    }
    const size_t length =
        static_cast<size_t>(static_cast<const std::byte*>(end) - (bytes_.data() + position_));
    text->assign(reinterpret_cast<const char*>(bytes_.data() + position_), length);
    position_ += length + 1;
    return true;
}

void WriteStoredValue(const RValue* value, InstanceSaveBuffer& buffer)
{
    const uint32_t kind = GetValueKind(value);
    switch (kind)
    {
        case kKindReal:
        case kKindBool:
            buffer.WriteU32(kind);
            buffer.WriteF64(value->real);
            return;
        case kKindString:
            buffer.WriteU32(kind);
            buffer.WriteString(GetValueString(value));
            return;
        case kKindInt32:
            buffer.WriteU32(kind);
            buffer.WriteS32(value->i32);
            return;
        case kKindInt64:
            buffer.WriteU32(kind);
            buffer.WriteU64(static_cast<uint64_t>(value->i64));
            return;
        case kKindUnset:
            buffer.WriteU32(kind);
            return;
        default:
            // The kind is lost here: an object, for one, reads back as undefined.
            buffer.WriteU32(kKindUndefined);
            return;
    }
}

bool ReadStoredValue(RValue* value, InstanceSaveBuffer& buffer)
{
    // The failures below leave the value undefined, because kind and payload are set only after
    // the payload has been read. The buffer is not wound back past the kind word.
    SetUndefined(value);
    int32_t kindWord = 0;
    if (!buffer.ReadS32(&kindWord))
    {
        return false;
    }
    const auto kind = static_cast<uint32_t>(kindWord);
    switch (kind)
    {
        case kKindReal:
        case kKindBool:
        {
            double real = 0.0;
            if (!buffer.ReadF64(&real))
            {
                return false;
            }
            value->real = real;
            value->kind = kind;
            return true;
        }
        case kKindString:
        {
            std::string text;
            if (!buffer.ReadString(&text))
            {
                return false;
            }
            MakeStringValue(value, text.c_str());
            return true;
        }
        case kKindInt32:
        {
            int32_t i = 0;
            if (!buffer.ReadS32(&i))
            {
                return false;
            }
            // The 64-bit payload is cleared first, so no old bits stay beside the 32-bit number.
            value->i64 = 0;
            value->i32 = i;
            value->kind = kind;
            return true;
        }
        case kKindInt64:
        {
            uint64_t i = 0;
            if (!buffer.ReadU64(&i))
            {
                return false;
            }
            value->i64 = static_cast<int64_t>(i);
            value->kind = kind;
            return true;
        }
        case kKindUndefined:
        case kKindUnset:
            value->kind = kind;
            return true;
        default:
            // Pointers, objects and unknown kinds are never rebuilt from a file.
            return false;
    }
}

}  // namespace runner
