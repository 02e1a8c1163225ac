// Recipe "oneroom": a game with one empty room, the only room of the room order. The room has
// no backgrounds, views, instances, tiles or layers; its layer data and sequence list are
// present and empty.
#include "wadgen/ChunkRoom.h"
#include "wadgen/GameHeader.h"
#include "wadgen/Recipes.h"

namespace wadgen
{

namespace
{

Built buildOneRoom()
{
    GameHeader header;
    header.gameName = "oneroom";
    header.displayName = "oneroom";
    header.roomOrder = {0};
    Room room;
    room.name = "room0";
    DataFile file;
    addGameHeader(file, header);
    addRoomChunk(file, {room}, header.formatVersion);
    file.addStringChunk();
    return file.build();
}

}  // namespace

Recipe oneRoomRecipe()
{
    return {"oneroom", "one empty room, the only room of the room order", &buildOneRoom};
}

}  // namespace wadgen
