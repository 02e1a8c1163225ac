// Helpers of the room reader tests: a data file with a ROOM chunk written by wadgen, the chunk's
// place in it, patches of single words, and field-by-field checks of what the reader gives back
// against what wadgen was asked to write.
#pragma once

#include "Files/Room/RoomChunk.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/ContainerReader.h"
#include "wadgen/GameHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace room_test
{

struct RoomFile
{
    wadgen::Bytes bytes;
    size_t roomData = 0;  // file offset of the ROOM chunk data
    uint32_t roomLength = 0;

    // File offset of room i's entry.
    uint32_t entry(size_t i) const { return wadgen::test::u32At(bytes, roomData + 4 + 4 * i); }
    uint32_t word(size_t at) const { return wadgen::test::u32At(bytes, at); }
    void put(size_t at, uint32_t value)
    {
        for (int b = 0; b < 4; ++b)
        {
            bytes.at(at + b) = static_cast<std::byte>(value >> (8 * b));
        }
    }
    // File offset of item i of the list at `list`.
    uint32_t item(uint32_t list, size_t i) const { return word(list + 4 + 4 * i); }

    runner::Result<std::vector<std::optional<runner::RoomRecord>>> read(
        unsigned formatVersion = 17) const
    {
        return runner::ReadRoomChunk(bytes, roomData, roomLength, formatVersion);
    }
};

// A game header, the ROOM chunk and the strings, in that order.
inline RoomFile writeRooms(const std::vector<std::optional<wadgen::Room>>& rooms,
                           unsigned formatVersion = 17)
{
    wadgen::GameHeader header;
    header.formatVersion = static_cast<uint8_t>(formatVersion);
    wadgen::DataFile file;
    wadgen::addGameHeader(file, header);
    wadgen::addRoomChunk(file, rooms, formatVersion);
    file.addStringChunk();
    const wadgen::Built built = file.build();
    EXPECT_TRUE(built.ok()) << built.error;
    RoomFile out;
    out.bytes = built.bytes;
    const auto chunks = wadgen::test::readContainer(out.bytes);
    EXPECT_TRUE(chunks);
    if (chunks)
    {
        const auto* room = wadgen::test::findChunk(*chunks, "ROOM");
        EXPECT_NE(room, nullptr);
        if (room != nullptr)
        {
            out.roomData = room->start;
            out.roomLength = static_cast<uint32_t>(room->data.size());
        }
    }
    return out;
}

// Reads back a single room written alone.
inline std::optional<runner::RoomRecord> roundTrip(const wadgen::Room& room,
                                                   unsigned formatVersion = 17)
{
    const RoomFile file = writeRooms({room}, formatVersion);
    auto rooms = file.read(formatVersion);
    EXPECT_TRUE(rooms) << (rooms ? "" : rooms.error().describe());
    if (!rooms || rooms->size() != 1 || !(*rooms)[0])
    {
        ADD_FAILURE() << "no room read back";
        return std::nullopt;
    }
    return std::move((*rooms)[0]);
}

inline void expectSameTile(const wadgen::RoomTile& w, const runner::RoomTileEntry& r)
{
    EXPECT_EQ(r.x, w.x);
    EXPECT_EQ(r.y, w.y);
    EXPECT_EQ(r.backgroundIndex, w.backgroundIndex);
    EXPECT_EQ(r.left, w.left);
    EXPECT_EQ(r.top, w.top);
    EXPECT_EQ(r.width, w.width);
    EXPECT_EQ(r.height, w.height);
    EXPECT_EQ(r.depth, w.depth);
    EXPECT_EQ(r.id, w.id);
    EXPECT_EQ(r.xScale, w.xScale);
    EXPECT_EQ(r.yScale, w.yScale);
    EXPECT_EQ(r.colour, w.colour);
}

}  // namespace room_test
