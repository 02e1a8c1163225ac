// A minimal reader of the container wadgen writes, for checking its output field by field.
#pragma once

#include "Platform/ByteReader.h"
#include "wadgen/DataFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wadgen::test
{

struct ChunkView
{
    std::string tag;
    size_t start = 0;  // file offset of the chunk data
    std::span<const std::byte> data;
};

// The chunks of a container, or nothing when the magic or the length word is wrong or the
// chunk walk does not end exactly at the end of the file.
inline std::optional<std::vector<ChunkView>> readContainer(std::span<const std::byte> file)
{
    runner::ByteReader in(file);
    const auto magic = in.bytes(4);
    const auto length = in.u32();
    if (!magic || !length ||
        std::string_view(reinterpret_cast<const char*>(magic->data()), 4) != "FORM" ||
        *length != file.size() - 8)
    {
        return std::nullopt;
    }
    std::vector<ChunkView> chunks;
    while (in.remaining() > 0)
    {
        const auto tag = in.bytes(4);
        const auto size = in.u32();
        if (!tag || !size)
        {
            return std::nullopt;
        }
        const size_t start = in.offset();
        const auto data = in.bytes(*size);
        if (!data)
        {
            return std::nullopt;
        }
        chunks.push_back(
            {std::string(reinterpret_cast<const char*>(tag->data()), 4), start, *data});
    }
    return chunks;
}

inline const ChunkView* findChunk(const std::vector<ChunkView>& chunks, std::string_view tag)
{
    for (const auto& chunk : chunks)
    {
        if (chunk.tag == tag)
        {
            return &chunk;
        }
    }
    return nullptr;
}

// The u32 at an absolute file offset.
inline uint32_t u32At(std::span<const std::byte> file, size_t offset)
{
    runner::ByteReader in(file);
    if (!in.seek(offset))
    {
        ADD_FAILURE() << "offset " << offset << " is past the end";
        return 0;
    }
    const auto value = in.u32();
    if (!value)
    {
        ADD_FAILURE() << "no u32 at offset " << offset;
        return 0;
    }
    return *value;
}

// The text a string reference points at: zero-terminated, and stored as a pooled entry whose
// u32 byte length sits just before it. Nothing for a reference of 0.
inline std::optional<std::string> pooledTextAt(std::span<const std::byte> file, uint32_t ref)
{
    if (ref == 0)
    {
        return std::nullopt;
    }
    const auto text = runner::ByteReader(file).cstringAt(ref);
    if (!text || ref < 4)
    {
        ADD_FAILURE() << "no zero-terminated text at offset " << ref;
        return std::string{};
    }
    EXPECT_EQ(u32At(file, ref - 4), text->size()) << "length word of the text at " << ref;
    return std::string(*text);
}

// The STRG table: each entry's file offset (of its length word).
inline std::vector<uint32_t> stringTable(const ChunkView& strg)
{
    runner::ByteReader in(strg.data);
    std::vector<uint32_t> offsets;
    const auto count = in.u32();
    if (!count || !in.fits(*count, 4))
    {
        ADD_FAILURE() << "bad STRG count";
        return offsets;
    }
    for (uint32_t i = 0; i < *count; ++i)
    {
        offsets.push_back(*in.u32());
    }
    return offsets;
}

}  // namespace wadgen::test
