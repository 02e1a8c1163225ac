/*
 * Checks how the bytes of an object chunk become a table of object types, and that broken chunks
 * end in an error. Each test describes objects, has wadgen write them into a data file in memory
 * and passes the bytes, the chunk's offset and length and a format version to Object_Load. Tests
 * of good data mostly go through the fixture's LoadObjects and then look at records and event
 * handlers. Tests of bad data build the file separately, so that they can change its bytes or lay
 * out the chunk by hand before loading. Every test builds its own files, so none depends on
 * another.
 */
#include "Files/Object/ObjectChunk.h"

#include "ObjectFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace object_chunk_test
{

using namespace objtest;
using runner::ObjectTable;
using runner::ObjectTypeRecord;

namespace
{

// An object whose every field holds a distinct value.
wadgen::ObjectType Distinct()
{
    // Parent 0 means the tests have to place another object in front of this one.
    wadgen::ObjectType o = Obj("obj_player", 0);
    o.sprite = 7;
    o.visible = false;
    o.solid = true;
    o.depth = -100;
    o.persistent = true;
    o.mask = 3;
    o.usesPhysics = true;
    o.sensor = true;
    o.shapeKind = 2;
    o.density = 1.5f;
    o.restitution = 0.25f;
    o.collisionGroup = -4;
    o.linearDamping = 0.75f;
    o.angularDamping = 0.125f;
    o.friction = 0.6f;
    o.awake = false;
    o.kinematic = true;
    // No two coordinates are equal, so swapped axes or a reader that is off by one value would
    // show.
    o.points = {{1.0f, 2.0f}, {-3.5f, 4.0f}, {0.0f, -8.25f}};
    o.events = {{0, 0, 11}, {3, 2, 12}};
    return o;
}

}  // namespace

TEST(ObjectChunk, FieldsReadBackPerFormatVersion)
{
    const struct
    {
        // The versions sit on both sides of the two format changes: 5 and 6 for the physics block,
        // 8 and 9 for friction, awake and kinematic.
        unsigned version;
        bool physics;   // the physics block is stored
        bool friction;  // friction, awake and kinematic are stored
    } cases[] = {
        {5, false, false}, {6, true, false}, {8, true, false}, {9, true, true}, {17, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        // Distinct sits at index 1, so its record also shows that the parent index 0 and the
        // record's own index are kept apart.
        const auto table = LoadObjects({Obj("obj_base"), Distinct()}, c.version);
        ASSERT_TRUE(table.ok()) << table.error().describe();
        const ObjectTypeRecord* o = table->find(1);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->index, 1);
        EXPECT_EQ(o->name, "obj_player");
        EXPECT_EQ(o->sprite, 7);
        EXPECT_FALSE(o->visible());
        EXPECT_TRUE(o->solid());
        EXPECT_TRUE(o->persistent());
        // The flags hold other bits as well, so only this one is masked out and compared.
        EXPECT_EQ(o->flags & runner::kObjectTreeAllowed, runner::kObjectTreeAllowed);
        EXPECT_EQ(o->depth, -100);
        EXPECT_EQ(o->parentIndex, 0);
        EXPECT_EQ(o->mask, 3);
        // Before format 6 the object's physics values are not in the file, and the record has to
        // show zeros and no points rather than bytes of the next field.
        EXPECT_EQ(o->physics.usesPhysics, c.physics);
        EXPECT_EQ(o->physics.sensor, c.physics);
        EXPECT_EQ(o->physics.shapeKind, c.physics ? 2 : 0);
        EXPECT_EQ(o->physics.density, c.physics ? 1.5f : 0.0f);
        EXPECT_EQ(o->physics.restitution, c.physics ? 0.25f : 0.0f);
        EXPECT_EQ(o->physics.collisionGroup, c.physics ? -4 : 0);
        EXPECT_EQ(o->physics.linearDamping, c.physics ? 0.75f : 0.0f);
        EXPECT_EQ(o->physics.angularDamping, c.physics ? 0.125f : 0.0f);
        ASSERT_EQ(o->physics.shapePoints.size(), c.physics ? 3u : 0u);
        if (c.physics)
        {
            EXPECT_EQ(o->physics.shapePoints[1].x, -3.5f);
            EXPECT_EQ(o->physics.shapePoints[2].y, -8.25f);
        }
        // Formats 6 to 8 give every object the same physics defaults.
        if (c.friction)
        {
            EXPECT_EQ(o->physics.friction, 0.6f);
            EXPECT_FALSE(o->physics.awake);
            EXPECT_TRUE(o->physics.kinematic);
        }
        else if (c.physics)
        {
            // Distinct asks for friction 0.6, not awake and kinematic. These formats cannot store
            // that, so each of the three defaults differs from what the object was given.
            EXPECT_EQ(o->physics.friction, 0.2f);
            EXPECT_TRUE(o->physics.awake);
            EXPECT_FALSE(o->physics.kinematic);
        }
        // The event table follows the points in every version.
        EXPECT_EQ(CodeOf(*table, 1, 0, 0), 11);
        EXPECT_EQ(CodeOf(*table, 1, 3, 2), 12);

        // The base object keeps the ordinary flags, so nothing of its neighbour's hidden and solid
        // state has leaked into it.
        const ObjectTypeRecord* base = table->find(0);
        ASSERT_NE(base, nullptr);
        EXPECT_TRUE(base->visible());
        EXPECT_FALSE(base->solid());
    }
}

TEST(ObjectChunk, EventsAreKeyedByTypeAndNumberWithTheirCodeIndices)
{
    wadgen::ObjectType o = Obj("obj_a");
    // Each entry is event type, event number and code index. They are listed out of order on
    // purpose, so the lookups cannot rely on position.
    o.events = {
        {3, 1, 40},            // Begin Step
        {0, 0, 41},            // Create
        {4, 1, 42},            // collision with object 1
        {7, 10, 43},           // User Defined 0
        {3, 0, 44},            // Step
        {8, 0, std::nullopt},  // Draw with no action
        {3, 1, 45},            // Begin Step again: the later handler wins
    };
    const auto table = LoadObjects({o, Obj("obj_b")});
    ASSERT_TRUE(table.ok()) << table.error().describe();
    EXPECT_EQ(CodeOf(*table, 0, 0, 0), 41);
    EXPECT_EQ(CodeOf(*table, 0, 3, 0), 44);
    EXPECT_EQ(CodeOf(*table, 0, 3, 1), 45);
    EXPECT_EQ(CodeOf(*table, 0, 4, 1), 42);
    EXPECT_EQ(CodeOf(*table, 0, 7, 10), 43);
    // The event exists without code, which reads as -1; -2 is the helper's answer when there is no
    // handler at all.
    EXPECT_EQ(CodeOf(*table, 0, 8, 0), -1);
    EXPECT_EQ(CodeOf(*table, 0, 3, 2), -2);  // no End Step
    EXPECT_EQ(CodeOf(*table, 0, 1, 0), -2);  // no Destroy: type 1 has an empty list
    EXPECT_EQ(OwnerOf(*table, 0, 3, 0), 0);
    // Seven entries were written, but the two for type 3, number 1 share one key, which leaves
    // six.
    EXPECT_EQ(table->find(0)->events.size(), 6u);
    EXPECT_TRUE(table->find(1)->events.empty());
}

TEST(ObjectChunk, EmptyIndicesStayAbsentAndTheInternalObjectComesLast)
{
    // The gap at index 1 must not move obj_c down: it stays at 2, and the added internal object
    // takes 3, the number of listed entries.
    const auto table = LoadObjects({Obj("obj_a"), std::nullopt, Obj("obj_c")});
    ASSERT_TRUE(table.ok()) << table.error().describe();
    ASSERT_EQ(table->objects.size(), 4u);
    EXPECT_EQ(table->find(1), nullptr);
    EXPECT_EQ(table->find(2)->name, "obj_c");
    EXPECT_EQ(table->internalObject, 3);
    const ObjectTypeRecord* internal = table->find(3);
    ASSERT_NE(internal, nullptr);
    EXPECT_EQ(internal->name, "__VKInternalObject__3");
    EXPECT_TRUE(internal->events.empty());
    EXPECT_EQ(internal->parent, -1);
    EXPECT_EQ(internal->sprite, -1);
    EXPECT_EQ(internal->flags, runner::kObjectStartFlags);
    // Lookups just past either end give null instead of reading outside the table.
    EXPECT_EQ(table->find(4), nullptr);
    EXPECT_EQ(table->find(-1), nullptr);

    // With no objects at all the internal one still exists, at index 0 and with that number in its
    // name.
    const auto empty = LoadObjects({});
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->internalObject, 0);
    EXPECT_EQ(empty->find(0)->name, "__VKInternalObject__0");
}

TEST(ObjectChunk, SpriteBit31IsAMarkerOnlyWhenBits28To30AreClear)
{
    const struct
    {
        // The top four bits decide. 0x80000005 has 1000 there, so bit 31 is taken off and sprite 5
        // remains. 0x90000005 has 1001, so the word is kept whole and counts as no marker, and -1
        // has all four set.
        uint32_t word;
        int32_t sprite;
        bool marker;
    } cases[] = {
        {5, 5, false},
        {0x80000005u, 5, true},
        {0xFFFFFFFFu, -1, false},  // -1 stays -1
        {0x90000005u, static_cast<int32_t>(0x90000005u), false},
        {0x80000000u, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.word);
        wadgen::ObjectType o = Obj("obj");
        o.sprite = static_cast<int32_t>(c.word);
        const auto table = LoadObjects({o});
        ASSERT_TRUE(table.ok());
        EXPECT_EQ(table->find(0)->sprite, c.sprite);
        // The marker is reported on the table, not on the object whose sprite word carried it.
        EXPECT_EQ(table->spriteMarker, c.marker);
    }
}

TEST(ObjectChunk, DamagedChunksAreErrors)
{
    // Offsets into the one object's entry (format 17): the fixed fields take 80 bytes, the one
    // shape point 8, then the event type count and the list offsets.
    const struct
    {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing and work
        // only on the chunk they are given.
        void (*damage)(test::BuiltChunk&);
    } cases[] = {
        {"empty chunk", [](test::BuiltChunk& b) { b.length = 0; }},
        {"chunk past the end of the file",
         [](test::BuiltChunk& b) { b.length = static_cast<uint32_t>(b.file.size()); }},
        {"huge object count", [](test::BuiltChunk& b) { b.putU32(b.dataOffset, 0x40000000); }},
        {"object offsets cut short", [](test::BuiltChunk& b) { b.length = 5; }},
        {"entry outside the file",
         [](test::BuiltChunk& b) { b.putU32(b.dataOffset + 4, 0xFFFFFF00); }},
        {"entry cut by the end of the file",
         [](test::BuiltChunk& b) {
             // The entry starts inside the file, but only 40 of its 80 fixed bytes fit.
             b.putU32(b.dataOffset + 4, static_cast<uint32_t>(b.file.size() - 40));
         }},
        {"name outside the file",
         [](test::BuiltChunk& b) { b.putU32(b.u32(b.dataOffset + 4), 0xFFFFFFF0); }},
        {"negative point count",
         [](test::BuiltChunk& b) { b.putU32(b.u32(b.dataOffset + 4) + 64, 0xFFFFFFFF); }},
        {"huge point count",
         [](test::BuiltChunk& b) { b.putU32(b.u32(b.dataOffset + 4) + 64, 0x10000000); }},
        {"huge event type count",
         [](test::BuiltChunk& b) { b.putU32(b.u32(b.dataOffset + 4) + 88, 0x20000000); }},
        {"event list outside the file",
         [](test::BuiltChunk& b) { b.putU32(b.u32(b.dataOffset + 4) + 92, 0xFFFFFFFC); }},
        {"huge event count",
         [](test::BuiltChunk& b) { b.putU32(b.u32(b.u32(b.dataOffset + 4) + 92), 0x20000000); }},
        {"event entry outside the file",
         [](test::BuiltChunk& b) {
             // With 8 bytes left, the event entry's field at offset 8 already lies past the end.
             b.putU32(b.u32(b.u32(b.dataOffset + 4) + 92) + 4,
                      static_cast<uint32_t>(b.file.size() - 8));
         }},
        {"action record outside the file",
         [](test::BuiltChunk& b) {
             // Follows the stored offsets down: object entry, its first event list at 92, then
             // that list's first event. The action record's offset is 8 bytes into the event.
             const uint32_t entry = b.u32(b.u32(b.u32(b.dataOffset + 4) + 92) + 4);
             b.putU32(entry + 8, static_cast<uint32_t>(b.file.size() - 20));
         }},
    };
    // One point and one event fix the offsets used above: 80 + 8 = 88 for the event type count and
    // 92 for the first list offset. Changing this object means changing those numbers.
    wadgen::ObjectType o = Obj("obj");
    o.points = {{1.0f, 1.0f}};
    o.events = {{0, 0, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Built anew for each case, because the damage is written into the file's bytes.
        auto built = BuildObjects({o});
        // Sanity: the undamaged file loads.
        ASSERT_TRUE(runner::Object_Load(built.bytes(), built.dataOffset, built.length, 17).ok());
        c.damage(built);
        const auto table = runner::Object_Load(built.bytes(), built.dataOffset, built.length, 17);
        EXPECT_FALSE(table.ok());
    }
}

TEST(ObjectChunk, RecordsReusedOverAndOverAreRefusedInsteadOfReadForHours)
{
    // Every object entry and every event-type slot points at the same list of 4000 events:
    // read naively that is billions of entries from a file of a few hundred kilobytes.
    constexpr uint32_t kObjects = 2000;
    // Read naively this makes 2,000 x 4,000 x 4,000 = 32 billion event entries.
    constexpr uint32_t kEvents = 4000;
    wadgen::DataFile file;
    file.addChunk("OBJT", [&](wadgen::ChunkWriter& w) {
        // The labels are used before their place is known; binding them later settles where all
        // the references point.
        const wadgen::Label entry = file.newLabel();
        const wadgen::Label list = file.newLabel();
        const wadgen::Label event = file.newLabel();
        w.u32(kObjects);
        for (uint32_t i = 0; i < kObjects; ++i)
        {
            w.recordRef(entry);
        }
        w.bind(entry);
        // The layout by hand: 24 + 4 + 4 + 48 = 80 fixed bytes. The point count at offset 64 falls
        // in the zeros, so the event type count follows directly.
        w.zeros(24);
        w.i32(-1);  // parent
        w.i32(-1);  // mask
        w.zeros(48);
        w.u32(kEvents);  // event type count
        for (uint32_t t = 0; t < kEvents; ++t)
        {
            w.recordRef(list);
        }
        w.bind(list);
        w.u32(kEvents);
        for (uint32_t e = 0; e < kEvents; ++e)
        {
            w.recordRef(event);
        }
        w.bind(event);
        w.zeros(12);
    });
    const auto built = test::BuildAndFind(file, "OBJT");
    const auto table = runner::Object_Load(built.bytes(), built.dataOffset, built.length, 17);
    // No single offset here leaves the file, so the refusal has to come from the amount of
    // repeated reading.
    EXPECT_FALSE(table.ok());
}

}  // namespace object_chunk_test
