// ObjectTypeRecord: the object types of the "OBJT" chunk as plain data, ready to become the
// runtime's CGameObject table.
//
// An ObjectTable holds one optional record per object index (an index the chunk leaves empty
// has none) and every event handler record of the chunk. A record's event map is keyed by
// EventKey (type in the upper 32 bits, number in the lower) and names handler records by their
// position in the table's `events` list; after linking, inherited and widened entries name the
// ancestor's record, so one handler record can sit in many maps and keeps the owner that
// defined it. Converting the table: one CObjectEvent per handler record, then each map entry
// points at its record's CObjectEvent.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace runner
{

// Bits of ObjectTypeRecord::flags.
constexpr int32_t kObjectSolid = 0x1;
constexpr int32_t kObjectVisible = 0x2;
constexpr int32_t kObjectPersistent = 0x4;
constexpr int32_t kObjectCollisionMember = 0x8;
constexpr int32_t kObjectTreeAllowed = 0x10;
constexpr int32_t kObjectTreeMember = 0x20;
constexpr int32_t kObjectCollisionsExpanded = 0x40;
constexpr int32_t kObjectStartFlags = kObjectVisible | kObjectTreeAllowed;

// Event type numbers used while preparing the table.
constexpr int32_t kEventCollision = 4;

// The highest parent index that linking accepts.
constexpr int32_t kMaxParentIndex = 99999;

// The name prefix of object types that the runner makes itself.
constexpr const char* kInternalObjectPrefix = "__VKInternalObject__";

constexpr uint64_t EventKey(int32_t type, int32_t number)
{
    return (uint64_t{static_cast<uint32_t>(type)} << 32) | static_cast<uint32_t>(number);
}
constexpr int32_t EventKeyType(uint64_t key)
{
    return static_cast<int32_t>(static_cast<uint32_t>(key >> 32));
}
constexpr int32_t EventKeyNumber(uint64_t key)
{
    return static_cast<int32_t>(static_cast<uint32_t>(key));
}

// One event handler of the chunk (the data of a CObjectEvent).
struct ObjectEventRecord
{
    int32_t owner = -1;      // index of the object type that defined it
    int32_t type = 0;        // event type
    int32_t number = 0;      // event number; for a collision, the other object's index
    int32_t codeIndex = -1;  // row of the game function table; -1 when the entry has no action
};

struct ShapePoint
{
    float x = 0.0f;
    float y = 0.0f;
};

// An object type's physics settings, as stored and as the runtime object type keeps them.
struct ObjectPhysics
{
    bool usesPhysics = false;
    bool sensor = false;
    bool awake = false;
    bool kinematic = false;
    int32_t shapeKind = 0;  // 0 circle, 1 and 2 polygon from the points
    int32_t collisionGroup = 0;
    float density = 0.0f;
    float restitution = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    float friction = 0.0f;
    std::vector<ShapePoint> shapePoints;
};

// One object type; the member initialisers are the start values of a reset record.
struct ObjectTypeRecord
{
    int32_t index = 0;
    std::string name;  // empty when the chunk gives none
    int32_t sprite = -1;
    int32_t mask = -1;  // collision mask sprite, -1 none
    int32_t depth = 0;
    int32_t flags = kObjectStartFlags;
    int32_t parentIndex = -1;  // as stored; -1 none

    ObjectPhysics physics;

    // Event key -> position in ObjectTable::events: own handlers after loading, and inherited
    // and widened ones after linking.
    std::map<uint64_t, uint32_t> events;

    // Set by linking.
    int32_t parent = -1;            // the linked parent's index, -1 when not linked
    std::vector<int32_t> children;  // linked direct children, in index order

    bool solid() const { return (flags & kObjectSolid) != 0; }
    bool visible() const { return (flags & kObjectVisible) != 0; }
    bool persistent() const { return (flags & kObjectPersistent) != 0; }
};

struct ObjectTable
{
    // Index -> record; the size is the object count (the chunk's count plus the internal one).
    std::vector<std::optional<ObjectTypeRecord>> objects;
    std::vector<ObjectEventRecord> events;  // every handler record of the chunk
    int32_t internalObject = -1;  // index of "__VKInternalObject__<index>", -1 before loading
    // Bit 31 of a sprite word whose bits 28 to 30 were clear; shown in the debug overlay.
    bool spriteMarker = false;

    ObjectTypeRecord* find(int32_t index)
    {
        if (index < 0 || static_cast<size_t>(index) >= objects.size() || !objects[index])
        {
            return nullptr;
        }
        return &*objects[index];
    }
    const ObjectTypeRecord* find(int32_t index) const
    {
        return const_cast<ObjectTable*>(this)->find(index);
    }

    // The handler of (type, number) in an object type's map, own or inherited; null when none.
    const ObjectEventRecord* getEvent(int32_t object, int32_t type, int32_t number) const;
    // The same, only when the handler's owner is that object type.
    const ObjectEventRecord* getOwnEvent(int32_t object, int32_t type, int32_t number) const;
};

// "__VKInternalObject__" followed by the index in decimal.
std::string InternalObjectName(int32_t index);

}  // namespace runner
