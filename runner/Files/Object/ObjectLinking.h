// ObjectLinking: the preparation of the object table that needs no instances, run once when
// the "OBJT" chunk has been read.
//
// Linking gives each object type its parent (a parent index in 0 to 99999 naming an existing
// record) and each parent its children. Inheritance copies into every type the handlers of its
// ancestors that it lacks, the nearest ancestor winning. Collision widening makes a collision
// handler against an object type also answer for that type's descendants: each descendant D of
// a named type gets the handler of D's nearest ancestor (or D itself) that the map names, and
// a child type also takes the parent's widened collision handlers that it lacks.
//
// The data file's parent relation must be acyclic: Object_LinkAll refuses a cycle with an
// error naming the types in it, so no parent walk can loop. All walks are iterative, so a long
// chain of parents cannot exhaust the stack.
#pragma once

#include "Files/Object/ObjectTypeRecord.h"
#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>

namespace runner
{

// The most event-map entries that linking may give the whole table. Every inherited or widened
// entry is a map node; a small hostile chunk (a long chain whose root collides with its own
// descendants) would otherwise ask for billions of them.
constexpr size_t kMaxEventEntries = size_t{1} << 22;

// Refuses a cycle, then links, inherits and widens every object type (each after its parent).
// Also an error when the maps would hold more than `maxEntries` entries in all.
Result<void> Object_LinkAll(ObjectTable& table, size_t maxEntries = kMaxEventEntries);

// An error naming the object types of the first parent cycle found, following parent indices
// through the table; success when there is none.
Result<void> CheckParentCycles(const ObjectTable& table);

// Sets parent and children from the parent indices (clearing any earlier links).
void LinkParents(ObjectTable& table);

// Inserts every entry of each ancestor's map (found through parent indices) that the type's
// map lacks, nearest ancestor first. The relation must be acyclic.
void InheritEvents(ObjectTable& table, int32_t object);

// Widens the type's collision events, its parent's first; a type already marked collisions
// expanded is left alone. The table must be linked and acyclic.
void ExpandCollisionEvents(ObjectTable& table, int32_t object);

// Gives every descendant of `other` that the type's map lacks a collision entry naming the
// handler record; a descendant already present is neither replaced nor descended into.
void AddCollisionEventForChildren(ObjectTable& table, int32_t object, uint32_t record,
                                  int32_t other);

// Removes every entry whose handler's owner is another object type.
void RemoveInheritedEvents(ObjectTable& table, int32_t object);

// True when `ancestor` is the type's parent or a further ancestor, following parent indices
// through the table; the walk stops at a negative index or one the table lacks, and after as
// many steps as there are object indices.
bool InheritsFrom(const ObjectTable& table, int32_t object, int32_t ancestor);

}  // namespace runner
