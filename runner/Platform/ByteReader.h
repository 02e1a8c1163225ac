// ByteReader: bounds-checked little-endian reads over a byte span.
//
// Every read of file data goes through it. A read past the end returns an empty optional and
// leaves the position where it was; counts and offsets are checked for overflow before use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

namespace runner
{

class ByteReader
{
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const std::byte> data) : data_(data) {}

    size_t size() const { return data_.size(); }
    size_t offset() const { return pos_; }
    size_t remaining() const { return data_.size() - pos_; }
    std::span<const std::byte> data() const { return data_; }

    // Moves to an absolute offset; false (and no move) when it lies past the end.
    bool seek(size_t offset)
    {
        if (offset > data_.size())
        {
            return false;
        }
        pos_ = offset;
        return true;
    }

    bool skip(size_t count)
    {
        if (count > remaining())
        {
            return false;
        }
        pos_ += count;
        return true;
    }

    std::optional<uint8_t> u8() { return read<uint8_t>(); }
    std::optional<uint16_t> u16() { return read<uint16_t>(); }
    std::optional<uint32_t> u32() { return read<uint32_t>(); }
    std::optional<uint64_t> u64() { return read<uint64_t>(); }
    std::optional<int16_t> i16() { return read<int16_t>(); }
    std::optional<int32_t> i32() { return read<int32_t>(); }
    std::optional<int64_t> i64() { return read<int64_t>(); }
    std::optional<float> f32() { return read<float>(); }
    std::optional<double> f64() { return read<double>(); }

    // The next `length` bytes, or nothing when fewer remain.
    std::optional<std::span<const std::byte>> bytes(size_t length)
    {
        if (length > remaining())
        {
            return std::nullopt;
        }
        auto out = data_.subspan(pos_, length);
        pos_ += length;
        return out;
    }

    // A sub-span [offset, offset + length) of the whole data, checked without wrap-around.
    std::optional<std::span<const std::byte>> slice(size_t offset, size_t length) const
    {
        if (offset > data_.size() || length > data_.size() - offset)
        {
            return std::nullopt;
        }
        return data_.subspan(offset, length);
    }

    // The zero-terminated text at an absolute offset, or nothing when no terminator is found
    // before the end of the data.
    std::optional<std::string_view> cstringAt(size_t offset) const
    {
        if (offset >= data_.size())
        {
            return std::nullopt;
        }
        const char* start = reinterpret_cast<const char*>(data_.data()) + offset;
        const void* end = std::memchr(start, 0, data_.size() - offset);
        if (end == nullptr)
        {
            return std::nullopt;
        }
        return std::string_view(start, static_cast<const char*>(end) - start);
    }

    // True when count records of recordSize bytes fit in what remains (no overflow).
    bool fits(uint64_t count, uint64_t recordSize) const
    {
        return recordSize == 0 || count <= remaining() / recordSize;
    }

private:
    template <typename T>
    std::optional<T> read()
    {
        if (sizeof(T) > remaining())
        {
            return std::nullopt;
        }
        T value{};
        std::memcpy(&value, data_.data() + pos_, sizeof(T));  // the build targets little-endian
        pos_ += sizeof(T);
        return value;
    }

    std::span<const std::byte> data_;
    size_t pos_ = 0;
};

}  // namespace runner
