/*
 * Follows offsets into the file and turns a bad one into an Error instead of reading past the end.
 * Records and texts are held to the file's size, inline arrays to chunkEnd_. The list reader uses
 * the record check twice, for its count and for each item. Values are dereferenced without a test
 * of their own, so the bounds checks must stay ahead of the reads.
 */
#include "Files/Room/RoomFileReader.h"

#include <algorithm>

namespace runner
{

Error RoomFileReader::fail(std::string_view what, size_t at) const
{
    return Error{context_ + ": " + std::string(what), at};
}

Result<ByteReader> RoomFileReader::record(uint32_t offset, size_t size, std::string_view what) const
{
    ByteReader in(file_);
    if (offset == 0)
    {
        return fail(std::string(what) + " has offset 0", 0);
    }
    // Comparing what remains after the seek avoids adding offset and size, which could overflow.
    if (!in.seek(offset) || in.remaining() < size)
    {
        return fail(
            std::string(what) + " at offset " + std::to_string(offset) + " lies outside the file",
            offset);
    }
    return in;
}

Result<std::optional<std::string>> RoomFileReader::text(uint32_t offset,
                                                        std::string_view what) const
{
    if (offset == 0)
    {
        return std::optional<std::string>{};
    }
    if (offset >= file_.size())
    {
        return fail(
            std::string(what) + " at offset " + std::to_string(offset) + " lies outside the file",
            offset);
    }
    const auto chars = ByteReader(file_).cstringAt(offset);
    if (!chars)
    {
        return fail(
            std::string(what) + " at offset " + std::to_string(offset) + " has no terminator",
            offset);
    }
    return std::optional<std::string>(std::string(*chars));
}

Result<std::vector<uint32_t>> RoomFileReader::list(uint32_t offset, size_t itemSize,
                                                   std::string_view what, size_t maxItems) const
{
    std::vector<uint32_t> items;
    if (offset == 0)
    {
        return items;
    }
    auto in = record(offset, 4, std::string(what) + " list");
    if (!in)
    {
        return in.error();
    }
    const uint32_t count = *in->u32();
    // The full count is checked even when maxItems is smaller, which also bounds the reserve
    // below.
    if (!fitsChunk(*in, count, 4))
    {
        return fail(std::string(what) + " list at offset " + std::to_string(offset) + " of " +
                        std::to_string(count) + " items does not fit the chunk",
                    offset);
    }
    const size_t used = std::min<size_t>(count, maxItems);
    items.reserve(used);
    for (size_t i = 0; i < used; ++i)
    {
        const uint32_t item = *in->u32();
        // An item offset of 0 fails here, as a record does not accept it.
        const auto check = record(item, itemSize, std::string(what) + " " + std::to_string(i));
        if (!check)
        {
            return check.error();
        }
        items.push_back(item);
    }
    return items;
}

bool RoomFileReader::fitsChunk(const ByteReader& in, uint64_t count, uint64_t size) const
{
    const size_t at = in.offset();
    // The first test keeps the subtraction from wrapping, and dividing avoids overflow in count *
    // size: 20 bytes left hold at most 5 items of 4. Size 0 accepts any count.
    return at <= chunkEnd_ && (size == 0 || count <= (chunkEnd_ - at) / size);
}

Result<std::vector<int32_t>> RoomFileReader::int32Array(ByteReader& in, int32_t count,
                                                        std::string_view what) const
{
    // Negative counts must be caught before the cast, which would turn -1 into 4294967295.
    if (count < 0 || !fitsChunk(in, static_cast<uint32_t>(count), 4))
    {
        return fail(
            std::string(what) + " count " + std::to_string(count) + " does not fit the chunk",
            in.offset());
    }
    std::vector<int32_t> values(static_cast<size_t>(count));
    for (auto& value : values)
    {
        value = *in.i32();
    }
    return values;
}

}  // namespace runner
