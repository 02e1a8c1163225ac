// Particles and the world's debug picture drawn through the runner's own start-up and frame
// loop: a wadgen game whose room has a physics world (no gravity) with a static wall, a dynamic
// block and a friction joint between them; its controller makes particles, draws them with a
// 2 x 2 sprite and draws the debug picture in its Draw event, and reads the back buffer in Draw
// GUI.
#include "../Sprite/SpriteGame.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/InstanceOf.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

void Call(const char* name, std::vector<double> numbers)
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
    test::CallBuiltin(name, args, &error);
    g_errors += error;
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
