/*
 * Turns the chunk's bytes into an ObjectTable and has it linked. ReadObjectEntries walks the
 * offset table and hands each non-zero offset to one EntryReader, which builds the object's record
 * and adds its handlers to the shared table.events; the record's own map holds only row numbers
 * into that vector. The first error ends the load and the half-filled table is dropped.
 * Object_Load then links the table and appends the internal object last, so linking never sees it.
 */
#include "Files/Object/ObjectChunk.h"

#include "Files/Object/ObjectLinking.h"
#include "Platform/ByteReader.h"

#include <chrono>
#include <string>
#include <string_view>

namespace runner
{

namespace
{

constexpr size_t kCommonFieldsSize = 32;
constexpr size_t kEventEntrySize = 12;
constexpr size_t kActionCodeIndexAt = 32;
constexpr float kDefaultFriction = 0.2f;

// Sprite words whose bits 28 to 30 are clear carry a marker in bit 31.
constexpr uint32_t kSpriteMarkerTest = 0x70000000u;
constexpr uint32_t kSpriteMarkerBit = 0x80000000u;

// Reads one entry. `budget` bounds the words read over the whole chunk: a sound file stores
// every list and point once, so a chunk whose records are reused over and over (which could
// make the reader loop for hours) runs out of it.
class EntryReader
{
public:
    // The table is held by reference and must outlive the reader. One reader has to serve the
    // whole chunk, since a new one would start with a fresh budget; a file of 400 bytes gives 100
    // units.
    EntryReader(std::span<const std::byte> file, unsigned formatVersion, ObjectTable& table)
        : file_(file),
          in_(file),
          formatVersion_(formatVersion),
          table_(table),
          budget_(file.size() / 4)
    {}

    // Reads front to back, so the order of the reads is the file format. Handlers go into the
    // table as they are met, so a failure can leave rows there that no record names; the caller
    // must then discard the table.
    Result<ObjectTypeRecord> read(int32_t index, uint32_t offset)
    {
        index_ = index;
        ObjectTypeRecord record;
        record.index = index;
        if (!in_.seek(offset))
        {
            return fail("the entry lies outside the file", offset);
        }
        // 32 bytes below format 6, 32 + 36 = 68 in formats 6 to 8, and 32 + 48 = 80 from format 9
        // on. Checking the sum once is what lets the reads of these fields dereference their
        // results without a test of their own.
        const size_t fixed =
            kCommonFieldsSize + (formatVersion_ >= kObjectPhysicsFormatVersion
                                     ? (formatVersion_ >= kObjectFrictionFormatVersion ? 48 : 36)
                                     : 0);
        if (in_.remaining() < fixed)
        {
            return fail("the entry runs past the end of the file", offset);
        }
        const uint32_t nameOffset = *in_.u32();
        if (nameOffset != 0)
        {
            const auto name = in_.cstringAt(nameOffset);
            if (!name)
            {
                return fail("the name at offset " + std::to_string(nameOffset) +
                                " is not a text inside the file",
                            offset);
            }
            record.name = std::string(*name);
        }
        auto sprite = static_cast<uint32_t>(*in_.i32());
        // With 0x80000005 the test bits are clear, so the table's marker is set and sprite 5 is
        // left. The value -1 (0xFFFFFFFF) has the test bits set and stays -1; clearing bit 31
        // there would give 0x7FFFFFFF.
        if ((sprite & kSpriteMarkerTest) == 0)
        {
            table_.spriteMarker = table_.spriteMarker || (sprite & kSpriteMarkerBit) != 0;
            sprite &= ~kSpriteMarkerBit;
        }
        record.sprite = static_cast<int32_t>(sprite);
        const bool visible = *in_.i32() != 0;
        const bool solid = *in_.i32() != 0;
        record.depth = *in_.i32();
        const bool persistent = *in_.i32() != 0;
        record.flags = kObjectTreeAllowed | (solid ? kObjectSolid : 0) |
                       (visible ? kObjectVisible : 0) | (persistent ? kObjectPersistent : 0);
        record.parentIndex = *in_.i32();
        record.mask = *in_.i32();

        // Stays 0 below format 6, so the checks on it pass and the event table is read straight
        // after the common fields.
        int32_t pointCount = 0;
        if (formatVersion_ >= kObjectPhysicsFormatVersion)
        {
            record.physics.usesPhysics = *in_.i32() != 0;
            record.physics.sensor = *in_.i32() != 0;
            record.physics.shapeKind = *in_.i32();
            record.physics.density = *in_.f32();
            record.physics.restitution = *in_.f32();
            record.physics.collisionGroup = *in_.i32();
            record.physics.linearDamping = *in_.f32();
            record.physics.angularDamping = *in_.f32();
            pointCount = *in_.i32();
            if (formatVersion_ >= kObjectFrictionFormatVersion)
            {
                record.physics.friction = *in_.f32();
                record.physics.awake = *in_.i32() != 0;
                record.physics.kinematic = *in_.i32() != 0;
            }
            else
            {
                record.physics.friction = kDefaultFriction;
                record.physics.awake = true;
                record.physics.kinematic = false;
            }
        }
        // The sign is tested first because the cast would turn a negative count into a huge one. A
        // point takes 8 bytes but only one unit of the budget. All this comes before the resize,
        // so the bytes left in the file bound the memory asked for.
        if (pointCount < 0 || !in_.fits(static_cast<uint64_t>(pointCount), 8) ||
            !spend(static_cast<uint64_t>(pointCount)))
        {
            return fail(std::to_string(pointCount) + " shape points do not fit the file",
                        in_.offset());
        }
        record.physics.shapePoints.resize(static_cast<size_t>(pointCount));
        for (auto& point : record.physics.shapePoints)
        {
            point.x = *in_.f32();
            point.y = *in_.f32();
        }
        if (auto events = readEvents(record); !events)
        {
            return events.error();
        }
        return record;
    }

private:
    Error fail(const std::string& what, size_t at) const
    {
        return Error{"OBJT: object " + std::to_string(index_) + ": " + what, at};
    }

    bool spend(uint64_t words)
    {
        // A refused request leaves the budget as it was, and comparing first keeps the unsigned
        // value from wrapping.
        if (words > budget_)
        {
            return false;
        }
        budget_ -= words;
        return true;
    }

    // The event table that follows the points: T lists, one per event type.
    Result<void> readEvents(ObjectTypeRecord& record)
    {
        const size_t tableAt = in_.offset();
        const auto typeCount = in_.u32();
        if (!typeCount || !in_.fits(*typeCount, 4) || !spend(*typeCount))
        {
            return fail("the event table does not fit the file", tableAt);
        }
        for (uint32_t type = 0; type < *typeCount; ++type)
        {
            const uint32_t listOffset = *in_.u32();
            if (listOffset == 0)
            {
                continue;
            }
            // Lists are found by file offset, so the place of the next list offset is kept and
            // returned to.
            const size_t resume = in_.offset();
            if (auto list = readList(record, static_cast<int32_t>(type), listOffset); !list)
            {
                return list;
            }
            in_.seek(resume);
        }
        return {};
    }

    Result<void> readList(ObjectTypeRecord& record, int32_t type, uint32_t listOffset)
    {
        ByteReader list(file_);
        // A bad offset and a cut-off count both end as an empty optional, so one test reports
        // them.
        const auto count = list.seek(listOffset) ? list.u32() : std::nullopt;
        if (!count || !list.fits(*count, 4) || !spend(*count))
        {
            return fail("the event list of type " + std::to_string(type) + " at offset " +
                            std::to_string(listOffset) + " does not fit the file",
                        listOffset);
        }
        for (uint32_t i = 0; i < *count; ++i)
        {
            const uint32_t entryOffset = *list.u32();
            if (entryOffset == 0)
            {
                continue;
            }
            const auto entry = in_.slice(entryOffset, kEventEntrySize);
            if (!entry)
            {
                return fail("the event entry at offset " + std::to_string(entryOffset) +
                                " lies outside the file",
                            entryOffset);
            }
            ByteReader fields(*entry);
            ObjectEventRecord event;
            event.owner = record.index;
            event.type = type;
            event.number = *fields.i32();
            fields.u32();  // the action count is not read: only the first action is used
            const uint32_t actionOffset = *fields.u32();
            // Without an action the event is still recorded, with the codeIndex a new
            // ObjectEventRecord starts with.
            if (actionOffset != 0)
            {
                // The slice is 36 bytes, so the four-byte code index at offset 32 just fits and
                // its read cannot fail.
                const auto action = in_.slice(actionOffset, kActionRecordSize);
                if (!action)
                {
                    return fail("the action record at offset " + std::to_string(actionOffset) +
                                    " lies outside the file",
                                entryOffset);
                }
                ByteReader code(*action);
                code.seek(kActionCodeIndexAt);
                event.codeIndex = *code.i32();
            }
            // A key already present gets the later handler.
            const uint64_t key = EventKey(type, event.number);
            // Overwriting the row in place relies on nothing being inherited yet: the map holds
            // this object's own rows, so no other type shares the one being replaced.
            const auto present = record.events.find(key);
            if (present != record.events.end())
            {
                table_.events[present->second] = event;
                continue;
            }
            // The size before the push is the row the event is about to take, so the map entry
            // must be made first.
            record.events.emplace(key, static_cast<uint32_t>(table_.events.size()));
            table_.events.push_back(event);
        }
        return {};
    }

    std::span<const std::byte> file_;
    ByteReader in_;
    unsigned formatVersion_ = 0;
    ObjectTable& table_;
    uint64_t budget_ = 0;
    int32_t index_ = 0;
};

}  // namespace

Result<ObjectTable> ReadObjectEntries(std::span<const std::byte> file, size_t dataOffset,
                                      uint32_t length, unsigned formatVersion)
{
    const auto data = ByteReader(file).slice(dataOffset, length);
    if (!data)
    {
        return Error{"OBJT: the chunk does not lie inside the file", dataOffset};
    }
    ByteReader in(*data);
    const auto count = in.u32();
    if (!count || !in.fits(*count, 4))
    {
        return Error{"OBJT: the object count does not fit the chunk", dataOffset};
    }
    ObjectTable table;
    // Slots whose offset is 0 stay empty, which keeps each record's index equal to its position.
    table.objects.resize(*count);
    // Entry offsets count from the start of the file, not of the chunk, so the reader gets the
    // whole file.
    EntryReader reader(file, formatVersion, table);
    for (uint32_t i = 0; i < *count; ++i)
    {
        const uint32_t offset = *in.u32();
        if (offset == 0)
        {
            continue;
        }
        auto record = reader.read(static_cast<int32_t>(i), offset);
        if (!record)
        {
            return record.error();
        }
        table.objects[i] = std::move(*record);
    }
    return table;
}

Result<ObjectTable> Object_Load(std::span<const std::byte> file, size_t dataOffset, uint32_t length,
                                unsigned formatVersion, int64_t* linkMicroseconds)
{
    auto table = ReadObjectEntries(file, dataOffset, length, formatVersion);
    if (!table)
    {
        return table;
    }
    // The time covers the whole of Object_LinkAll, the cycle check included, but not the reading.
    // After a failed link the output is not written.
    const auto linkStart = std::chrono::steady_clock::now();
    if (auto linked = Object_LinkAll(*table); !linked)
    {
        return linked.error();
    }
    if (linkMicroseconds != nullptr)
    {
        *linkMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - linkStart)
                                .count();
    }
    // With 3 slots in the chunk, 0 to 2, the internal object gets index 3 and the table grows to
    // 4. The push may move the records, but parent and child links are indices, so they still
    // hold.
    const auto internal = static_cast<int32_t>(table->objects.size());
    ObjectTypeRecord record;
    record.index = internal;
    record.name = InternalObjectName(internal);
    table->objects.push_back(std::move(record));
    table->internalObject = internal;
    return table;
}

}  // namespace runner
