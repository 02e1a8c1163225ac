// The per-step room upkeep through the runner's own start-up and frame loop: a wadgen game at 60
// frames per second whose room has scrolling layers, animated background, sprite and tilemap
// elements and a scrolling background slot; a Step handler records what each step left.
#include "../Sprite/SpriteGame.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomUpkeep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace room_upkeep_game_test
{

using namespace runner;

namespace
{

struct StepValues
{
    float layerX = 0, layerY = 0;
    float sky = 0;      // background element, +0.5 per game frame, 4 frames
    float back = 0;     // background element, -1 per game frame, 4 frames
    float sprite = 0;   // sprite element, 30 per second, 3 frames
    float tilemap = 0;  // 4 frames per tile, 100000 us each
    int32_t slotX = 0;  // background slot 0, 3 pixels per step
    int32_t frameCounts[3] = {};
};
std::vector<StepValues> g_steps;
constexpr int kSteps = 25;

template <typename T>
T* FirstElement(const char* layerName)
{
    CRoomLayer* layer = RoomLayers_FindLayerByName(g_runningRoom, layerName);
    return layer != nullptr ? static_cast<T*>(layer->firstElement) : nullptr;
}

NameIdSlot g_slots[1] = {{"kfl_watcher_Step", 100000}};

void WatcherStep(VKObjectBase*, VKObjectBase*)
{
    StepValues v;
    if (CRoomLayer* sky = RoomLayers_FindLayerByName(g_runningRoom, "Sky"))
    {
        v.layerX = sky->x;
        v.layerY = sky->y;
    }
    if (auto* e = FirstElement<CLayerBackgroundElement>("Sky"); e != nullptr && e->background)
    {
        v.sky = e->background->imageIndex;
    }
    if (auto* e = FirstElement<CLayerBackgroundElement>("Back"); e != nullptr && e->background)
    {
        v.back = e->background->imageIndex;
    }
    if (auto* e = FirstElement<CLayerSpriteElement>("Assets"))
    {
        v.sprite = e->imageIndex;
    }
    if (auto* e = FirstElement<CLayerTilemapElement>("Ground"))
    {
        v.tilemap = e->frame;
    }
    v.slotX = static_cast<int32_t>(g_runningRoom->backgrounds[0].x);
    v.frameCounts[0] = Sprite_GetFrameCount(0);
    v.frameCounts[1] = Sprite_GetFrameCount(1);
    v.frameCounts[2] = Sprite_GetFrameCount(7);
    g_steps.push_back(v);
    if (g_steps.size() == kSteps)
    {
        g_pendingRoom = -100;
    }
}

wadgen::SpriteData Sprite(const char* name)
{
    wadgen::SpriteData s;
    s.name = name;
    s.width = s.height = 4;
    return s;
}

wadgen::RoomLayer BackgroundLayer(const char* name, int32_t depth, float speed)
{
    wadgen::RoomLayer l;
    l.name = name;
    l.type = wadgen::kRoomLayerBackground;
    l.depth = depth;
    l.background.spriteIndex = 0;
    l.background.imageSpeed = speed;
    l.background.speedType = 1;
    return l;
}

}  // namespace

TEST(RoomUpkeepGame, LayersScrollAndElementsAnimateOncePerStep)
{
    g_steps.clear();
    spritegame::Game game;
    game.sprites = {Sprite("spr_four"), Sprite("spr_three")};
    game.frames = {{-1, -1, -1, -1}, {-1, -1, -1}};
    wadgen::BackgroundData tileset;
    tileset.name = "ts_ground";
    tileset.tileWidth = tileset.tileHeight = 4;
    tileset.columns = 2;
    tileset.tileCount = 2;
    tileset.framesPerTile = 4;
    tileset.frameTime = 100000;
    game.backgrounds = {tileset};
    game.rows = {{"kfl_watcher_Step", AsGameFunction(&WatcherStep), &g_slots[0]}};
    wadgen::ObjectType watcher;
    watcher.name = "obj_watcher";
    watcher.events = {{kEventStep, 0, 0}};
    game.objects = {watcher};
    game.room.width = 64;
    game.room.height = 64;
    game.room.instances = {wadgen::RoomInstance{}};
    wadgen::RoomBackground slot;
    slot.x = 5;
    slot.horizontalSpeed = 3;
    game.room.backgrounds = {slot};

    wadgen::RoomLayer sky = BackgroundLayer("Sky", 300, 0.5f);
    sky.hspeed = 2.0f;
    sky.vspeed = -1.5f;
    wadgen::RoomLayer back = BackgroundLayer("Back", 400, -1.0f);
    wadgen::RoomLayer assets;
    assets.name = "Assets";
    assets.type = wadgen::kRoomLayerAssets;
    assets.depth = 200;
    wadgen::RoomLayerAsset sprite;
    sprite.index = 1;
    sprite.animationSpeed = 30.0f;
    sprite.speedType = 0;
    assets.sprites = {sprite};
    wadgen::RoomLayer ground;
    ground.name = "Ground";
    ground.type = wadgen::kRoomLayerTiles;
    ground.depth = 100;
    ground.tilemap = {0, 2, 1, {1, 2}};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.depth = 0;
    instances.instanceIds = {100001};
    game.room.layers = {sky, back, assets, ground, instances};

    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    ASSERT_EQ(g_steps.size(), size_t{kSteps}) << printed;

    for (int k = 1; k <= kSteps; ++k)
    {
        SCOPED_TRACE(k);
        const StepValues& v = g_steps[size_t(k - 1)];
        // The upkeep of step k runs before its Step event; the slots scroll after its draw.
        EXPECT_FLOAT_EQ(v.layerX, 2.0f * k);
        EXPECT_FLOAT_EQ(v.layerY, -1.5f * k);
        EXPECT_FLOAT_EQ(v.sky, static_cast<float>((k % 8) * 0.5));
        EXPECT_FLOAT_EQ(v.back, static_cast<float>((4 - k % 4) % 4));
        EXPECT_FLOAT_EQ(v.sprite, static_cast<float>((k % 6) * 0.5));
        EXPECT_NEAR(v.tilemap, std::fmod(k / 6.0, 4.0), 1e-4);
        EXPECT_EQ(v.slotX, 5 + 3 * (k - 1));
        EXPECT_EQ(v.frameCounts[0], 4);
        EXPECT_EQ(v.frameCounts[1], 3);
        EXPECT_EQ(v.frameCounts[2], 0);
    }
    // The tilemap wrapped below its 4 frames: step 24 is 4 frames on, shown as (about) 0.
    EXPECT_LT(g_steps[23].tilemap, 0.01f);
}

}  // namespace room_upkeep_game_test
