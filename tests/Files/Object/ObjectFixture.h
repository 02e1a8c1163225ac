// Helpers for the object-type tests: object chunks built by wadgen and loaded by the reader.
#pragma once

#include "Files/Object/ObjectChunk.h"
#include "Support/BuiltChunk.h"
#include "wadgen/ChunkObjt.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace objtest
{

using Objects = std::vector<std::optional<wadgen::ObjectType>>;

inline wadgen::ObjectType Obj(std::string name, int32_t parent = -1,
                              std::vector<wadgen::ObjectEvent> events = {})
{
    wadgen::ObjectType object;
    object.name = std::move(name);
    object.parent = parent;
    object.events = std::move(events);
    return object;
}

inline test::BuiltChunk BuildObjects(const Objects& objects, unsigned formatVersion = 17)
{
    wadgen::DataFile file;
    wadgen::addObjectsChunk(file, objects, formatVersion);
    return test::BuildAndFind(file, "OBJT");
}

inline runner::Result<runner::ObjectTable> LoadObjects(const Objects& objects,
                                                       unsigned formatVersion = 17)
{
    const auto built = BuildObjects(objects, formatVersion);
    return runner::Object_Load(built.bytes(), built.dataOffset, built.length, formatVersion);
}

// The code index of the handler an object type runs for (type, number), -2 when it has none.
inline int32_t CodeOf(const runner::ObjectTable& table, int32_t object, int32_t type,
                      int32_t number)
{
    const runner::ObjectEventRecord* event = table.getEvent(object, type, number);
    return event != nullptr ? event->codeIndex : -2;
}

// The owner of that handler, -2 when there is none.
inline int32_t OwnerOf(const runner::ObjectTable& table, int32_t object, int32_t type,
                       int32_t number)
{
    const runner::ObjectEventRecord* event = table.getEvent(object, type, number);
    return event != nullptr ? event->owner : -2;
}

}  // namespace objtest
