// The room draw through the runner's own start-up and frame loop: a wadgen game with layers,
// sprites and two views, run with `runner -game FILE`; the back buffer is read after the views.
#include "../Sprite/SpriteGame.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomDraw.h"
#include "Files/Run/FrameStep.h"
#include "Files/Variable/GameGlobals.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace room_draw_game_test
{

using namespace runner;

namespace
{

constexpr int32_t kEventDrawType = 8;
constexpr int32_t kDrawGUI = 64;

std::vector<uint32_t> g_pixels;
std::vector<std::string> g_passes;
int g_viewCurrentInGui = -1;
int g_guiCalls = 0;

NameIdSlot g_slots[3] = {
    {"kfl_red_Create", 100000}, {"kfl_red_DrawGUI", 100001}, {"kfl_red_Step", 100002}};
std::vector<uint32_t> g_cursorCorner;
int g_steps = 0;

double Call(const char* name, std::vector<double> numbers)
{
    std::vector<RValue> args;
    for (double n : numbers)
    {
        RValue v{};
        v.kind = kKindReal;
        v.real = n;
        args.push_back(v);
    }
    std::string error;
    RValue result = test::CallBuiltin(name, args, &error);
    EXPECT_EQ(error, "") << name;
    const double out = GetValueKind(&result) == kKindReal ? result.real : -1000;
    FreeValue(&result);
    return out;
}

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kBlue = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;

// A 4 x 2 page: a red 2 x 2 square left, a blue one right; spr_red and spr_blue are them.
spritegame::Game TwoViewGame()
{
    spritegame::Game game;
    game.pageWidth = 4;
    game.pageHeight = 2;
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            game.page.insert(game.page.end(), x < 2
                                                  ? std::initializer_list<uint8_t>{255, 0, 0, 255}
                                                  : std::initializer_list<uint8_t>{0, 0, 255, 255});
        }
    }
    game.items = {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}, {2, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}};
    wadgen::SpriteData red;
    red.name = "spr_red";
    red.width = red.height = 2;
    wadgen::SpriteData blue = red;
    blue.name = "spr_blue";
    game.sprites = {red, blue};
    game.frames = {{0}, {1}};
    wadgen::ObjectType object;
    object.name = "obj_red";
    object.sprite = 0;
    object.events = {{kEventCreate, 0, 0}, {kEventDrawType, kDrawGUI, 1}, {kEventStep, 0, 2}};
    game.objects = {object};

    // A 32 x 16 room, green, seen through two 16 x 16 views side by side; the second one's
    // camera is turned half a circle by the instance's Create event.
    game.room.width = 32;
    game.room.height = 16;
    game.room.backgroundColour = 0x00FF00;
    game.room.viewsEnabled = true;
    wadgen::RoomView left;
    left.visible = true;
    left.viewWidth = left.viewHeight = left.portWidth = left.portHeight = 16;
    wadgen::RoomView right = left;
    right.viewX = 16;
    right.portX = 16;
    game.room.views = {left, right};
    wadgen::RoomInstance instance;
    instance.x = 4;
    instance.y = 4;
    game.room.instances = {instance};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.id = 1;
    instances.type = wadgen::kRoomLayerInstances;
    instances.instanceIds = {100001};
    wadgen::RoomLayer assets;
    assets.name = "Assets";
    assets.id = 2;
    assets.depth = -10;
    assets.type = wadgen::kRoomLayerAssets;
    wadgen::RoomLayerAsset sprite;
    sprite.index = 1;
    sprite.x = 20;
    sprite.y = 8;
    assets.sprites = {sprite};
    game.room.layers = {instances, assets};

    game.rows = {
        {"kfl_red_Create", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
             Call("camera_set_view_angle", {Call("view_get_camera", {1}), 180});
             g_gameGlobals.cursorSprite = 0;
         }),
         &g_slots[0]},
        {"kfl_red_DrawGUI", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
             if (g_guiCalls++ == 0)
             {
                 VertexBatch_Flush();
                 g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, 32, 16);
                 g_viewCurrentInGui = g_gameGlobals.viewCurrent;
             }
         }),
         &g_slots[1]},
        // The second step finds the first frame whole in the back buffer, the cursor sprite
        // drawn last at the pointer, (0, 0) headless.
        {"kfl_red_Step", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
             if (++g_steps == 2)
             {
                 g_cursorCorner = GR_D3D_ReadBackBufferRegion(0, 0, 3, 3);
                 g_pendingRoom = -100;
             }
         }),
         &g_slots[2]},
    };
    return game;
}

}  // namespace

TEST(RoomDrawGame, TwoViewsDrawTheLayersThroughTheirCamerasIntoTheirPorts)
{
    g_pixels.clear();
    g_passes.clear();
    g_guiCalls = 0;
    g_steps = 0;
    g_cursorCorner.clear();
    RoomDraw_SetTrace([](const char* pass) { g_passes.push_back(pass); });
    spritegame::Game game = TwoViewGame();
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    RoomDraw_SetTrace(nullptr);
    ASSERT_EQ(g_pixels.size(), 32u * 16u) << printed;
    auto at = [](int x, int y) { return g_pixels[static_cast<size_t>(y * 32 + x)]; };

    // The instance draws its sprite at room (4, 4) through the left view.
    for (auto [x, y] : {std::pair{4, 4}, {5, 4}, {4, 5}, {5, 5}})
    {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(at(x, y), kRed);
    }
    EXPECT_EQ(at(6, 4), kGreen);
    EXPECT_EQ(at(3, 5), kGreen);
    // The sprite element at room (20, 8) shows in the right view turned about the view's centre
    // (24, 8): its pixels land at window (26..27, 6..7).
    for (auto [x, y] : {std::pair{26, 6}, {27, 6}, {26, 7}, {27, 7}})
    {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(at(x, y), kBlue);
    }
    EXPECT_EQ(at(20, 8), kGreen);
    EXPECT_EQ(at(12, 12), kGreen);
    EXPECT_EQ(at(30, 1), kGreen);

    // The passes of the first frame in their order; views 2 to 7 are invisible. The GUI events
    // read view_current as the last view index.
    const std::vector<std::string> firstFrame = {"PreDraw",  "View0",     "View1",
                                                 "PostDraw", "Composite", "GUIBegin",
                                                 "GUI",      "GUIEnd",    "Cursor"};
    ASSERT_GE(g_passes.size(), firstFrame.size());
    EXPECT_EQ(std::vector<std::string>(g_passes.begin(),
                                       g_passes.begin() + static_cast<long>(firstFrame.size())),
              firstFrame);
    EXPECT_EQ(g_viewCurrentInGui, 7);
    // The red cursor sprite over the green room at the window's top-left corner.
    constexpr uint32_t R = kRed, G = kGreen;
    EXPECT_EQ(g_cursorCorner, (std::vector<uint32_t>{R, R, G, R, R, G, G, G, G}));
}

namespace
{

NameIdSlot g_tileSlots[1] = {{"kfl_reader_DrawGUI", 100000}};
int g_readWidth = 0;  // of the region the tilemap reader reads

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kMirror = 1u << 28;
constexpr uint32_t kFlip = 1u << 29;
constexpr uint32_t kRotate = 1u << 30;

}  // namespace

// A tilemap of 2 x 2 tiles from a 4 x 2 tileset image (tile 0 black, never drawn; tile 1 the
// right half), drawn by the room and read back in Draw GUI. On a whole page entry the tilemap
// is drawn at once; on a trimmed entry (only the image's top row stored, which its second row
// repeats so that filtering reads nothing else) it takes the tile-by-tile path, at the stored
// row's scale, so that each tile shows its stored row twice. Mirror turns the columns round,
// flip the rows; rotate lays the columns over each other. A cell naming a tile past the
// tileset's two draws nothing, and the layer's offset moves every cell.
TEST(RoomDrawGame, TilemapCellsMirrorFlipAndTurnTheirTiles)
{
    constexpr uint32_t R = kRed, G = kGreen, B = kBlue, W = kWhite, _ = 0xFF808080;
    using Texel = std::array<uint8_t, 4>;
    constexpr Texel k = {0, 0, 0, 255}, r = {255, 0, 0, 255}, g = {0, 255, 0, 255},
                    b = {0, 0, 255, 255}, w = {255, 255, 255, 255};
    struct Case
    {
        const char* name;
        std::vector<Texel> page;  // 4 x 2
        int16_t storedHeight;     // of the page entry
        int32_t layerX;
        std::vector<uint32_t> cells;
        int width;                       // of the room and of the region read
        int height;                      // of the room
        std::vector<uint32_t> expected;  // row 0 then row 1
    };
    const Case cases[] = {
        {"whole entry: tile 1 red, green over blue, white",
         {k, k, r, g, k, k, b, w},
         2,
         1,
         {1, 1 | kMirror, 1 | kFlip, 1 | kRotate, 1 | kMirror | kRotate, 7},
         16,
         4,
         {_, R, G, G, R, B, W, B, R, W, G, _, _, _, _, _,  //
          _, B, W, W, B, R, G, W, G, B, R, _, _, _, _, _}},
        {"trimmed entry: tile 1 red, green stored once",
         {k, k, r, g, k, k, r, g},
         1,
         0,
         {1, 1 | kMirror, 1 | kRotate},
         8,
         2,
         {R, G, G, R, R, R, _, _,  //
          R, G, G, R, G, G, _, _}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_pixels.clear();
        g_readWidth = c.width;
        spritegame::Game game;
        game.pageWidth = 4;
        game.pageHeight = 2;
        for (const Texel& texel : c.page)
        {
            game.page.insert(game.page.end(), texel.begin(), texel.end());
        }
        const int16_t stored = c.storedHeight;
        game.items = {{0, 0, 4, stored, 0, 0, 4, stored, 4, 2, 0}};
        wadgen::BackgroundData tileset;
        tileset.name = "ts_colours";
        tileset.tileWidth = tileset.tileHeight = 2;
        tileset.columns = 2;
        tileset.tileCount = 2;
        game.backgrounds = {tileset};
        game.backgroundItems = {0};
        wadgen::ObjectType reader;
        reader.name = "obj_reader";
        reader.events = {{kEventDrawType, kDrawGUI, 0}};
        game.objects = {reader};
        game.room.width = c.width;
        game.room.height = c.height;
        game.room.backgroundColour = 0x808080;
        game.room.instances = {wadgen::RoomInstance{}};
        wadgen::RoomLayer instances;
        instances.name = "Instances";
        instances.id = 1;
        instances.depth = -100;
        instances.instanceIds = {100001};
        wadgen::RoomLayer tiles;
        tiles.name = "Tiles";
        tiles.id = 2;
        tiles.type = wadgen::kRoomLayerTiles;
        tiles.x = c.layerX;
        tiles.tilemap.tilesetIndex = 0;
        tiles.tilemap.width = static_cast<int32_t>(c.cells.size());
        tiles.tilemap.height = 1;
        tiles.tilemap.cells = c.cells;
        game.room.layers = {instances, tiles};
        game.rows = {{"kfl_reader_DrawGUI", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
                          VertexBatch_Flush();
                          g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, g_readWidth, 2);
                          g_pendingRoom = -100;
                      }),
                      &g_tileSlots[0]}};

        std::string printed;
        EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
        EXPECT_EQ(g_pixels, c.expected) << printed;
    }
}

namespace
{

NameIdSlot g_olderSlots[1] = {{"kfl_probe_Create", 100000}};

}  // namespace

// A room without layers (nor instances, which would get layers of their own): its background
// slot is tiled under everything, then its legacy tiles are drawn by depth, the deepest first.
// The first room's instance wraps the runner's room draw with a probe that reads the frame
// once the room draw is done, and goes to that room.
TEST(RoomDrawGame, ARoomWithoutLayersDrawsItsBackgroundSlotThenItsTilesByDepth)
{
    g_pixels.clear();
    spritegame::Game game;
    // A 6 x 2 page: blue, red and green 2 x 2 squares, one background each.
    game.pageWidth = 6;
    game.pageHeight = 2;
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 6; ++x)
        {
            const uint8_t texel[3][4] = {{0, 0, 255, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}};
            game.page.insert(game.page.end(), texel[x / 2], texel[x / 2] + 4);
        }
    }
    game.items = {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0},
                  {2, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0},
                  {4, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}};
    wadgen::BackgroundData blue;
    blue.name = "bg_blue";
    wadgen::BackgroundData red = blue;
    red.name = "bg_red";
    wadgen::BackgroundData green = blue;
    green.name = "bg_green";
    game.backgrounds = {blue, red, green};
    game.backgroundItems = {0, 1, 2};
    wadgen::ObjectType probe;
    probe.name = "obj_probe";
    probe.events = {{kEventCreate, 0, 0}};
    game.objects = {probe};
    game.room.width = game.room.height = 8;
    game.room.instances = {wadgen::RoomInstance{}};
    wadgen::Room older;
    older.name = "room1";
    older.width = 8;
    older.height = 2;
    wadgen::RoomBackground slot;
    slot.visible = true;
    slot.index = 0;
    older.backgrounds = {slot};
    wadgen::RoomTile deep;
    deep.x = 2;
    deep.backgroundIndex = 1;
    deep.width = deep.height = 2;
    deep.depth = 100;
    wadgen::RoomTile shallow = deep;
    shallow.x = 3;
    shallow.backgroundIndex = 2;
    shallow.depth = -100;
    shallow.id = deep.id + 1;
    older.tiles = {shallow, deep};
    game.moreRooms = {older};
    game.rows = {{"kfl_probe_Create", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
                      static void (*roomDraw)() = nullptr;
                      roomDraw = g_frameStepHooks.roomDraw;
                      g_frameStepHooks.roomDraw = [] {
                          roomDraw();
                          if (g_runningRoom != nullptr && g_runningRoom->layers.count == 0)
                          {
                              g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, 8, 1);
                              g_pendingRoom = -100;
                          }
                      };
                      Call("room_goto", {1});
                  }),
                  &g_olderSlots[0]}};

    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    constexpr uint32_t R = kRed, G = kGreen, B = kBlue;
    EXPECT_EQ(g_pixels, (std::vector<uint32_t>{B, B, R, G, G, B, B, B})) << printed;
}

// A stretched slot of a room without layers is scaled to cover the room: the 2 x 2 background,
// drawn once (not tiled), fills all of the 8 x 2 room; unstretched it covers its own 2 x 2.
TEST(RoomDrawGame, AStretchedBackgroundSlotIsScaledToTheRoom)
{
    for (const bool stretch : {true, false})
    {
        SCOPED_TRACE(stretch ? "stretched" : "natural size");
        g_pixels.clear();
        spritegame::Game game;
        game.pageWidth = 2;
        game.pageHeight = 2;
        for (int i = 0; i < 4; ++i)
        {
            game.page.insert(game.page.end(), {0, 0, 255, 255});
        }
        game.items = {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}};
        wadgen::BackgroundData blue;
        blue.name = "bg_blue";
        game.backgrounds = {blue};
        game.backgroundItems = {0};
        wadgen::ObjectType probe;
        probe.name = "obj_probe";
        probe.events = {{kEventCreate, 0, 0}};
        game.objects = {probe};
        game.room.width = game.room.height = 8;
        game.room.instances = {wadgen::RoomInstance{}};
        wadgen::Room older;
        older.name = "room1";
        older.width = 8;
        older.height = 2;
        older.backgroundColour = 0x000000;
        wadgen::RoomBackground slot;
        slot.visible = true;
        slot.index = 0;
        slot.tileHorizontally = false;
        slot.tileVertically = false;
        slot.stretch = stretch;
        older.backgrounds = {slot};
        game.moreRooms = {older};
        game.rows = {{"kfl_probe_Create", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
                          static void (*roomDraw)() = nullptr;
                          roomDraw = g_frameStepHooks.roomDraw;
                          g_frameStepHooks.roomDraw = [] {
                              roomDraw();
                              if (g_runningRoom != nullptr && g_runningRoom->layers.count == 0)
                              {
                                  g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, 8, 2);
                                  g_pendingRoom = -100;
                              }
                          };
                          Call("room_goto", {1});
                      }),
                      &g_olderSlots[0]}};

        std::string printed;
        EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
        ASSERT_EQ(g_pixels.size(), 16u) << printed;
        for (int y = 0; y < 2; ++y)
        {
            for (int x = 0; x < 8; ++x)
            {
                SCOPED_TRACE(testing::Message() << x << ", " << y);
                const bool covered = stretch || x < 2;
                EXPECT_EQ(g_pixels[static_cast<size_t>(y * 8 + x)] == kBlue, covered)
                    << std::hex << g_pixels[static_cast<size_t>(y * 8 + x)];
            }
        }
    }
}

namespace
{

NameIdSlot g_visitSlots[2] = {{"kfl_keeper_Step", 100000}, {"kfl_visitor_Step", 100001}};
std::vector<double> g_seen;
int g_visits = 0;

}  // namespace

// Room 0 is persistent: the camera of its view, moved on the first visit, is the same camera
// with the same position on the next. Room 1 is not: each visit gets a new copy of its
// template's camera.
TEST(RoomDrawGame, APersistentRoomKeepsItsViewCamerasBetweenVisits)
{
    g_seen.clear();
    g_visits = 0;
    spritegame::Game game;
    wadgen::ObjectType keeper;
    keeper.name = "obj_keeper";
    keeper.events = {{kEventStep, 0, 0}};
    wadgen::ObjectType visitor;
    visitor.name = "obj_visitor";
    visitor.events = {{kEventStep, 0, 1}};
    game.objects = {keeper, visitor};
    wadgen::RoomView view;
    view.visible = true;
    view.viewWidth = view.viewHeight = view.portWidth = view.portHeight = 16;
    game.room.width = game.room.height = 16;
    game.room.persistent = true;
    game.room.viewsEnabled = true;
    game.room.views = {view};
    game.room.instances = {wadgen::RoomInstance{}};
    wadgen::RoomLayer layer;
    layer.name = "Instances";
    layer.id = 1;
    layer.instanceIds = {100001};
    game.room.layers = {layer};
    wadgen::Room other = game.room;
    other.name = "room1";
    other.persistent = false;
    wadgen::RoomInstance guest;
    guest.objectIndex = 1;
    guest.id = 100002;
    other.instances = {guest};
    other.layers[0].instanceIds = {100002};
    game.moreRooms = {other};
    // Each visit records the view's camera id and its x, moves it, and goes to the other room.
    game.rows = {
        {"kfl_keeper_Step", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
             const double camera = Call("view_get_camera", {0});
             g_seen.insert(g_seen.end(), {camera, Call("camera_get_view_x", {camera})});
             Call("camera_set_view_pos", {camera, 5, 7});
             Call("room_goto", {1});
         }),
         &g_visitSlots[0]},
        {"kfl_visitor_Step", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
             const double camera = Call("view_get_camera", {0});
             g_seen.insert(g_seen.end(), {camera, Call("camera_get_view_x", {camera})});
             Call("camera_set_view_pos", {camera, 3, 3});
             if (++g_visits == 2)
             {
                 g_pendingRoom = -100;
                 return;
             }
             Call("room_goto", {0});
         }),
         &g_visitSlots[1]},
    };
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    // {camera, x} of: room 0, room 1, room 0 again, room 1 again.
    ASSERT_EQ(g_seen.size(), 8u) << printed;
    EXPECT_EQ(g_seen[1], 0);
    EXPECT_EQ(g_seen[3], 0);
    EXPECT_EQ(g_seen[4], g_seen[0]) << "the persistent room's camera survived";
    EXPECT_EQ(g_seen[5], 5) << "with its position";
    EXPECT_EQ(g_seen[7], 0) << "the other room's camera is a fresh copy of its template's";
}

}  // namespace room_draw_game_test
