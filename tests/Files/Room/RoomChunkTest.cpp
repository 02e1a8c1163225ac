/*
 * Builds rooms with wadgen, reads them back with the room chunk reader and compares the result
 * with what was written. Most tests do this in one step through roundTrip; those that need an
 * unusual entry take the file from writeRooms, patch its bytes and then read it with a chosen
 * format version. Two separate numbers steer the reader: the file's format version decides on the
 * physics settings, and the format level inside each entry decides on layers and sequences. The
 * last two tests stand apart, one reading a complete container built from a recipe, the other
 * checking the physics update speed without a chunk.
 */
#include "Files/Room/RoomChunk.h"
#include "RoomTestSupport.h"
#include "wadgen/Recipes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace room_chunk_test
{

using room_test::roundTrip;
using room_test::writeRooms;

TEST(RoomChunk, EntryFieldsRoundTrip)
{
    wadgen::Room room;
    room.name = "rm_title";
    room.caption = "Title screen";
    room.width = 1920;
    room.height = 1080;
    room.speed = 60;
    room.persistent = true;
    room.backgroundColour = 0x123456;
    room.showBackgroundColour = false;
    room.creationCode = 42;
    const auto r = roundTrip(room);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, "rm_title");
    EXPECT_EQ(r->caption, "Title screen");
    EXPECT_EQ(r->width, 1920);
    EXPECT_EQ(r->height, 1080);
    EXPECT_EQ(r->speed, 60);
    EXPECT_TRUE(r->persistent);
    EXPECT_EQ(r->backgroundColour, 0x123456u);
    EXPECT_FALSE(r->showBackgroundColour);
    EXPECT_EQ(r->creationCode, 42);
    // The test never sets the level, so 3 is the builder's default. Tests of older levels have to
    // lower it themselves.
    EXPECT_EQ(r->formatLevel, 3);

    room.caption.reset();
    room.creationCode = -1;
    const auto none = roundTrip(room);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->caption) << "caption offset 0 is no caption";
    // The field is signed, so -1 must not come back as a large positive number.
    EXPECT_EQ(none->creationCode, -1);
}

TEST(RoomChunk, FlagWordGivesViewsAndClearSettings)
{
    struct Case
    {
        bool views, windowColour, clearDisplay;
    };
    // Each of rows two to four differs from the first in exactly one setting, so a swapped or
    // inverted flag bit shows up on its own. The last row combines two settings.
    const Case cases[] = {
        {false, false, true},  {true, false, true}, {false, true, true},
        {false, false, false}, {true, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.views << c.windowColour << c.clearDisplay);
        wadgen::Room room;
        room.viewsEnabled = c.views;
        room.clearWithWindowColour = c.windowColour;
        room.clearDisplayBuffer = c.clearDisplay;
        const auto r = roundTrip(room);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->viewsEnabled, c.views);
        EXPECT_EQ(r->clearWithWindowColour, c.windowColour);
        EXPECT_EQ(r->clearDisplayBuffer, c.clearDisplay);
    }
}

TEST(RoomChunk, BackgroundsAndViewsFillAtMostEightSlots)
{
    wadgen::Room room;
    // Writes two entries more than there are slots. Most values depend on i, so a reader that
    // mixes up slots or fields is caught; entry 3, for example, has x -9, y 15 and horizontal
    // speed -1.
    for (int i = 0; i < 10; ++i)
    {
        wadgen::RoomBackground b;
        b.visible = i % 2 == 0;
        b.foreground = i % 3 == 0;
        b.index = i;
        b.x = -3 * i;
        b.y = 5 * i;
        b.tileHorizontally = i % 2 == 1;
        b.tileVertically = false;
        // Runs from -4 to 5, so the speeds cover negative, zero and positive values.
        b.horizontalSpeed = i - 4;
        b.verticalSpeed = 2;
        b.stretch = i == 1;
        room.backgrounds.push_back(b);

        wadgen::RoomView v;
        v.visible = i == 0;
        v.viewX = i;
        v.viewY = 2 * i;
        v.viewWidth = 320 + i;
        v.viewHeight = 240 + i;
        v.portX = 3 * i;
        v.portY = 4 * i;
        v.portWidth = 640 + i;
        v.portHeight = 480 + i;
        v.borderX = 16;
        v.borderY = 24;
        v.speedX = -1;
        v.speedY = 7;
        // Only view 2 follows an object; the others carry -1, which must come back unchanged.
        v.object = i == 2 ? 5 : -1;
        room.views.push_back(v);
    }
    const auto r = roundTrip(room);
    ASSERT_TRUE(r);
    // Asserted, not just expected, because the loop below indexes eight entries in both lists.
    ASSERT_EQ(r->backgrounds.size(), 8u) << "entries past the eighth are ignored";
    ASSERT_EQ(r->views.size(), 8u);
    // Comparing index by index with the written list also shows that the first eight entries are
    // kept and the last two dropped, not the other way round.
    for (size_t i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        const auto& wb = room.backgrounds[i];
        const auto& rb = r->backgrounds[i];
        EXPECT_EQ(rb.visible, wb.visible);
        EXPECT_EQ(rb.foreground, wb.foreground);
        EXPECT_EQ(rb.index, wb.index);
        EXPECT_EQ(rb.x, wb.x);
        EXPECT_EQ(rb.y, wb.y);
        EXPECT_EQ(rb.tileHorizontally, wb.tileHorizontally);
        EXPECT_EQ(rb.tileVertically, wb.tileVertically);
        EXPECT_EQ(rb.horizontalSpeed, wb.horizontalSpeed);
        EXPECT_EQ(rb.verticalSpeed, wb.verticalSpeed);
        EXPECT_EQ(rb.stretch, wb.stretch);

        const auto& wv = room.views[i];
        const auto& rv = r->views[i];
        EXPECT_EQ(rv.visible, wv.visible);
        EXPECT_EQ(rv.viewX, wv.viewX);
        EXPECT_EQ(rv.viewY, wv.viewY);
        EXPECT_EQ(rv.viewWidth, wv.viewWidth);
        EXPECT_EQ(rv.viewHeight, wv.viewHeight);
        EXPECT_EQ(rv.portX, wv.portX);
        EXPECT_EQ(rv.portY, wv.portY);
        EXPECT_EQ(rv.portWidth, wv.portWidth);
        EXPECT_EQ(rv.portHeight, wv.portHeight);
        EXPECT_EQ(rv.borderX, wv.borderX);
        EXPECT_EQ(rv.borderY, wv.borderY);
        EXPECT_EQ(rv.speedX, wv.speedX);
        EXPECT_EQ(rv.speedY, wv.speedY);
        EXPECT_EQ(rv.object, wv.object);
    }
}

TEST(RoomChunk, PlacedInstancesKeepOrderAndEveryField)
{
    wadgen::Room room;
    for (int i = 0; i < 3; ++i)
    {
        wadgen::RoomInstance e;
        e.x = -10 + i;
        e.y = 20 * i;
        // The middle instance has no valid object index. It must still come back in its place,
        // since the reader neither drops nor reorders such entries.
        e.objectIndex = i == 1 ? -1 : i;
        e.id = 100001 + i;
        // The first instance alone has a creation code and the last alone a pre-creation code, so
        // swapping the two fields can't go unnoticed.
        e.creationCode = i == 0 ? 7 : -1;
        // The scales 1.5, 2.5 and 3.5, like the other fractions here, are exact in binary, which
        // is why plain equality works for them.
        e.xScale = 1.5f + i;
        e.yScale = -1.0f;
        e.imageSpeed = 0.25f;
        e.imageIndex = i;
        // The top bit is set, so the colour has to stay unsigned all the way through.
        e.colour = 0x80FF0000u + static_cast<uint32_t>(i);
        e.rotation = 45.5f;
        e.preCreationCode = i == 2 ? 9 : -1;
        room.instances.push_back(e);
    }
    const auto r = roundTrip(room);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->instances.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const auto& w = room.instances[i];
        const auto& e = r->instances[i];
        EXPECT_EQ(e.x, w.x);
        EXPECT_EQ(e.y, w.y);
        EXPECT_EQ(e.objectIndex, w.objectIndex);
        EXPECT_EQ(e.id, w.id);
        EXPECT_EQ(e.creationCode, w.creationCode);
        EXPECT_EQ(e.xScale, w.xScale);
        EXPECT_EQ(e.yScale, w.yScale);
        EXPECT_EQ(e.imageSpeed, w.imageSpeed);
        EXPECT_EQ(e.imageIndex, w.imageIndex);
        EXPECT_EQ(e.colour, w.colour);
        EXPECT_EQ(e.rotation, w.rotation);
        EXPECT_EQ(e.preCreationCode, w.preCreationCode);
    }
}

TEST(RoomChunk, LegacyTilesRoundTrip)
{
    wadgen::Room room;
    // The two tiles differ in y, background, depth and id, so reading the second from the wrong
    // place or reversing the order would fail.
    for (int i = 0; i < 2; ++i)
    {
        wadgen::RoomTile t;
        t.x = -3;
        t.y = 16 * i;
        t.backgroundIndex = 4 + i;
        t.left = 8;
        t.top = 16;
        t.width = 32;
        t.height = 24;
        t.depth = 1000 - i;
        t.id = 10000001 + i;
        t.xScale = 2.0f;
        t.yScale = 0.5f;
        t.colour = 0x7F00FF00u;
        room.tiles.push_back(t);
    }
    const auto r = roundTrip(room);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->tiles.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        room_test::expectSameTile(room.tiles[i], r->tiles[i]);
    }
}

TEST(RoomChunk, PhysicsSettingsFromFormatVersionSix)
{
    wadgen::Room room;
    room.physicsWorld = true;
    room.gravityX = -1.5f;
    // Not exact as a float, but both sides hold the same float, so equality still holds as long as
    // the value is stored as 32-bit float bits and never rounded to an integer.
    room.gravityY = 9.8f;
    room.pixelsToMetres = 0.03125f;
    // The lowest level, to show that the physics settings depend on the file's format version and
    // not on the entry's level.
    room.formatLevel = 0;
    {
        SCOPED_TRACE("format version 6");
        const auto r = roundTrip(room, 6);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->physicsWorld);
        EXPECT_EQ(r->gravityX, -1.5f);
        EXPECT_EQ(r->gravityY, 9.8f) << "gravity keeps its fraction";
        EXPECT_EQ(r->pixelsToMetres, 0.03125f);
    }
    {
        SCOPED_TRACE("format version 5");
        // Write the fields anyway, then read as version 5: they must be ignored.
        auto file = writeRooms({room}, 6);
        const auto rooms = file.read(5);
        ASSERT_TRUE(rooms) << rooms.error().describe();
        const auto& r = (*rooms)[0];
        // The chunk result and the slot are checked separately: a chunk can read well and still
        // hold an empty slot.
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->physicsWorld);
        EXPECT_EQ(r->gravityY, 0.0f);
        EXPECT_EQ(r->pixelsToMetres, 0.0f);
    }
}

TEST(RoomChunk, OldEntriesNeedOnlyTheFieldsTheyHold)
{
    // Below format version 6 and format level 2 the reader needs the entry only up to its tile
    // list offset, so an entry ending there (at the very end of the file) reads.
    wadgen::Room room;
    room.formatLevel = 0;
    auto file = writeRooms({room}, 5);
    const uint32_t entry = file.entry(0);
    file.put(entry, 0);  // the strings come after the chunk and are cut off
    // Clears the four list offsets at 0x28, 0x2C, 0x30 and 0x34. The lists they pointed to are
    // about to be cut off, and a zero offset reads as an empty list.
    for (size_t field = 0x28; field < 0x38; field += 4)
    {
        file.put(entry + field, 0);
    }
    // The entry now ends right after the word at 0x34, which is also the last word of the file. A
    // reader that touches one more field runs past the end.
    file.bytes.resize(entry + 0x38);
    // The chunk length has to shrink with the bytes, or it would claim data beyond the end of the
    // file. It counts from the start of the chunk's data, not from the entry.
    file.roomLength = static_cast<uint32_t>(entry + 0x38 - file.roomData);
    const auto rooms = file.read(5);
    ASSERT_TRUE(rooms) << rooms.error().describe();
    EXPECT_TRUE((*rooms)[0]->backgrounds.empty()) << "list offset 0 reads as an empty list";
    EXPECT_TRUE((*rooms)[0]->instances.empty());
    // The same bytes fail under the newer version, which proves that the entry really is cut to
    // the minimum.
    EXPECT_FALSE(file.read(6).ok()) << "version 6 needs the physics fields";
}

TEST(RoomChunk, FormatLevelDecidesLayersAndSequences)
{
    wadgen::Room room;
    wadgen::RoomLayer layer;
    layer.name = "Instances";
    layer.type = wadgen::kRoomLayerInstances;
    room.layers.push_back(layer);
    // Deliberately not in ascending order, so the comparison also shows that the list isn't
    // sorted.
    room.sequences = {4, 2};

    room.formatLevel = 3;
    auto r = roundTrip(room);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->layers.size(), 1u);
    EXPECT_EQ(r->sequences, (std::vector<int32_t>{4, 2}));

    room.formatLevel = 2;
    r = roundTrip(room);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->layers.size(), 1u);
    EXPECT_TRUE(r->sequences.empty()) << "level 2 reads layers but not the sequence list";

    // Level 1 with a non-zero layer offset: the layers are not read.
    room.formatLevel = 3;
    // Written at level 3 so that the entry really contains layer data; only the level is then
    // patched down. Writing at level 1 directly wouldn't prove that the reader ignores a layer
    // offset that is present.
    auto file = writeRooms({room});
    const uint32_t entry = file.entry(0);
    // Guards the test itself: with a zero offset here, the empty layer list below would prove
    // nothing.
    ASSERT_NE(file.word(entry + 0x58), 0u);
    // The word at 0x24 holds the flags in its low half and the level in its high half, so
    // 0x00010000 shifted right by 16 gives level 1.
    file.put(entry + 0x24, 0x00010000);  // flags 0, format level 1
    const auto rooms = file.read();
    ASSERT_TRUE(rooms) << rooms.error().describe();
    EXPECT_EQ((*rooms)[0]->formatLevel, 1);
    EXPECT_TRUE((*rooms)[0]->layers.empty());
    EXPECT_TRUE((*rooms)[0]->sequences.empty());
}

TEST(RoomChunk, EmptySlotsStayEmpty)
{
    wadgen::Room a;
    a.name = "a";
    wadgen::Room b;
    b.name = "b";
    // Empty slots lie both before and between the real rooms. They must keep their positions,
    // because otherwise the room at index 3 would slide down and every index after a gap would
    // change.
    const auto file = writeRooms({std::nullopt, a, std::nullopt, b});
    const auto rooms = file.read();
    ASSERT_TRUE(rooms) << rooms.error().describe();
    ASSERT_EQ(rooms->size(), 4u);
    EXPECT_FALSE((*rooms)[0]);
    EXPECT_EQ((*rooms)[1]->name, "a");
    // Ties the record to the place where the writer put the entry, as an offset into the file.
    EXPECT_EQ((*rooms)[1]->entryOffset, file.entry(1));
    EXPECT_FALSE((*rooms)[2]);
    EXPECT_EQ((*rooms)[3]->name, "b");
}

TEST(RoomChunk, OneRoomRecipeReadsBack)
{
    const wadgen::Recipe* recipe = wadgen::findRecipe("oneroom");
    ASSERT_NE(recipe, nullptr);
    const wadgen::Built out = recipe->build();
    ASSERT_TRUE(out.ok()) << out.error;
    const auto chunks = wadgen::test::readContainer(out.bytes);
    ASSERT_TRUE(chunks);
    const auto* header = wadgen::test::findChunk(*chunks, "GEN8");
    const auto* chunk = wadgen::test::findChunk(*chunks, "ROOM");
    ASSERT_NE(header, nullptr);
    ASSERT_NE(chunk, nullptr);
    // The room order in the header is a count followed directly by the room indices, so the first
    // index sits four bytes after the count.
    EXPECT_EQ(wadgen::test::u32At(out.bytes, header->start + 0x80), 1u) << "order count";
    EXPECT_EQ(wadgen::test::u32At(out.bytes, header->start + 0x84), 0u) << "room 0 first";
    // The reader gets the whole file together with the chunk's start and size, not a copy of the
    // chunk. The format version comes from the second byte of the header chunk.
    const auto rooms =
        runner::ReadRoomChunk(out.bytes, chunk->start, static_cast<uint32_t>(chunk->data.size()),
                              static_cast<uint8_t>(header->data[1]));
    ASSERT_TRUE(rooms) << rooms.error().describe();
    ASSERT_EQ(rooms->size(), 1u);
    const auto& room = (*rooms)[0];
    ASSERT_TRUE(room);
    EXPECT_EQ(room->name, "room0");
    EXPECT_EQ(room->width, 640);
    EXPECT_EQ(room->height, 480);
    EXPECT_EQ(room->speed, 30);
    EXPECT_TRUE(room->instances.empty());
    EXPECT_TRUE(room->tiles.empty());
    EXPECT_TRUE(room->layers.empty());
}

TEST(RoomChunk, PhysicsUpdateSpeedFollowsTheMajorVersion)
{
    runner::RoomRecord room;
    room.speed = 30;
    // With the flag set, the given speed is used and its fraction cut off, so 59.9 gives 59 and
    // not 60. Without it, the room's own speed of 30 wins and the argument is ignored.
    EXPECT_EQ(runner::PhysicsUpdateSpeed(room, true, 59.9), 59);
    EXPECT_EQ(runner::PhysicsUpdateSpeed(room, false, 59.9), 30);
    // Speeds no int32 can hold stay defined.
    EXPECT_EQ(runner::PhysicsUpdateSpeed(room, true, 1e30), INT32_MAX);
    EXPECT_EQ(runner::PhysicsUpdateSpeed(room, true, std::nan("")), 0);
}

}  // namespace room_chunk_test
