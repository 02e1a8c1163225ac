// Room layers through the runner's own start-up, room changes and shutdown: a wadgen game of two
// rooms with layers of every kind, the first one persistent, run with `runner -game FILE`.
#include "../Sprite/SpriteGame.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace room_layers_game_test
{

using namespace runner;

namespace
{

NameIdSlot g_slots[1] = {{"kfl_walker_Step", 100000}};
std::vector<std::string> g_trace;

void WalkerStep(VKObjectBase*, VKObjectBase*)
{
    g_trace.push_back(g_runningRoom->name + " " + std::to_string(g_runningRoom->layers.count));
    if (g_runningRoom->name == "room_first")
    {
        g_pendingRoom = 1;
        return;
    }
    // Run-time layers and elements go with the rest at shutdown.
    CRoomLayer* extra = RoomLayers_CreateLayer(g_runningRoom, 50, "Extra");
    RoomLayers_AddElement(g_runningRoom, extra, RoomLayers_TakeElement(kLayerElementSprite), true);
    g_pendingRoom = -100;
}

wadgen::Room LayeredRoom(const char* name, int32_t instanceId)
{
    wadgen::Room room;
    room.name = name;
    room.width = room.height = 32;
    wadgen::RoomInstance walker;
    walker.id = instanceId;
    room.instances = {walker};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.instanceIds = {instanceId};
    wadgen::RoomLayer background;
    background.name = "Background";
    background.type = wadgen::kRoomLayerBackground;
    background.depth = 400;
    wadgen::RoomLayer assets;
    assets.name = "Assets";
    assets.type = wadgen::kRoomLayerAssets;
    assets.depth = 200;
    assets.sprites = {wadgen::RoomLayerAsset{}, wadgen::RoomLayerAsset{}};
    assets.tiles = {wadgen::RoomTile{}};
    wadgen::RoomLayer tiles;
    tiles.name = "Tiles";
    tiles.type = wadgen::kRoomLayerTiles;
    tiles.depth = 100;
    tiles.tilemap = {-1, 0, 0, {}};
    room.layers = {instances, background, assets, tiles};
    return room;
}

}  // namespace

TEST(RoomLayersGame, ShutdownReturnsEveryLayerOfTheRunningKeptAndTemplateRooms)
{
    g_trace.clear();
    // Records other rooms of this process hold stay as they are; the game must give back all
    // it takes.
    Room_Init(Room_Table());
    const int32_t before = RoomLayers_RecordsInUse();
    spritegame::Game game;
    game.sprites = {wadgen::SpriteData{}};
    game.sprites[0].name = "spr";
    game.rows = {{"kfl_walker_Step", AsGameFunction(&WalkerStep), &g_slots[0]}};
    wadgen::ObjectType walker;
    walker.name = "obj_walker";
    walker.events = {{kEventStep, 0, 0}};
    game.objects = {walker};
    game.room = LayeredRoom("room_first", 100001);
    game.room.persistent = true;  // kept when the game moves on
    game.moreRooms = {LayeredRoom("room_second", 100002)};

    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    const std::vector<std::string> expected = {"room_first 4", "room_second 4"};
    EXPECT_EQ(g_trace, expected) << printed;
    // The templates, the kept room and the running room gave every record back.
    EXPECT_EQ(RoomLayers_RecordsInUse(), before);
}

}  // namespace room_layers_game_test
