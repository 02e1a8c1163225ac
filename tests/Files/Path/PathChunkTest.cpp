/*
 * Builds a container file in memory with the wadgen writer, finds its PATH chunk and hands the
 * bytes to ReadPathChunk. The reader gets the whole file with the chunk's start and length,
 * because the offsets stored in the chunk count from the start of the file. One test compares what
 * is read with what was written and one checks the limit on precision. The others cut or overwrite
 * the bytes and expect an error result.
 */
#include "Files/Path/PathChunk.h"

#include "Platform/ByteReader.h"
#include "wadgen/ChunkPath.h"
#include "wadgen/ContainerReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace path_chunk_test
{

using runner::ReadPathChunk;
using wadgen::PathData;

namespace
{

// Start and length stay 0 if the container can't be read back or has no such chunk.
struct BuiltPaths
{
    wadgen::Bytes bytes;
    size_t chunkStart = 0;
    size_t chunkLength = 0;
};

BuiltPaths Build(const std::vector<std::optional<PathData>>& paths)
{
    wadgen::DataFile file;
    wadgen::addPathChunk(file, paths);
    const wadgen::Built built = file.build();
    // EXPECT and not ASSERT, since a failing ASSERT returns without a value and can't be used in a
    // function that returns one.
    EXPECT_TRUE(built.ok()) << built.error;
    BuiltPaths out;
    out.bytes = built.bytes;
    const auto chunks = wadgen::test::readContainer(out.bytes);
    EXPECT_TRUE(chunks.has_value());
    if (chunks)
    {
        if (const auto* chunk = wadgen::test::findChunk(*chunks, "PATH"))
        {
            out.chunkStart = chunk->start;
            out.chunkLength = chunk->data.size();
        }
    }
    return out;
}

// A closed straight square, an empty slot and an open smooth curve. The settings and one speed of
// each path differ from the rest, so swapped fields show up.
std::vector<std::optional<PathData>> SamplePaths()
{
    PathData square{"pthSquare", 0, 1, 4, {{0, 0, 100}, {10, 0, 100}, {10, 10, 50}, {0, 10, 100}}};
    PathData curve{"pthCurve", 1, 0, 8, {{0, 0, 100}, {64, 0, 25}, {64, 64, 100}}};
    return {square, std::nullopt, curve};
}

// Copies in the machine's byte order with no check of its own: the caller must keep at + 4 within
// the bytes. memcpy also works at unaligned positions.
void PutU32(wadgen::Bytes& bytes, size_t at, uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

uint32_t GetU32(const wadgen::Bytes& bytes, size_t at)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

}  // namespace

TEST(PathChunk, RoundTripsThroughTheWriter)
{
    const auto written = SamplePaths();
    const BuiltPaths file = Build(written);
    const auto read = ReadPathChunk(file.bytes, file.chunkStart, file.chunkLength);
    ASSERT_TRUE(read.ok()) << read.error().describe();
    ASSERT_EQ(read->size(), written.size());
    // The gap is kept, so the path after it still has index 2.
    EXPECT_FALSE((*read)[1].has_value());
    for (const size_t i : {size_t{0}, size_t{2}})
    {
        SCOPED_TRACE(i);
        ASSERT_TRUE((*read)[i].has_value());
        const auto& entry = *(*read)[i];
        const PathData& want = *written[i];
        EXPECT_EQ(entry.name, want.name);
        EXPECT_EQ(entry.path.GetKind(), want.kind);
        EXPECT_EQ(entry.path.IsClosed(), want.closed != 0);
        EXPECT_EQ(entry.path.GetPrecision(), want.precision);
        ASSERT_EQ(entry.path.GetPointCount(), static_cast<int32_t>(want.points.size()));
        for (size_t p = 0; p < want.points.size(); ++p)
        {
            const auto got = entry.path.GetPoint(static_cast<int32_t>(p));
            EXPECT_EQ(got.x, want.points[p].x);
            EXPECT_EQ(got.y, want.points[p].y);
            EXPECT_EQ(got.speed, want.points[p].speed);
        }
    }
    // The loaded path is rebuilt: the closed square has its full length.
    EXPECT_FLOAT_EQ((*read)[0]->path.GetLength(), 40);
}

TEST(PathChunk, StoredPrecisionIsHeldToTheSmoothingRange)
{
    // At 1e30 the legs stay far above the 4 units that end the splitting, so precision alone
    // limits the points: 2^8 - 1 = 255 plus the two ends. With 1000 levels the splitting would
    // never finish.
    PathData wild{"pthWild", 1, 0, 1000, {{0, 0, 100}, {1e30f, 0, 100}, {1e30f, 1e30f, 100}}};
    const BuiltPaths file = Build({wild});
    const auto read = ReadPathChunk(file.bytes, file.chunkStart, file.chunkLength);
    ASSERT_TRUE(read.ok()) << read.error().describe();
    EXPECT_EQ((*read)[0]->path.GetPrecision(), 8);
    EXPECT_EQ((*read)[0]->path.Derived().size(), 2u + 255u);
}

TEST(PathChunk, TruncatedFilesFail)
{
    const BuiltPaths file = Build(SamplePaths());
    // Starts at the chunk, since a smaller size would make size - chunkStart wrap round. It ends
    // one byte short of the whole file, which must already fail.
    for (size_t size = file.chunkStart; size < file.bytes.size(); ++size)
    {
        SCOPED_TRACE(size);
        const std::span<const std::byte> cut(file.bytes.data(), size);
        // The length never claims more than the cut file holds, so the error has to come from the
        // contents and not from a chunk that overruns the file.
        const size_t length = std::min(file.chunkLength, size - file.chunkStart);
        EXPECT_FALSE(ReadPathChunk(cut, file.chunkStart, length).ok());
    }
}

TEST(PathChunk, BadCountsAndOffsetsFail)
{
    const BuiltPaths file = Build(SamplePaths());
    // The chunk opens with the path count, followed by the entry offsets.
    const size_t firstEntry = GetU32(file.bytes, file.chunkStart + 4);
    struct Case
    {
        const char* name;
        size_t at;
        uint32_t value;
    };
    // An entry has its name offset at 0 and its point count at 16. 0xFFFFFFF0 is 16 short of 2^32,
    // so adding 16 to it in 32 bits gives 0 and would pass a careless bounds check. 0xFFFFFFFF is
    // -1 as a signed number.
    const Case cases[] = {
        {"path count beyond the chunk", file.chunkStart, 1000},
        {"entry offset past the end", file.chunkStart + 4, 0xFFFFFFF0u},
        {"name offset past the end", firstEntry, 0xFFFFFFF0u},
        {"point count beyond the data", firstEntry + 16, 0x40000000u},
        {"point count that wraps", firstEntry + 16, 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case damages a new copy, so a single wrong field must be enough to fail.
        wadgen::Bytes bytes = file.bytes;
        PutU32(bytes, c.at, c.value);
        EXPECT_FALSE(ReadPathChunk(bytes, file.chunkStart, file.chunkLength).ok());
    }
    // The chunk starts where the file ends, with none of its 4 bytes present.
    EXPECT_FALSE(ReadPathChunk(file.bytes, file.bytes.size(), 4).ok());
}

}  // namespace path_chunk_test
