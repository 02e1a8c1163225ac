/*
 * Turns the ROOM chunk into room records, walking from the chunk's offset table to each entry and
 * from there to the lists the entry points at. A record's size is checked through RoomFileReader
 * first, and its fields are then read by plain dereference, so the sizes asked for and the fields
 * read must change together. The first failure ends the read and travels up as an error, with no
 * partial result. Two sets of claims live as long as the walk over the table, which is how a
 * record named twice is noticed across rooms.
 */
#include "Files/Room/RoomChunk.h"

#include "Files/Room/RoomFileReader.h"
#include "Files/Room/RoomLayerData.h"
#include "Platform/ByteReader.h"

#include <cstdint>
#include <string>

namespace runner
{

namespace
{

// Bytes of the entry each reader needs: the fields below 0x38 always, the physics fields from
// format version 6 on, the layer data offset from format level 2 on, the sequence list offset
// from format level 3 on.
constexpr size_t kEntryBaseSize = 0x38;
constexpr size_t kEntryPhysicsEnd = 0x58;
constexpr size_t kEntryLayerEnd = 0x5C;
constexpr size_t kEntrySequenceEnd = 0x60;

// Offsets from the start of an entry. Code that seeks must add the entry's own file offset,
// because the readers work in whole-file positions.
constexpr size_t kEntryFlags = 0x24;
constexpr size_t kEntryPhysics = 0x38;
constexpr size_t kEntryGravity = 0x4C;
constexpr size_t kEntryLayers = 0x58;
constexpr size_t kEntrySequences = 0x5C;

constexpr uint16_t kFlagViewsEnabled = 0x1;
constexpr uint16_t kFlagClearWithWindowColour = 0x2;
constexpr uint16_t kFlagKeepDisplayBuffer = 0x4;

// Takes four bytes and treats a value other than zero as true. The unchecked dereference relies on
// the caller having had the record's size checked.
bool flag(ByteReader& in)
{
    return *in.i32() != 0;
}

// The order of the statements is the file layout, since each read moves the cursor. Ten fields of
// 4 bytes make the 40 of kRoomBackgroundEntrySize; a field more here without a larger size would
// read past what was checked.
RoomBackgroundEntry readBackground(ByteReader& in)
{
    RoomBackgroundEntry b;
    b.visible = flag(in);
    b.foreground = flag(in);
    b.index = *in.i32();
    b.x = *in.i32();
    b.y = *in.i32();
    b.tileHorizontally = flag(in);
    b.tileVertically = flag(in);
    b.horizontalSpeed = *in.i32();
    b.verticalSpeed = *in.i32();
    b.stretch = flag(in);
    return b;
}

// Fourteen fields of 4 bytes, matching the 56 of kRoomViewEntrySize.
RoomViewEntry readView(ByteReader& in)
{
    RoomViewEntry v;
    v.visible = flag(in);
    v.viewX = *in.i32();
    v.viewY = *in.i32();
    v.viewWidth = *in.i32();
    v.viewHeight = *in.i32();
    v.portX = *in.i32();
    v.portY = *in.i32();
    v.portWidth = *in.i32();
    v.portHeight = *in.i32();
    v.borderX = *in.i32();
    v.borderY = *in.i32();
    v.speedX = *in.i32();
    v.speedY = *in.i32();
    v.object = *in.i32();
    return v;
}

// Twelve fields of 4 bytes, matching the 48 of kRoomInstanceEntrySize; integers and floats are
// mixed, so a swapped pair would still read but give nonsense.
RoomInstanceEntry readInstance(ByteReader& in)
{
    RoomInstanceEntry e;
    e.x = *in.i32();
    e.y = *in.i32();
    e.objectIndex = *in.i32();
    e.id = *in.i32();
    e.creationCode = *in.i32();
    e.xScale = *in.f32();
    e.yScale = *in.f32();
    e.imageSpeed = *in.f32();
    e.imageIndex = *in.i32();
    e.colour = *in.u32();
    e.rotation = *in.f32();
    e.preCreationCode = *in.i32();
    return e;
}

// Reads the records of one list with `read`, each item already checked to hold `itemSize`.
template <typename T, typename ReadFn>
Result<std::vector<T>> readList(const RoomFileReader& reader, uint32_t offset, size_t itemSize,
                                std::string_view what, size_t maxItems, ReadFn read)
{
    const auto items = reader.list(offset, itemSize, what, maxItems);
    if (!items)
    {
        return items.error();
    }
    std::vector<T> out;
    out.reserve(items->size());
    for (const uint32_t item : *items)
    {
        // Item offsets count from the start of the file, so each item gets a new reader over the
        // whole file and the entry's own cursor stays where it was.
        ByteReader in(reader.file());
        in.seek(item);
        out.push_back(read(in));
    }
    return out;
}

// The format level outranks the format version, and the highest level is tested first because
// level 3 also passes the test for 2. Version 5 with level 2 needs 0x5C bytes although its physics
// fields are not read; version 6 with level 0 needs 0x58, version 5 with level 0 just 0x38.
size_t entrySize(unsigned formatVersion, int16_t formatLevel)
{
    if (formatLevel >= 3)
    {
        return kEntrySequenceEnd;
    }
    if (formatLevel >= 2)
    {
        return kEntryLayerEnd;
    }
    return formatVersion >= kRoomPhysicsFormatVersion ? kEntryPhysicsEnd : kEntryBaseSize;
}

}  // namespace

// Version-2 games run at the game's speed, others at the room's own. The fraction is dropped, so
// 59.94 gives 59; zero, negative values and NaN give 0, NaN because the test is negated; 3e9 is
// held at INT32_MAX.
int32_t PhysicsUpdateSpeed(const RoomRecord& room, bool version2, double gameSpeed)
{
    if (!version2)
    {
        return room.speed;
    }
    // The header's speed is a float from the file: keep the conversion defined for any value.
    if (!(gameSpeed > 0.0))
    {
        return 0;
    }
    return gameSpeed >= double(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(gameSpeed);
}

Result<RoomRecord> ReadRoomEntry(std::span<const std::byte> file, uint32_t entryOffset,
                                 size_t index, unsigned formatVersion, RecordClaims* layerClaims,
                                 size_t chunkEnd)
{
    RecordClaims ownClaims;
    const RoomFileReader reader(file, chunkEnd, "ROOM: room " + std::to_string(index));
    // The format level sits in the flag word; read it first to know how long the entry is.
    auto head = reader.record(entryOffset, kEntryFlags + 4, "entry");
    if (!head)
    {
        return head.error();
    }
    head->seek(entryOffset + kEntryFlags + 2);
    // Signed, so a stored 0xFFFF is level -1 and counts as an entry without layers or sequences.
    const int16_t formatLevel = *head->i16();
    // Starts again at the entry's first byte, this time with the full size checked, which is what
    // the dereferences below depend on.
    auto entry = reader.record(entryOffset, entrySize(formatVersion, formatLevel), "entry");
    if (!entry)
    {
        return entry.error();
    }
    ByteReader& in = *entry;

    RoomRecord room;
    room.entryOffset = entryOffset;
    room.formatLevel = formatLevel;
    auto name = reader.text(*in.u32(), "name");
    if (!name)
    {
        return name.error();
    }
    room.name = std::move(*name);
    auto caption = reader.text(*in.u32(), "caption");
    if (!caption)
    {
        return caption.error();
    }
    room.caption = std::move(*caption);
    room.width = *in.i32();
    room.height = *in.i32();
    room.speed = *in.i32();
    room.persistent = flag(in);
    room.backgroundColour = *in.u32();
    room.showBackgroundColour = flag(in);
    room.creationCode = *in.i32();
    const uint16_t flags = *in.u16();
    room.viewsEnabled = (flags & kFlagViewsEnabled) != 0;
    room.clearWithWindowColour = (flags & kFlagClearWithWindowColour) != 0;
    // The file's bit asks to keep the buffer while the record says whether to clear it, hence the
    // inverted test: flags of 0x5 enable views and turn the clear off.
    room.clearDisplayBuffer = (flags & kFlagKeepDisplayBuffer) == 0;
    in.skip(2);  // the format level, read above
    const uint32_t backgroundList = *in.u32();
    const uint32_t viewList = *in.u32();
    const uint32_t instanceList = *in.u32();
    const uint32_t tileList = *in.u32();

    auto backgrounds =
        readList<RoomBackgroundEntry>(reader, backgroundList, kRoomBackgroundEntrySize,
                                      "background", kRoomBackgroundSlots, readBackground);
    if (!backgrounds)
    {
        return backgrounds.error();
    }
    room.backgrounds = std::move(*backgrounds);
    auto views = readList<RoomViewEntry>(reader, viewList, kRoomViewEntrySize, "view",
                                         kRoomViewCount, readView);
    if (!views)
    {
        return views.error();
    }
    room.views = std::move(*views);
    // SIZE_MAX sets no cap of the room's own on instances, unlike backgrounds and views, which
    // have a fixed number of slots.
    auto instances = readList<RoomInstanceEntry>(reader, instanceList, kRoomInstanceEntrySize,
                                                 "instance", SIZE_MAX, readInstance);
    if (!instances)
    {
        return instances.error();
    }
    room.instances = std::move(*instances);
    auto tiles = readList<RoomTileEntry>(reader, tileList, kRoomTileEntrySize, "tile", SIZE_MAX,
                                         ReadTileEntry);
    if (!tiles)
    {
        return tiles.error();
    }
    room.tiles = std::move(*tiles);

    // This condition and the two level checks below must agree with entrySize, or a seek would
    // land beyond the checked bytes.
    if (formatVersion >= kRoomPhysicsFormatVersion)
    {
        in.seek(entryOffset + kEntryPhysics);
        room.physicsWorld = flag(in);
        in.seek(entryOffset + kEntryGravity);
        room.gravityX = *in.f32();
        room.gravityY = *in.f32();
        room.pixelsToMetres = *in.f32();
    }
    if (formatLevel >= 2)
    {
        in.seek(entryOffset + kEntryLayers);
        auto layers =
            ReadRoomLayerData(reader, *in.u32(), layerClaims != nullptr ? *layerClaims : ownClaims);
        if (!layers)
        {
            return layers.error();
        }
        room.layers = std::move(*layers);
    }
    if (formatLevel >= 3)
    {
        in.seek(entryOffset + kEntrySequences);
        const uint32_t sequenceList = *in.u32();
        if (sequenceList != 0)
        {
            // Unlike the lists above, this one holds its values inline after the count, so at
            // first just the count's 4 bytes can be checked.
            auto list = reader.record(sequenceList, 4, "sequence list");
            if (!list)
            {
                return list.error();
            }
            const uint32_t count = *list->u32();
            // The count is cast to a signed type below; without this test 0xFFFFFFFF would arrive
            // there as -1.
            if (count > INT32_MAX)
            {
                return reader.fail(
                    "sequence list count " + std::to_string(count) + " does not fit the chunk",
                    sequenceList);
            }
            // Goes on from the same cursor, which now stands just past the count.
            auto sequences = reader.int32Array(*list, static_cast<int32_t>(count), "sequence list");
            if (!sequences)
            {
                return sequences.error();
            }
            room.sequences = std::move(*sequences);
        }
    }
    return room;
}

Result<std::vector<std::optional<RoomRecord>>> ReadRoomChunk(std::span<const std::byte> file,
                                                             size_t dataOffset, uint32_t length,
                                                             unsigned formatVersion)
{
    const ByteReader whole(file);
    const auto data = whole.slice(dataOffset, length);
    if (!data)
    {
        return Error{"ROOM: the chunk runs past the end of the file", dataOffset};
    }
    ByteReader in(*data);
    const auto count = in.u32();
    if (!count)
    {
        return Error{"ROOM: the chunk has no count", dataOffset};
    }
    // Makes the unchecked read in the loop valid: a chunk of 12 bytes holds the count and two
    // offsets, so a count of 3 is refused.
    if (!in.fits(*count, 4))
    {
        return Error{"ROOM: " + std::to_string(*count) + " entries do not fit the chunk",
                     dataOffset};
    }
    // Grown as rooms are read, not reserved by the count: a room record is a hundred times the
    // size of its entry in the list.
    std::vector<std::optional<RoomRecord>> rooms;
    RecordClaims entries;
    RecordClaims layers;
    for (uint32_t i = 0; i < *count; ++i)
    {
        const uint32_t entry = *in.u32();
        // An empty slot still takes a place, so a room's position in the result equals its index
        // in the table: offsets 0x100, 0, 0x200 give three elements with the middle one empty.
        if (entry == 0)
        {
            rooms.emplace_back();
            continue;
        }
        // Claimed before the entry is decoded, so a table repeating one offset fails at the second
        // mention. Empty slots never get here and may repeat.
        if (!entries.Claim(entry))
        {
            const Error shared = SharedRecordError("room", i, entry);
            return Error{"ROOM: " + shared.message, shared.offset};
        }
        // The same layer claims go to each room, so a layer record used by two rooms is refused as
        // well as one used twice in a single room.
        auto room = ReadRoomEntry(file, entry, i, formatVersion, &layers, dataOffset + length);
        if (!room)
        {
            return room.error();
        }
        rooms.emplace_back(std::move(*room));
    }
    return rooms;
}

}  // namespace runner
