// Recipe "objects": a game with three object types (a parent, its child and a grandchild) and
// one room that places an instance of each. No code is attached: the types have no events.
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/GameHeader.h"
#include "wadgen/Recipes.h"

namespace wadgen
{

namespace
{

Built buildObjects()
{
    GameHeader header;
    header.gameName = "objects";
    header.displayName = "objects";
    header.roomOrder = {0};

    ObjectType parent;
    parent.name = "obj_parent";
    ObjectType child;
    child.name = "obj_child";
    child.parent = 0;
    ObjectType grandchild;
    grandchild.name = "obj_grandchild";
    grandchild.parent = 1;
    grandchild.solid = true;

    Room room;
    room.name = "room0";
    for (int32_t i = 0; i < 3; ++i)
    {
        RoomInstance instance;
        instance.x = 32 * i;
        instance.y = 16;
        instance.objectIndex = i;
        instance.id = 100001 + i;
        room.instances.push_back(instance);
    }

    DataFile file;
    addGameHeader(file, header);
    addObjectsChunk(file, {parent, child, grandchild}, header.formatVersion);
    addRoomChunk(file, {room}, header.formatVersion);
    file.addStringChunk();
    return file.build();
}

}  // namespace

Recipe objectsRecipe()
{
    return {"objects", "three object types in one line of descent and a room with one of each",
            &buildObjects};
}

}  // namespace wadgen
