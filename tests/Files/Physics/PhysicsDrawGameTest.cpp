// Particles and the world's debug picture drawn through the runner's own start-up and frame
// loop: a wadgen game whose room has a physics world (no gravity) with a static wall, a dynamic
// block and a friction joint between them; its controller makes particles, draws them with a
// 2 x 2 sprite and draws the debug picture in its Draw event, and reads the back buffer in Draw
// GUI.
#include "../Sprite/SpriteGame.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/InstanceOf.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace physics_draw_game_test
{

using namespace runner;

namespace
{

constexpr int kWidth = 80;
constexpr int kHeight = 48;
constexpr uint32_t kGrey = 0xFF808080;

// A colour word as read back: red in the low byte.
constexpr uint32_t Word(uint32_t r, uint32_t g, uint32_t b)
{
    return 0xFF000000u | b << 16 | g << 8 | r;
}

std::vector<uint32_t> g_pixels;
int g_allocations = -1;
std::string g_errors;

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
    const RValue result = test::CallBuiltin(name, args, &error);
    g_errors += error;
    return result.real;
}

void ControllerCreate(VKObjectBase*, VKObjectBase*)
{
    // Red in category 1 at (10, 10); green in category 2 at (40, 10); 3000 more far off.
    Call("physics_particle_create", {0, 10, 10, 0, 0, 0x0000FF, 1, 1});
    Call("physics_particle_create", {0, 40, 10, 0, 0, 0x00FF00, 1, 2});
    for (int i = 0; i < 3000; ++i)
    {
        Call("physics_particle_create", {0, 1000.0 + 30 * i, 1000, 0, 0, 0xFFFFFF, 1, 3});
    }
    Call("physics_joint_friction_create", {100001, 100002, 40, 30, 0, 0, 0});
}

void ControllerDraw(VKObjectBase*, VKObjectBase*)
{
    Call("physics_particle_draw", {0, 1, 0, 0});
    // Twice the size, tinted blue.
    Call("physics_particle_draw_ext", {0, 2, 0, 0, 2, 2, 0, 0xFF0000, 1});
    VertexBatch_Flush();
    const int before = VertexBatch_GetStats().allocations;
    Call("physics_particle_draw_ext", {0, 3, 0, 0, 1, 1, 0, 0xFFFFFF, 1});
    g_allocations = VertexBatch_GetStats().allocations - before;
    Call("physics_world_draw_debug", {1 | 2});
}

void ReadBackAndEnd(VKObjectBase*, VKObjectBase*)
{
    VertexBatch_Flush();
    g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, kWidth, kHeight);
    g_pendingRoom = -100;
}

NameIdSlot g_slots[3] = {
    {"kfl_phydraw_Create", 100000}, {"kfl_phydraw_Draw", 100001}, {"kfl_phydraw_DrawGUI", 100002}};

wadgen::ObjectType Body(const char* name, float density)
{
    wadgen::ObjectType object;
    object.name = name;
    object.sprite = 0;  // an instance of a physics object needs a sprite for its body
    object.usesPhysics = true;
    object.shapeKind = 1;
    object.density = density;
    object.points = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    return object;
}

uint32_t At(int x, int y)
{
    return g_pixels[static_cast<size_t>(y * kWidth + x)];
}

}  // namespace

TEST(PhysicsDrawGame, ParticlesDrawAsSpritesAndTheDebugPictureShowsBodiesAndTheJoint)
{
    g_pixels.clear();
    g_errors.clear();
    g_allocations = -1;
    spritegame::Game game;
    game.rows = {{"kfl_phydraw_Create", AsGameFunction(&ControllerCreate), &g_slots[0]},
                 {"kfl_phydraw_Draw", AsGameFunction(&ControllerDraw), &g_slots[1]},
                 {"kfl_phydraw_DrawGUI", AsGameFunction(&ReadBackAndEnd), &g_slots[2]}};
    wadgen::ObjectType controller;
    controller.name = "obj_controller";
    controller.events = {{kEventCreate, 0, 0}, {kEventDraw, 0, 1}, {kEventDraw, 64, 2}};
    game.objects = {Body("obj_wall", 0), Body("obj_block", 1), controller};
    game.room.width = kWidth;
    game.room.height = kHeight;
    game.room.backgroundColour = 0x808080;
    game.room.physicsWorld = true;
    game.room.gravityX = 0;
    game.room.gravityY = 0;
    game.room.pixelsToMetres = 0.1f;
    wadgen::RoomInstance wall;
    wall.objectIndex = 0;
    wall.id = 100001;
    wall.x = 20;
    wall.y = 30;
    wadgen::RoomInstance block = wall;
    block.objectIndex = 1;
    block.id = 100002;
    block.x = 60;
    wadgen::RoomInstance placed;
    placed.objectIndex = 2;
    placed.id = 100003;
    game.room.instances = {wall, block, placed};
    // A white 2 x 2 sprite with its origin in the middle.
    game.pageWidth = 2;
    game.pageHeight = 2;
    game.page.assign(16, 255);
    game.items = {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}};
    wadgen::SpriteData dot;
    dot.name = "spr_dot";
    dot.width = dot.height = 2;
    dot.originX = dot.originY = 1;
    game.sprites = {dot};
    game.frames = {{0}};
    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    EXPECT_EQ(g_errors, "");
    ASSERT_EQ(g_pixels.size(), size_t(kWidth * kHeight));

    // The red particle in its own colour over (9, 9) .. (10, 10), the green one blue and twice
    // the size over (38, 8) .. (41, 11); the category filter keeps each to its own call.
    const uint32_t red = Word(255, 0, 0);
    const uint32_t blue = Word(0, 0, 255);
    for (int y = 0; y < 20; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            const bool inRed = x >= 9 && x <= 10 && y >= 9 && y <= 10;
            const bool inBlue = x >= 38 && x <= 41 && y >= 8 && y <= 11;
            EXPECT_EQ(At(x, y), inRed ? red : inBlue ? blue : kGrey);
        }
    }
    EXPECT_EQ(g_allocations, 2) << "3000 quads in two batches below the 16384-vertex limit";

    // The static wall filled in the library's static colour, the awake block in its dynamic
    // colour, each component of 1.0 as 255.
    EXPECT_EQ(At(17, 27), Word(128, 230, 128));
    EXPECT_EQ(At(62, 27), Word(230, 179, 179));
    EXPECT_EQ(At(30, 40), kGrey);
    // The joint: a line from each body's origin to the anchor at (40, 30), one pixel high.
    int joint = 0;
    for (int y = 20; y < 40; ++y)
    {
        const uint32_t pixel = At(45, y);
        if (pixel != kGrey)
        {
            EXPECT_EQ(pixel, Word(128, 204, 204)) << y;
            ++joint;
        }
    }
    EXPECT_EQ(joint, 1);
}

// ------------------------------------------------------------------------------------------------
// Liquid in a running game
// ------------------------------------------------------------------------------------------------

namespace
{

constexpr int kPourFrames = 150;

struct Liquid
{
    int frame = 0;
    double count = -1;
    double centreY = 0;
    std::vector<float> xy;  // every particle's position, from the particle data
} g_liquid;

void PourCreate(VKObjectBase*, VKObjectBase*)
{
    // Red liquid 20 x 10 px, its particles 1 px in radius, above the floor.
    Call("physics_particle_set_radius", {1});
    Call("physics_particle_group_begin", {0, 0, 40, 12, 0, 0, 0, 0, 0x0000FF, 1, 1, 0});
    Call("physics_particle_group_box", {10, 5});
    Call("physics_particle_group_end", {});
}

void PourStep(VKObjectBase*, VKObjectBase*)
{
    if (++g_liquid.frame < kPourFrames)
    {
        return;
    }
    g_liquid.count = Call("physics_particle_group_count", {0});
    g_liquid.centreY = Call("physics_particle_group_get_centre_y", {0});
    const double n = Call("physics_particle_count", {});
    const double buffer = Call("buffer_create", {8 * n, 0, 1});
    Call("physics_particle_get_data", {buffer, 2});
    IBuffer* data = Buffer_Get(static_cast<int32_t>(buffer));
    g_liquid.xy.resize(static_cast<size_t>(2 * n));
    std::memcpy(g_liquid.xy.data(), data->Data(), g_liquid.xy.size() * sizeof(float));
}

void PourDraw(VKObjectBase*, VKObjectBase*)
{
    Call("physics_particle_draw", {0, 0, 0, 0});
}

void PourDrawGUI(VKObjectBase* self, VKObjectBase* other)
{
    if (g_liquid.frame >= kPourFrames)
    {
        ReadBackAndEnd(self, other);
    }
}

NameIdSlot g_pourSlots[4] = {{"kfl_pour_Create", 100000},
                             {"kfl_pour_Step", 100001},
                             {"kfl_pour_Draw", 100002},
                             {"kfl_pour_DrawGUI", 100003}};

wadgen::ObjectType Static(const char* name, float halfWidth, float halfHeight)
{
    wadgen::ObjectType object = Body(name, 0);
    object.points = {{-halfWidth, -halfHeight},
                     {halfWidth, -halfHeight},
                     {halfWidth, halfHeight},
                     {-halfWidth, halfHeight}};
    return object;
}

}  // namespace

TEST(PhysicsDrawGame, LiquidFallsOntoTheFloorOfARunningRoomAndStaysInItsBox)
{
    g_pixels.clear();
    g_errors.clear();
    g_liquid = Liquid{};
    spritegame::Game game;
    game.rows = {{"kfl_pour_Create", AsGameFunction(&PourCreate), &g_pourSlots[0]},
                 {"kfl_pour_Step", AsGameFunction(&PourStep), &g_pourSlots[1]},
                 {"kfl_pour_Draw", AsGameFunction(&PourDraw), &g_pourSlots[2]},
                 {"kfl_pour_DrawGUI", AsGameFunction(&PourDrawGUI), &g_pourSlots[3]}};
    wadgen::ObjectType controller;
    controller.name = "obj_controller";
    controller.events = {
        {kEventCreate, 0, 0}, {kEventStep, 0, 1}, {kEventDraw, 0, 2}, {kEventDraw, 64, 3}};
    // A floor whose top is at y = 40 between walls whose inner faces are at x = 4 and x = 76.
    game.objects = {Static("obj_floor", 40, 4), Static("obj_wall", 2, 20), controller};
    game.room.width = kWidth;
    game.room.height = kHeight;
    game.room.backgroundColour = 0x808080;
    game.room.physicsWorld = true;
    game.room.gravityX = 0;
    game.room.gravityY = 10;
    game.room.pixelsToMetres = 0.1f;
    wadgen::RoomInstance floor;
    floor.objectIndex = 0;
    floor.id = 100001;
    floor.x = 40;
    floor.y = 44;
    wadgen::RoomInstance left = floor;
    left.objectIndex = 1;
    left.id = 100002;
    left.x = 2;
    left.y = 20;
    wadgen::RoomInstance right = left;
    right.id = 100003;
    right.x = 78;
    wadgen::RoomInstance placed;
    placed.objectIndex = 2;
    placed.id = 100004;
    game.room.instances = {floor, left, right, placed};
    game.pageWidth = 2;
    game.pageHeight = 2;
    game.page.assign(16, 255);
    game.items = {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}};
    wadgen::SpriteData dot;
    dot.name = "spr_dot";
    dot.width = dot.height = 2;
    dot.originX = dot.originY = 1;
    game.sprites = {dot};
    game.frames = {{0}};
    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    EXPECT_EQ(g_errors, "");

    // The group kept all its particles; they lie on the floor, inside the walls.
    ASSERT_GT(g_liquid.count, 30);
    ASSERT_EQ(g_liquid.xy.size(), static_cast<size_t>(2 * g_liquid.count));
    for (size_t i = 0; i < g_liquid.xy.size(); i += 2)
    {
        SCOPED_TRACE(i / 2);
        EXPECT_GT(g_liquid.xy[i], 4);
        EXPECT_LT(g_liquid.xy[i], 76);
        EXPECT_LT(g_liquid.xy[i + 1], 40);
        EXPECT_GT(g_liquid.xy[i + 1], 28) << "fallen from y = 7 .. 17 onto the floor";
    }
    EXPECT_GT(g_liquid.centreY, 32);
    EXPECT_LT(g_liquid.centreY, 40);

    // What a player sees: red liquid drawn just above the floor, none below its top.
    ASSERT_EQ(g_pixels.size(), size_t(kWidth * kHeight));
    int red = 0;
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            if (At(x, y) == Word(255, 0, 0))
            {
                ++red;
                EXPECT_GE(y, 26) << x;
                EXPECT_LT(y, 40) << x;
            }
        }
    }
    EXPECT_GT(red, 30);
}

}  // namespace physics_draw_game_test
