/*
 * Writes a GameHeader into a DataFile with addGameHeader, builds it and reads the header chunk
 * back field by field. The first test walks a table of format and major versions, since these
 * decide which fields exist and so where the room order lies. The second leaves the optional
 * strings and the rooms out and gives the chunk another tag. Numbers are compared in place, while
 * names are stored as file offsets and followed with pooledTextAt.
 */
#include "wadgen/GameHeader.h"

#include "ContainerReader.h"
#include "Platform/ByteReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace game_header_test
{

using wadgen::Built;
using wadgen::DataFile;
using wadgen::GameHeader;
using namespace wadgen::test;

namespace
{

// A header whose every field holds a distinct value, so a field written at the wrong place or
// left out shows up.
GameHeader distinctHeader(uint8_t formatVersion, uint32_t majorVersion)
{
    GameHeader h;
    h.debuggerOff = 0;
    h.formatVersion = formatVersion;
    h.fileName = "game.yyp";
    h.configName = "Release";
    h.lastInstanceId = 100123;
    h.lastTileId = 10000456;
    h.gameId = 0xC0FFEE;
    for (size_t i = 0; i < h.guid.size(); ++i)
    {
        // Gives 0xA0 to 0xAF, so a swapped or shifted byte is noticed.
        h.guid[i] = static_cast<uint8_t>(0xA0 + i);
    }
    h.gameName = "Sample";
    h.majorVersion = majorVersion;
    h.minorVersion = 3;
    h.releaseVersion = 4;
    h.buildVersion = 5;
    h.windowWidth = 1280;
    h.windowHeight = 720;
    h.infoFlags = wadgen::kInfoFullScreen | wadgen::kInfoSizeable | wadgen::kInfoBorderless;
    h.displayName = "Sample Game";
    // One bit in each half, so that swapping the two 32-bit words would be seen.
    h.functionClassMask = 0x0200000000000001ull;
    h.roomOrder = {4, 0, 2};
    h.gameSpeed = 30.0f;
    return h;
}

// One row of the layout table: the two versions that go in and the layout expected to come out.
// Positions count from the start of the chunk's data.
struct HeaderCase
{
    uint8_t version;
    uint32_t major;
    size_t roomOrderAt;  // where the u32 room count lies
    bool hasGameSpeed;
};

}  // namespace

TEST(GameHeader, FieldsSitWhereTheFormatVersionPutsThem)
{
    // Each step in roomOrderAt is the size of the fields a format adds: 8 adds 56 bytes (0x2C to
    // 0x64), 10 adds 4, 11 and 12 add 8 each, 13 and 14 add 4 each. The game speed needs both
    // format 14 or later and major version 2 or later, hence the rows for 14 and 17 with major 1.
    const HeaderCase cases[] = {
        {7, 2, 0x2C, false},  {8, 2, 0x64, false},  {9, 2, 0x64, false},  {10, 2, 0x68, false},
        {11, 2, 0x70, false}, {12, 2, 0x78, false}, {13, 2, 0x7C, false}, {14, 1, 0x80, false},
        {14, 2, 0x80, true},  {15, 2, 0x80, true},  {17, 1, 0x80, false}, {17, 2, 0x80, true},
        {17, 3, 0x80, true},
    };
    for (const auto& c : cases)
    {
        // The version is a uint8_t, which a stream would print as a character without the
        // conversion to int.
        SCOPED_TRACE(testing::Message() << "format " << int{c.version} << " major " << c.major);
        const GameHeader h = distinctHeader(c.version, c.major);
        DataFile file;
        wadgen::addGameHeader(file, h);
        const Built out = file.build();
        ASSERT_TRUE(out.ok()) << out.error;
        const auto& f = out.bytes;
        const auto chunks = readContainer(f);
        ASSERT_TRUE(chunks);
        const ChunkView* gen8 = findChunk(*chunks, "GEN8");
        ASSERT_NE(gen8, nullptr);
        ASSERT_NE(findChunk(*chunks, "STRG"), nullptr);
        // u32At takes positions in the whole file, so chunk positions are added to g; gen8->data
        // is indexed from the chunk's start without it.
        const size_t g = gen8->start;
        const size_t roomOrderEnd = c.roomOrderAt + 4 + 4 * h.roomOrder.size();
        // The u32 count and three rooms take 16 bytes. The tail is 40 zero bytes and a 4-byte
        // float: format 14 with major 2 gives 0x80 + 16 + 44 = 188 bytes, with major 1 only 144.
        EXPECT_EQ(gen8->data.size(), roomOrderEnd + (c.hasGameSpeed ? 44 : 0));

        EXPECT_EQ(static_cast<uint8_t>(gen8->data[0]), 0);
        EXPECT_EQ(static_cast<uint8_t>(gen8->data[1]), c.version);
        EXPECT_EQ(static_cast<uint8_t>(gen8->data[2]), 0);
        EXPECT_EQ(static_cast<uint8_t>(gen8->data[3]), 0);
        EXPECT_EQ(pooledTextAt(f, u32At(f, g + 0x04)), "game.yyp");
        EXPECT_EQ(pooledTextAt(f, u32At(f, g + 0x08)), "Release");
        EXPECT_EQ(u32At(f, g + 0x0C), 100123u);
        EXPECT_EQ(u32At(f, g + 0x10), 10000456u);
        EXPECT_EQ(u32At(f, g + 0x14), 0xC0FFEEu);
        for (size_t i = 0; i < 16; ++i)
        {
            EXPECT_EQ(static_cast<uint8_t>(gen8->data[0x18 + i]), 0xA0 + i) << "GUID byte " << i;
        }
        EXPECT_EQ(pooledTextAt(f, u32At(f, g + 0x28)), "Sample");

        if (c.version >= 8)
        {
            EXPECT_EQ(u32At(f, g + 0x2C), c.major);
            EXPECT_EQ(u32At(f, g + 0x30), 3u);
            EXPECT_EQ(u32At(f, g + 0x34), 4u);
            EXPECT_EQ(u32At(f, g + 0x38), 5u);
            EXPECT_EQ(u32At(f, g + 0x3C), 1280u);
            EXPECT_EQ(u32At(f, g + 0x40), 720u);
            // The three flags set in distinctHeader, combined.
            EXPECT_EQ(u32At(f, g + 0x44), 0x4041u);
            for (size_t at = 0x48; at < 0x64; at += 4)
            {
                EXPECT_EQ(u32At(f, g + at), 0u) << "unused word at " << at;
            }
        }
        if (c.version >= 10)
        {
            EXPECT_EQ(pooledTextAt(f, u32At(f, g + 0x64)), "Sample Game");
        }
        if (c.version >= 11)
        {
            EXPECT_EQ(u32At(f, g + 0x68), 0u);
            EXPECT_EQ(u32At(f, g + 0x6C), 0u);
        }
        if (c.version >= 12)
        {
            // The 64-bit mask is stored low word first.
            EXPECT_EQ(u32At(f, g + 0x70), 0x00000001u);
            EXPECT_EQ(u32At(f, g + 0x74), 0x02000000u);
        }

        EXPECT_EQ(u32At(f, g + c.roomOrderAt), 3u);
        EXPECT_EQ(u32At(f, g + c.roomOrderAt + 4), 4u);
        EXPECT_EQ(u32At(f, g + c.roomOrderAt + 8), 0u);
        EXPECT_EQ(u32At(f, g + c.roomOrderAt + 12), 2u);
        if (c.hasGameSpeed)
        {
            for (size_t at = roomOrderEnd; at < roomOrderEnd + 40; at += 4)
            {
                EXPECT_EQ(u32At(f, g + at), 0u) << "unused word at " << at;
            }
            runner::ByteReader in(gen8->data);
            // This reader covers only the chunk's data, so the position is taken without g.
            ASSERT_TRUE(in.seek(roomOrderEnd + 40));
            EXPECT_EQ(in.f32(), 30.0f);
        }
    }
}

TEST(GameHeader, EmptyRoomOrderAndAbsentStrings)
{
    GameHeader h = distinctHeader(17, 2);
    // An absent string is written as offset 0, and its field keeps its place, so later fields do
    // not move.
    h.fileName.reset();
    h.configName.reset();
    h.displayName.reset();
    h.roomOrder.clear();
    DataFile file;
    wadgen::addGameHeader(file, h, "GENL");
    const Built out = file.build();
    ASSERT_TRUE(out.ok()) << out.error;
    const auto chunks = readContainer(out.bytes);
    ASSERT_TRUE(chunks);
    const ChunkView* header = findChunk(*chunks, "GENL");
    ASSERT_NE(header, nullptr);
    const size_t g = header->start;
    EXPECT_EQ(u32At(out.bytes, g + 0x04), 0u);
    EXPECT_EQ(u32At(out.bytes, g + 0x08), 0u);
    EXPECT_EQ(u32At(out.bytes, g + 0x64), 0u);
    // The one name still set must resolve, which shows that the zeros above come from the absent
    // strings alone.
    EXPECT_EQ(pooledTextAt(out.bytes, u32At(out.bytes, g + 0x28)), "Sample");
    EXPECT_EQ(u32At(out.bytes, g + 0x80), 0u);  // no rooms
    // With no rooms the list is only its count, 0x80 to 0x84, and the 44-byte tail follows at
    // once.
    EXPECT_EQ(header->data.size(), 0x84u + 44);
}

}  // namespace game_header_test
