// ObjectChunk: the reader of the object types chunk "OBJT".
//
// The chunk body is a u32 count N and N u32 file offsets, offset i describing object index i
// (0 leaves the index empty). An entry, by format version:
//   0   name offset, sprite, visible, solid, depth, persistent, parent index, mask index
//   32  (format 6 and later) uses physics, sensor, shape kind, density, restitution, collision
//       group, linear damping, angular damping, point count P
//   68  (format 9 and later) friction, awake, kinematic
//   ..  P shape points {f32 x, f32 y}
//   ..  the event table: u32 type count T, T u32 offsets of lists (one per event type 0 to
//       T - 1); a list is a u32 count and that many u32 offsets of event entries {i32 event
//       number, u32 action count, u32 offset of the first action}; the code index sits at
//       offset 32 of the action record, and only the first action is used.
// Formats 6 to 8 give every object friction 0.2, awake on and kinematic off.
//
// Object_Load reads the entries, links the table (ObjectLinking.h) and appends the internal
// object. Every count and offset is checked against the chunk or the file; a damaged chunk or
// a parent cycle is an error.
#pragma once

#include "Files/Object/ObjectTypeRecord.h"
#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace runner
{

// Format versions that change the entry layout.
constexpr unsigned kObjectPhysicsFormatVersion = 6;
constexpr unsigned kObjectFrictionFormatVersion = 9;

// The size of an action record up to and including its code index.
constexpr size_t kActionRecordSize = 36;

// Reads the entries only: records with their own events, not yet linked, no internal object.
Result<ObjectTable> ReadObjectEntries(std::span<const std::byte> file, size_t dataOffset,
                                      uint32_t length, unsigned formatVersion);

// The whole load: entries, linking, inheritance, collision widening, then the internal object
// at index N (the object count becomes N + 1). linkMicroseconds, when given, receives the time
// the inheritance and the collision widening took.
Result<ObjectTable> Object_Load(std::span<const std::byte> file, size_t dataOffset, uint32_t length,
                                unsigned formatVersion, int64_t* linkMicroseconds = nullptr);

}  // namespace runner
