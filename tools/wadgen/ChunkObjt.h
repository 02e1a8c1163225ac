// ChunkObjt: the object types chunk "OBJT".
//
// u32 count N, N u32 offsets of object entries (0: the index is empty). An entry holds the
// name offset, sprite, visible, solid, depth, persistent, parent index and mask index; from
// format version 6 the physics block (uses physics, sensor, shape kind, density, restitution,
// collision group, linear and angular damping, point count P), from version 9 also friction,
// awake and kinematic; then P points {f32 x, f32 y} and the event table: u32 type count T,
// T u32 offsets of lists (one per event type), a list being a u32 count and that many u32
// offsets of event entries {i32 number, u32 action count, u32 offset of the first action}. An
// action record is 36 bytes here, its code index at offset 32. The writer puts every list,
// entry and action record of an object right after its entry.
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wadgen
{

struct ObjectEvent
{
    int32_t type = 0;
    int32_t number = 0;                // for a collision event, the other object's index
    std::optional<int32_t> codeIndex;  // none: no action (count 0, offset 0)
};

struct ObjectShapePoint
{
    float x = 0.0f;
    float y = 0.0f;
};

struct ObjectType
{
    std::optional<std::string> name;  // none: offset 0
    int32_t sprite = -1;              // the stored word, bit 31 included
    bool visible = true;
    bool solid = false;
    int32_t depth = 0;
    bool persistent = false;
    int32_t parent = -1;
    int32_t mask = -1;

    // Physics block, format version 6 and later.
    bool usesPhysics = false;
    bool sensor = false;
    int32_t shapeKind = 0;
    float density = 0.5f;
    float restitution = 0.1f;
    int32_t collisionGroup = 0;
    float linearDamping = 0.1f;
    float angularDamping = 0.1f;
    float friction = 0.2f;  // with awake and kinematic: format version 9 and later
    bool awake = true;
    bool kinematic = false;
    std::vector<ObjectShapePoint> points;

    // Grouped by type into lists 0 to (largest type); within a type in the order given.
    std::vector<ObjectEvent> events;
};

// Objects by index; an empty optional leaves the index empty (offset 0).
void writeObjectsChunk(ChunkWriter& w, const std::vector<std::optional<ObjectType>>& objects,
                       unsigned formatVersion);

void addObjectsChunk(DataFile& file, const std::vector<std::optional<ObjectType>>& objects,
                     unsigned formatVersion);

}  // namespace wadgen
