#include "wadgen/ChunkObjt.h"

#include <algorithm>

namespace wadgen
{

namespace
{

constexpr unsigned kPhysicsVersion = 6;
constexpr unsigned kFrictionVersion = 9;
constexpr size_t kActionCodeIndexAt = 32;

void writeObject(ChunkWriter& w, const ObjectType& object, unsigned formatVersion)
{
    w.stringRefOrNull(object.name);
    w.i32(object.sprite);
    w.i32(object.visible ? 1 : 0);
    w.i32(object.solid ? 1 : 0);
    w.i32(object.depth);
    w.i32(object.persistent ? 1 : 0);
    w.i32(object.parent);
    w.i32(object.mask);
    if (formatVersion >= kPhysicsVersion)
    {
        w.i32(object.usesPhysics ? 1 : 0);
        w.i32(object.sensor ? 1 : 0);
        w.i32(object.shapeKind);
        w.f32(object.density);
        w.f32(object.restitution);
        w.i32(object.collisionGroup);
        w.f32(object.linearDamping);
        w.f32(object.angularDamping);
        w.i32(static_cast<int32_t>(object.points.size()));
        if (formatVersion >= kFrictionVersion)
        {
            w.f32(object.friction);
            w.i32(object.awake ? 1 : 0);
            w.i32(object.kinematic ? 1 : 0);
        }
        for (const auto& point : object.points)
        {
            w.f32(point.x);
            w.f32(point.y);
        }
    }

    // The event table: one list per type 0 to the largest type used.
    int32_t typeCount = 0;
    for (const auto& event : object.events)
    {
        typeCount = std::max(typeCount, event.type + 1);
    }
    w.u32(static_cast<uint32_t>(typeCount));
    std::vector<Label> lists;
    for (int32_t type = 0; type < typeCount; ++type)
    {
        lists.push_back(w.file().newLabel());
        w.recordRef(lists.back());
    }
    std::vector<Label> entries(object.events.size());
    for (int32_t type = 0; type < typeCount; ++type)
    {
        w.bind(lists[type]);
        const auto count = std::count_if(object.events.begin(), object.events.end(),
                                         [type](const ObjectEvent& e) { return e.type == type; });
        w.u32(static_cast<uint32_t>(count));
        for (size_t i = 0; i < object.events.size(); ++i)
        {
            if (object.events[i].type == type)
            {
                entries[i] = w.file().newLabel();
                w.recordRef(entries[i]);
            }
        }
    }
    std::vector<std::optional<Label>> actions(object.events.size());
    for (size_t i = 0; i < object.events.size(); ++i)
    {
        const ObjectEvent& event = object.events[i];
        w.bind(entries[i]);
        w.i32(event.number);
        w.u32(event.codeIndex ? 1 : 0);
        if (event.codeIndex)
        {
            actions[i] = w.file().newLabel();
            w.recordRef(*actions[i]);
        }
        else
        {
            w.nullRef();
        }
    }
    for (size_t i = 0; i < object.events.size(); ++i)
    {
        if (actions[i])
        {
            w.bind(*actions[i]);
            w.zeros(kActionCodeIndexAt);
            w.i32(*object.events[i].codeIndex);
        }
    }
}

}  // namespace

void writeObjectsChunk(ChunkWriter& w, const std::vector<std::optional<ObjectType>>& objects,
                       unsigned formatVersion)
{
    w.u32(static_cast<uint32_t>(objects.size()));
    std::vector<std::optional<Label>> entries(objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
    {
        if (objects[i])
        {
            entries[i] = w.file().newLabel();
            w.recordRef(*entries[i]);
        }
        else
        {
            w.nullRef();
        }
    }
    for (size_t i = 0; i < objects.size(); ++i)
    {
        if (objects[i])
        {
            w.bind(*entries[i]);
            writeObject(w, *objects[i], formatVersion);
        }
    }
}

void addObjectsChunk(DataFile& file, const std::vector<std::optional<ObjectType>>& objects,
                     unsigned formatVersion)
{
    file.addChunk("OBJT", [&](ChunkWriter& w) { writeObjectsChunk(w, objects, formatVersion); });
}

}  // namespace wadgen
