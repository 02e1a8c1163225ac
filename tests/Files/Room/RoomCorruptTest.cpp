/*
 * Checks what happens when room data in a game file is damaged, at two levels. The first tests
 * build a room in memory with richRoom, overwrite single words through RoomFile and call read(),
 * expecting either an error that names the broken part or, for lists whose offset is zero, an
 * empty list. The later tests patch the bytes of a whole game and run it through RunGameFile,
 * expecting a normal exit and an empty instance map. Those runs share the global tick hooks, the
 * pending room and g_ticks, so each case sets them before its run and puts the hooks and the
 * pending room back after it.
 */
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Room/RoomChunk.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "RoomTestSupport.h"
#include "Support/RunGameFile.h"
#include "wadgen/Recipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

namespace room_corrupt_test
{

using room_test::RoomFile;

namespace
{

// A room that uses every list and every layer kind, so each reference can be damaged.
// Layers: 0 background (with one effect property), 1 instances, 2 assets, 3 tiles.
wadgen::Room richRoom()
{
    wadgen::Room room;
    room.name = "rm_rich";
    room.caption = "Rich";
    // Default items are enough, since the damage goes into offsets and counts. The sizes matter,
    // though: the case for "instance 1" overwrites the second slot of the instance list, so that
    // list needs at least two items.
    room.backgrounds.resize(2);
    room.views.resize(2);
    room.instances.resize(3);
    room.tiles.resize(2);
    room.sequences = {1, 2, 3};

    wadgen::RoomLayer background;
    background.name = "Background";
    background.type = wadgen::kRoomLayerBackground;
    background.effectType = "_filter_blur";
    // This property makes the layer record longer than its 48 fixed bytes, which typeDataAt has to
    // allow for. It also gives the unterminated value case a value offset to overwrite, at layer +
    // 56.
    background.effectProperties = {{0, "g_Radius", "4"}};
    room.layers.push_back(background);

    wadgen::RoomLayer instances;
    instances.type = wadgen::kRoomLayerInstances;
    instances.instanceIds = {100001, 100002};
    room.layers.push_back(instances);

    wadgen::RoomLayer assets;
    assets.type = wadgen::kRoomLayerAssets;
    assets.tiles.resize(1);
    assets.sprites.resize(1);
    assets.sprites[0].name = "spr";
    assets.sequences.resize(1);
    room.layers.push_back(assets);

    wadgen::RoomLayer tiles;
    tiles.type = wadgen::kRoomLayerTiles;
    tiles.tilemap.tilesetIndex = 0;
    tiles.tilemap.width = 2;
    tiles.tilemap.height = 2;
    // One cell for each of the 2 x 2 positions; RichRoomReads expects the same four back.
    tiles.tilemap.cells = {1, 2, 3, 4};
    room.layers.push_back(tiles);
    return room;
}

// Follows two steps: the word at 0x58 of the room entry is the offset of the layer list, and item
// i of that list is the offset of the layer's record. Call it before damaging either of them,
// because it reads the current bytes.
uint32_t layerAt(const RoomFile& f, size_t i)
{
    return f.item(f.word(f.entry(0) + 0x58), i);
}

// File offset of a layer's type data (after its effect properties).
uint32_t typeDataAt(const RoomFile& f, size_t i)
{
    // The word at +44 is the number of effect properties, each taking 12 bytes after the 48 fixed
    // ones. Layer 0 has one property, so its type data starts at 48 + 12 = 60; a layer with none
    // has it at 48. Damaging that count therefore moves the result of later calls.
    const uint32_t layer = layerAt(f, i);
    return layer + 48 + 12 * f.word(layer + 44);
}

// The first offset outside the file, so subtracting n leaves exactly n bytes to read. It grows
// when unterminated appends its text.
uint32_t pastEnd(const RoomFile& f)
{
    return static_cast<uint32_t>(f.bytes.size());
}

// Appends text with no terminator after it and returns its offset.
uint32_t unterminated(RoomFile& f)
{
    // Taken before the bytes are added, so it is the offset of the first letter.
    const uint32_t at = pastEnd(f);
    // Looping over a std::string visits just the three letters; looping over the literal itself
    // would also append its closing zero and so terminate the text.
    for (const char c : std::string("abc"))
    {
        f.bytes.push_back(static_cast<std::byte>(c));
    }
    return at;
}

}  // namespace

// The baseline for the damage cases: the same room must read without an error when nothing is
// changed, or their failures would prove nothing about the damage.
TEST(RoomCorrupt, RichRoomReads)
{
    const RoomFile file = room_test::writeRooms({richRoom()});
    const auto rooms = file.read();
    ASSERT_TRUE(rooms) << rooms.error().describe();
    const auto& r = *(*rooms)[0];
    EXPECT_EQ(r.layers.size(), 4u);
    EXPECT_EQ(r.layers[3].tilemap->cells.size(), 4u);
    EXPECT_EQ(r.sequences.size(), 3u);
}

TEST(RoomCorrupt, DamagedReferencesFailNamingTheChunk)
{
    struct Case
    {
        const char* what;
        std::function<void(RoomFile&)> damage;
        const char* expected;  // part of the message
    };
    // A list is a count word followed by one 4-byte offset per item, so +4 is item 0 and +8 is
    // item 1. Several values sit just beyond a limit: a chunk length of 2 cannot hold the 4-byte
    // count, and an entry placed 0x40 bytes before the end is cut off ahead of its fields at 0x58
    // and 0x5C. Others aim at 32-bit arithmetic: 0x40000001 offsets of 4 bytes come to 2^32 + 4,
    // which would wrap to 4 and seem to fit. Counts such as 0xFFFFFFFF are negative when read as
    // signed.
    const Case cases[] = {
        {"chunk past the end",
         [](RoomFile& f) { f.roomLength = pastEnd(f) - static_cast<uint32_t>(f.roomData) + 1; },
         "past the end"},
        {"chunk without a count", [](RoomFile& f) { f.roomLength = 2; }, "no count"},
        {"room count too large", [](RoomFile& f) { f.put(f.roomData, 0x40000000); }, "do not fit"},
        {"entry past the end", [](RoomFile& f) { f.put(f.roomData + 4, pastEnd(f) + 16); },
         "room 0: entry"},
        {"entry cut by the end of the file",
         [](RoomFile& f) { f.put(f.roomData + 4, pastEnd(f) - 0x40); }, "room 0: entry"},
        {"name past the end", [](RoomFile& f) { f.put(f.entry(0), pastEnd(f)); }, "name"},
        {"unterminated name", [](RoomFile& f) { f.put(f.entry(0), unterminated(f)); },
         "name at offset"},
        {"unterminated caption", [](RoomFile& f) { f.put(f.entry(0) + 4, unterminated(f)); },
         "caption"},
        {"background list past the end",
         [](RoomFile& f) { f.put(f.entry(0) + 0x28, pastEnd(f) - 2); }, "background list"},
        {"view item past the end",
         [](RoomFile& f) { f.put(f.word(f.entry(0) + 0x2C) + 4, pastEnd(f) - 20); }, "view 0"},
        {"instance count overflows",
         [](RoomFile& f) { f.put(f.word(f.entry(0) + 0x30), 0xFFFFFFFF); }, "instance list"},
        {"instance item of offset 0", [](RoomFile& f) { f.put(f.word(f.entry(0) + 0x30) + 8, 0); },
         "instance 1"},
        {"tile item cut by the end",
         [](RoomFile& f) { f.put(f.word(f.entry(0) + 0x34) + 4, pastEnd(f) - 47); }, "tile 0"},
        {"layer count negative", [](RoomFile& f) { f.put(f.word(f.entry(0) + 0x58), 0xFFFFFFFF); },
         "layer count"},
        {"layer count too large", [](RoomFile& f) { f.put(f.word(f.entry(0) + 0x58), 0x7FFFFFFF); },
         "layer count"},
        {"layer record past the end",
         [](RoomFile& f) { f.put(f.word(f.entry(0) + 0x58) + 8, pastEnd(f) - 10); }, "layer 1"},
        {"unterminated layer name", [](RoomFile& f) { f.put(layerAt(f, 0), unterminated(f)); },
         "layer 0 name"},
        {"effect property count too large",
         [](RoomFile& f) { f.put(layerAt(f, 0) + 44, 0x20000000); }, "effect property count"},
        {"effect property count negative",
         [](RoomFile& f) { f.put(layerAt(f, 0) + 44, 0x80000000); }, "effect property count"},
        {"unterminated property value",
         [](RoomFile& f) { f.put(layerAt(f, 0) + 56, unterminated(f)); },
         "effect property 0 value"},
        {"instance id count too large", [](RoomFile& f) { f.put(typeDataAt(f, 1), 0x7FFFFFF0); },
         "instance id count"},
        {"instance id count negative", [](RoomFile& f) { f.put(typeDataAt(f, 1), 0xFFFFFFFE); },
         "instance id count"},
        {"asset tile list past the end",
         [](RoomFile& f) { f.put(typeDataAt(f, 2), pastEnd(f) + 100); }, "layer 2 tile list"},
        {"asset sprite item past the end",
         [](RoomFile& f) { f.put(f.word(typeDataAt(f, 2) + 4) + 4, pastEnd(f) - 43); },
         "layer 2 sprite 0"},
        {"unterminated sprite name",
         [](RoomFile& f) { f.put(f.item(f.word(typeDataAt(f, 2) + 4), 0), unterminated(f)); },
         "layer 2 sprite 0 name"},
        {"asset sequence count overflows",
         [](RoomFile& f) { f.put(f.word(typeDataAt(f, 2) + 8), 0x40000001); },
         "layer 2 sequence list"},
        {"tilemap size overflows",
         [](RoomFile& f) {
             // Width is at +4 and height at +8 of the tile layer's type data. 65536 x 65536 is
             // 2^32, which wraps to 0 in 32 bits, so a size check on the wrapped product would
             // accept the map.
             f.put(typeDataAt(f, 3) + 4, 0x10000);
             f.put(typeDataAt(f, 3) + 8, 0x10000);
         },
         "tilemap of 65536 x 65536"},
        {"tilemap width negative", [](RoomFile& f) { f.put(typeDataAt(f, 3) + 4, 0xFFFFFFFF); },
         "negative size"},
        {"tilemap cells past the end", [](RoomFile& f) { f.put(typeDataAt(f, 3) + 8, 0x1000000); },
         "does not fit"},
        {"sequence list past the end",
         [](RoomFile& f) { f.put(f.entry(0) + 0x5C, pastEnd(f) - 3); }, "sequence list"},
        {"sequence count too large",
         [](RoomFile& f) { f.put(f.word(f.entry(0) + 0x5C), 0x7FFFFFFF); }, "sequence list"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Built afresh for each case, so no damage carries over to the next.
        RoomFile file = room_test::writeRooms({richRoom()});
        c.damage(file);
        const auto rooms = file.read();
        // A case that reads without an error ends the whole test here, since there would be no
        // message to look at; the cases after it do not run.
        ASSERT_FALSE(rooms.ok());
        const std::string& message = rooms.error().message;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(message.rfind("ROOM: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}

TEST(RoomCorrupt, ZeroListOffsetsReadAsEmpty)
{
    RoomFile file = room_test::writeRooms({richRoom()});
    const uint32_t entry = file.entry(0);
    // In order: backgrounds, views, instances, tiles, layers and sequences. A zero here means the
    // list is absent, unlike a zero item offset inside a list, which the damage table expects to
    // fail.
    for (const size_t field : {0x28, 0x2C, 0x30, 0x34, 0x58, 0x5C})
    {
        file.put(entry + field, 0);
    }
    const auto rooms = file.read();
    ASSERT_TRUE(rooms) << rooms.error().describe();
    const auto& r = *(*rooms)[0];
    EXPECT_TRUE(r.backgrounds.empty());
    EXPECT_TRUE(r.views.empty());
    EXPECT_TRUE(r.instances.empty());
    EXPECT_TRUE(r.tiles.empty());
    EXPECT_TRUE(r.layers.empty());
    EXPECT_TRUE(r.sequences.empty());
}

TEST(RoomCorrupt, ListCountsPastEightStillMustFitTheFile)
{
    // Only eight backgrounds are used, but a count whose offset table runs off the file is
    // still a damaged list.
    RoomFile file = room_test::writeRooms({richRoom()});
    // 0x3FFFFFFF offsets of 4 bytes take 0xFFFFFFFC bytes, and the count word before them brings
    // the total to 2^32, or 0 in 32 bits. The list must be refused even so.
    file.put(file.word(file.entry(0) + 0x28), 0x3FFFFFFF);
    EXPECT_FALSE(file.read().ok());
}

namespace
{

// Counts audio ticks in the current run. It is a global because the hook lambdas capture nothing;
// each case sets it to 0 before running.
int g_ticks = 0;

// The objects recipe with the id of its third placed instance (100003) replaced.
wadgen::Bytes ObjectsWithThirdId(uint32_t id)
{
    wadgen::Bytes bytes = wadgen::findRecipe("objects")->build().bytes;
    // 100003 is 0x000186A3, stored with its lowest byte first.
    const std::byte original[4] = {std::byte{0xA3}, std::byte{0x86}, std::byte{0x01},
                                   std::byte{0x00}};
    // Takes the first match in the file, so it relies on these four bytes not occurring earlier in
    // the recipe.
    const auto at =
        std::search(bytes.begin(), bytes.end(), std::begin(original), std::end(original));
    EXPECT_NE(at, bytes.end());
    // The expectation above does not stop the function, so the loop tests for a failed search
    // itself and then writes nothing.
    for (int i = 0; i < 4 && at != bytes.end(); ++i)
    {
        at[i] = static_cast<std::byte>(id >> (8 * i));
    }
    return bytes;
}

}  // namespace

// A damaged ROOM chunk may place instances under any id. The game runs a few frames and ends:
// the room end deletes each instance once, whatever its id, and the shutdown finds none left.
TEST(RoomCorrupt, PlacedInstancesWithDamagedIdsAreDeletedOnce)
{
    struct Case
    {
        const char* name;
        uint32_t id;
    };
    // The first three ids keep the low byte 0xA3 of 100003 and change the other three: 0xFFFFFFA3
    // is -93 as a signed number, and 0xA3 is 163. The last one makes two placed instances share an
    // id.
    const Case cases[] = {
        {"a negative id", 0xFFFFFFA3u},
        {"a large negative id", 0x808080A3u},
        {"an id below the instance range", 0xA3u},
        {"the id of another placed instance", 100001u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        runner::g_frameTickHooks = runner::FrameTickHooks{};
        runner::g_pendingRoom = -1;
        g_ticks = 0;
        // The third tick sets the pending room, which is how the test ends the run; the later
        // check for exactly 3 ticks shows that no further frame ticked.
        runner::g_frameTickHooks.audioTick = [] {
            if (++g_ticks == 3)
            {
                runner::g_pendingRoom = -100;
            }
        };
        std::string printed;
        const int code =
            runtest::RunGameFile(ObjectsWithThirdId(c.id), "game.win", nullptr, &printed);
        // Removes the hook again, so that it does not count or end a run started by a later test.
        runner::g_frameTickHooks = runner::FrameTickHooks{};
        runner::g_pendingRoom = -1;
        EXPECT_EQ(code, 0) << printed;
        EXPECT_EQ(g_ticks, 3);
        // Looked at after the run has returned, so it covers both the room end and the shutdown.
        EXPECT_EQ(runner::g_instanceMap.Count(), 0);
    }
}

namespace
{

// The objects recipe with the eight bytes from the second byte of its third placed instance's id
// (100003) on replaced: the id's upper three bytes, the instance's creation code and the first
// byte of its horizontal scale (file offset 717 of the recipe).
wadgen::Bytes ObjectsWithEightBytesAtThirdId(const uint8_t (&damage)[8], size_t* offset)
{
    wadgen::Bytes bytes = wadgen::findRecipe("objects")->build().bytes;
    const std::byte original[4] = {std::byte{0xA3}, std::byte{0x86}, std::byte{0x01},
                                   std::byte{0x00}};
    const auto at =
        std::search(bytes.begin(), bytes.end(), std::begin(original), std::end(original));
    EXPECT_NE(at, bytes.end());
    *offset = static_cast<size_t>(at - bytes.begin()) + 1;
    // Starts one byte into the id, so its low byte 0xA3 stays. Bytes 1 to 3 finish the id, 4 to 7
    // are the creation code and 8 is the first byte of the scale.
    for (int i = 0; i < 8 && at != bytes.end(); ++i)
    {
        at[1 + i] = static_cast<std::byte>(damage[i]);
    }
    return bytes;
}

}  // namespace

// The damaged file that once ended in a double free: the runner starts on it through its real
// entry, runs three frames and ends with exit code 0, every instance deleted once.
TEST(RoomCorrupt, EightDamagedBytesOfAPlacedInstanceEndCleanly)
{
    struct Case
    {
        const char* name;
        uint8_t damage[8];
    };
    // Traced for the mixed bytes, lowest byte first: the id becomes 0xBEADDEA3, the creation code
    // 0x452301EF, and the scale's first byte 0x67. With all bits clear the id is 0xA3 and the
    // creation code 0.
    const Case cases[] = {
        {"all bits set", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"all bits clear", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"high bits", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
        {"mixed bytes", {0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x23, 0x45, 0x67}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        size_t offset = 0;
        const wadgen::Bytes bytes = ObjectsWithEightBytesAtThirdId(c.damage, &offset);
        // The id starts at 716 and the damage one byte later. If the recipe's layout changes, this
        // reports that the damage has moved, while the run below still goes ahead.
        EXPECT_EQ(offset, 717u);
        runner::g_frameTickHooks = runner::FrameTickHooks{};
        runner::g_pendingRoom = -1;
        g_ticks = 0;
        runner::g_frameTickHooks.audioTick = [] {
            if (++g_ticks == 3)
            {
                runner::g_pendingRoom = -100;
            }
        };
        std::string printed;
        const int code = runtest::RunGameFile(bytes, "game.win", nullptr, &printed);
        runner::g_frameTickHooks = runner::FrameTickHooks{};
        runner::g_pendingRoom = -1;
        EXPECT_EQ(code, 0) << printed;
        EXPECT_EQ(g_ticks, 3);
        EXPECT_EQ(runner::g_instanceMap.Count(), 0);
    }
}

}  // namespace room_corrupt_test
