// BuiltChunk: a data file built by wadgen, with the place of one of its chunks, for feeding a
// chunk reader and for damaging the file in place.
#pragma once

#include "wadgen/ContainerReader.h"
#include "wadgen/DataFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string_view>

namespace test
{

struct BuiltChunk
{
    wadgen::Bytes file;
    size_t dataOffset = 0;  // file offset of the chunk data
    uint32_t length = 0;

    std::span<const std::byte> bytes() const { return file; }

    // Overwrites the u32 at a file offset.
    void putU32(size_t offset, uint32_t value)
    {
        ASSERT_LE(offset + 4, file.size());
        for (int i = 0; i < 4; ++i)
        {
            file[offset + i] = static_cast<std::byte>(value >> (8 * i));
        }
    }
    // The u32 at a file offset.
    uint32_t u32(size_t offset) const { return wadgen::test::u32At(file, offset); }
};

// Builds the file and finds the first chunk with the tag.
inline BuiltChunk BuildAndFind(const wadgen::DataFile& file, std::string_view tag)
{
    BuiltChunk out;
    const wadgen::Built built = file.build();
    EXPECT_TRUE(built.ok()) << built.error;
    out.file = built.bytes;
    const auto chunks = wadgen::test::readContainer(out.file);
    EXPECT_TRUE(chunks.has_value());
    if (!chunks)
    {
        return out;
    }
    const auto* chunk = wadgen::test::findChunk(*chunks, tag);
    EXPECT_NE(chunk, nullptr) << "no chunk " << tag;
    if (chunk != nullptr)
    {
        out.dataOffset = chunk->start;
        out.length = static_cast<uint32_t>(chunk->data.size());
    }
    return out;
}

}  // namespace test
