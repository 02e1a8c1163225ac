// Sprites through the runner's own start-up and frame loop: a wadgen game whose handlers ask the
// collision built-ins and draw, run with `runner -game FILE` until the game ends itself.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/StringRef.h"
#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/ShaderResource.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/ObjectTypeRecord.h"
#include "Files/Shader/ShaderTestSupport.h"
#include "SpriteGame.h"
#include "Support/BuiltinCall.h"
#include "wadgen/VectorShapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sprite_game_test
{

using namespace runner;

namespace
{

// The handlers are lambdas turned into plain function pointers, which cannot capture, so they hand
// their findings to the tests through globals like these. A test clears the ones it relies on
// before its run.
std::vector<std::string> g_trace;
int g_step = 0;

// Calls a built-in with real arguments on behalf of self. A result that is not a real comes back
// as -1000, which no test here expects. An error is recorded as a failure but does not stop the
// handler, so the game can still reach its end.
double Call(const char* name, CInstance* self, std::vector<double> numbers)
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
    const RValue result = runner::test::CallBuiltin(name, args, &error, self);
    EXPECT_EQ(error, "") << name;
    return GetValueKind(&result) == kKindReal ? result.real : -1000;
}

// The handler rows keep pointers to these slots, so they live at file scope and outlast the run.
NameIdSlot g_slots[2] = {{"kfl_left_Step", 100000}, {"kfl_left_Collision", 100001}};

// A precise 16 x 16 sprite solid where solid(x) says, from no page item.
wadgen::SpriteData Half(const char* name, bool left)
{
    wadgen::SpriteData s;
    s.name = name;
    s.width = s.height = 16;
    // Box edges are inclusive: 15 is the last column and row of a 16 pixel sprite.
    s.bboxRight = s.bboxBottom = 15;
    s.collisionKind = 1;
    std::vector<uint8_t> mask(256, 0);
    for (int i = 0; i < 256; ++i)
    {
        // i % 16 is the column. Column 3 is solid in the left half and clear in the right half;
        // column 12 is the other way round.
        mask[i] = ((i % 16) < 8) == left ? 1 : 0;
    }
    s.masks = {mask};
    return s;
}

}  // namespace

// Two instances overlap by their boxes from the start but by their masks only after the move in
// step 2. The trace shows that both place_meeting and the collision event follow the masks.
TEST(SpriteGame, PreciseMasksDecidePlaceMeetingAndTheCollisionEvent)
{
    g_trace.clear();
    g_step = 0;
    spritegame::Game game;
    game.sprites = {Half("spr_left", true), Half("spr_right", false)};
    // One frame each with no page item: the game has no texture page, and the masks alone carry
    // the shape.
    game.frames = {{-1}, {-1}};
    game.rows = {
        {"kfl_left_Step", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
             ++g_step;
             // The question is asked before the move below, so step 2 still answers 0 for the old
             // position while the collision stage of the same step already sees the new one.
             g_trace.push_back("step " + std::to_string(g_step) + " place " +
                               std::to_string(static_cast<int>(
                                   Call("place_meeting", InstanceOf(self),
                                        {InstanceOf(self)->x, InstanceOf(self)->y, 1}))));
             // At x = -1 the right half's solid columns 8..15 land on 7..14, and the left half is
             // solid in 0..7, so they meet in column 7 alone.
             if (g_step == 2)
             {
                 // The right half's left edge moves onto the left half's last column.
                 g_instanceMap.Find(100002)->SetPosition(-1, 0);
             }
             if (g_step == 3)
             {
                 // Handlers end the game by setting this pending room. Without it the frame loop
                 // would keep running and RunGame would not return.
                 g_pendingRoom = -100;
             }
         }),
         &g_slots[0]},
        {"kfl_left_Collision", AsGameFunction(+[](VKObjectBase*, VKObjectBase* other) {
             g_trace.push_back("step " + std::to_string(g_step) + " hits " +
                               std::to_string(InstanceOf(other)->id));
         }),
         &g_slots[1]},
    };
    wadgen::ObjectType left;
    left.name = "obj_left";
    left.sprite = 0;
    // The events name their handlers by position in game.rows, so the order of the rows matters: 0
    // is the step, 1 the collision with object 1, obj_right.
    left.events = {{kEventStep, 0, 0}, {kEventCollision, 1, 1}};
    wadgen::ObjectType right;
    right.name = "obj_right";
    right.sprite = 1;
    game.objects = {left, right};
    game.room.name = "room0";
    game.room.width = 64;
    game.room.height = 64;
    wadgen::RoomInstance a;
    a.objectIndex = 0;
    a.id = 100001;
    wadgen::RoomInstance b;
    b.objectIndex = 1;
    b.id = 100002;
    b.x = 4;  // the boxes share columns 4..15, the masks none
    game.room.instances = {a, b};

    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    // The game ends in the Step stage of step 3, before its collision stage.
    const std::vector<std::string> expected = {"step 1 place 0", "step 2 place 0",
                                               "step 2 hits 100002", "step 3 place 1"};
    // The comparison is exact, so a "step 1 hits" line, which overlapping boxes alone would cause,
    // fails the test too.
    EXPECT_EQ(g_trace, expected) << printed;
}

namespace
{

// A region read back from the screen, row by row from the top: the pixel at (x, y) of the region
// is at y * width + x. Red is the lowest byte, then green, blue and alpha.
std::vector<uint32_t> g_pixels;
NameIdSlot g_drawSlots[1] = {{"kfl_painter_Step", 100000}};

}  // namespace

TEST(SpriteGame, AStepDrawsTheSpriteFromItsTexturePage)
{
    g_pixels.clear();
    g_step = 0;
    spritegame::Game game;
    // A 4 x 4 page: texel (x, y) has red 40 x + 10 and green 40 y + 10.
    game.pageWidth = game.pageHeight = 4;
    // Rows are the outer loop because the page is stored row by row, four bytes to a texel.
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            game.page.insert(game.page.end(),
                             {uint8_t(40 * x + 10), uint8_t(40 * y + 10), 0x80, 255});
        }
    }
    // Two 2 x 2 frames: the page's top-left and bottom-right quarters.
    game.items = {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}, {2, 2, 2, 2, 0, 0, 2, 2, 2, 2, 0}};
    wadgen::SpriteData s;
    s.name = "spr_paint";
    s.width = s.height = 2;
    s.originX = 1;
    game.sprites = {s};
    // The numbers index game.items: frame 0 shows the top-left quarter, frame 1 the bottom-right
    // one.
    game.frames = {{0, 1}};
    game.rows = {{"kfl_painter_Step", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
                      ++g_step;
                      Call("draw_sprite", InstanceOf(self), {0, 1, 11, 5});
                      // The draw may still be waiting in the vertex batch; it has to be flushed
                      // before the pixels are read.
                      VertexBatch_Flush();
                      // Reads columns 8..11 of rows 4..6: the 2 x 2 frame plus two columns to its
                      // left and one row above, to catch a misplaced draw.
                      g_pixels = GR_D3D_ReadBackBufferRegion(8, 4, 4, 3);
                      g_pendingRoom = -100;
                  }),
                  &g_drawSlots[0]}};
    wadgen::ObjectType painter;
    painter.name = "obj_painter";
    painter.events = {{kEventStep, 0, 0}};
    game.objects = {painter};
    game.room.name = "room0";
    game.room.width = 32;
    game.room.height = 32;
    wadgen::RoomInstance one;
    game.room.instances = {one};

    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    // A single step ran, so the pixels come from a single draw.
    EXPECT_EQ(g_step, 1);
    // The expected pixel for a page texel: (2, 3) has red 90 and green 130, which gives
    // 0xFF80825A.
    auto texel = [](int x, int y) {
        return 0xFF800000u | uint32_t(40 * y + 10) << 8 | uint32_t(40 * x + 10);
    };
    // Frame 1 at (11 - 1, 5): columns 10 and 11 of rows 5 and 6 are texels (2..3, 2..3).
    ASSERT_EQ(g_pixels.size(), 12u);
    EXPECT_EQ(g_pixels[1 * 4 + 2], texel(2, 2));
    EXPECT_EQ(g_pixels[1 * 4 + 3], texel(3, 2));
    EXPECT_EQ(g_pixels[2 * 4 + 2], texel(2, 3));
    EXPECT_EQ(g_pixels[2 * 4 + 3], texel(3, 3));
    // Nothing of the page lands left of the frame or above it.
    for (int i : {0, 1, 2, 3, 4, 5, 8, 9})
    {
        SCOPED_TRACE(i);
        // The upper half holds alpha and blue, which are 0xFF and 0x80 in all texels of the page,
        // so one comparison rules out every one of them.
        EXPECT_NE(g_pixels[i] >> 16, 0xFF80u);
    }
}

namespace
{

NameIdSlot g_addSlots[1] = {{"kfl_adder_Step", 100000}};
// The results of the built-ins in call order; the tests compare the whole list at once.
std::vector<double> g_added;

using runner::test::Real;

using runner::test::StringValue;

// Like Call, but for arguments of any kind, such as strings. It frees the arguments after the
// call, so callers pass fresh values, and it reads the number out of the result before freeing
// that as well.
double CallWith(const char* name, CInstance* self, std::vector<RValue> args)
{
    std::string error;
    RValue result = runner::test::CallBuiltin(name, args, &error, self);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    EXPECT_EQ(error, "") << name;
    const double number = GetValueKind(&result) == kKindReal ? result.real : -1000;
    FreeValue(&result);
    return number;
}

}  // namespace

TEST(SpriteGame, ASpriteAddedFromTheGamesFolderIsCutIntoFramesAndDrawn)
{
    g_pixels.clear();
    g_added.clear();
    spritegame::Game game;
    // A 96 x 32 strip: pixel (x, y) has red x, green y, blue 7.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 32; ++y)
    {
        for (int x = 0; x < 96; ++x)
        {
            rgba.insert(rgba.end(), {uint8_t(x), uint8_t(y), 7, 255});
        }
    }
    // RunGame writes this beside the data file, so the handler can name it without a path.
    game.files = {{"strip.png", wadgen::makePngImage(96, 32, rgba)}};
    game.rows = {{"kfl_adder_Step", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
                      CInstance* me = InstanceOf(self);
                      // The missing file is tried first, so that the index of the next sprite
                      // shows whether the failed call used up a slot.
                      g_added.push_back(CallWith("sprite_add", me,
                                                 {StringValue("missing.png"), Real(3), Real(0),
                                                  Real(0), Real(0), Real(0)}));
                      const double index = CallWith(
                          "sprite_add", me,
                          {StringValue("strip.png"), Real(3), Real(0), Real(0), Real(0), Real(0)});
                      g_added.push_back(index);
                      g_added.push_back(CallWith("sprite_get_number", me, {Real(index)}));
                      g_added.push_back(CallWith("sprite_get_width", me, {Real(index)}));
                      // Frame 1 is drawn rather than frame 0, so a strip that was not cut up would
                      // show the wrong columns.
                      CallWith("draw_sprite", me, {Real(index), Real(1), Real(4), Real(2)});
                      VertexBatch_Flush();
                      g_pixels = GR_D3D_ReadBackBufferRegion(4, 2, 2, 2);
                      g_pendingRoom = -100;
                  }),
                  &g_addSlots[0]}};
    wadgen::ObjectType adder;
    adder.name = "obj_adder";
    adder.events = {{kEventStep, 0, 0}};
    game.objects = {adder};
    game.room.name = "room0";
    game.room.width = 32;
    game.room.height = 32;
    game.room.instances = {wadgen::RoomInstance{}};

    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    // The missing file gives -1 and its slot is reused: the strip is sprite 0, three frames of
    // 32 pixels.
    EXPECT_EQ(g_added, (std::vector<double>{-1, 0, 3, 32}));
    // Frame 1 starts at column 32 of the strip.
    ASSERT_EQ(g_pixels.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // i / 2 is the row and i % 2 the column within the frame. For i = 3 that is strip pixel
        // (33, 1), or 0xFF070121.
        EXPECT_EQ(g_pixels[i], 0xFF070000u | uint32_t(i / 2) << 8 | uint32_t(32 + i % 2));
    }
}

TEST(SpriteGame, AVectorSpriteOfTheDataFileAndOneFromAVksFileAreDrawn)
{
    g_pixels.clear();
    g_added.clear();
    spritegame::Game game;
    // The data file's vector sprite: a green 4 x 3 rectangle around origin (1, 1).
    wadgen::SpriteData v;
    v.name = "spr_shape";
    v.extendedVersion = 1;
    v.kind = 1;
    // The origin is taken off the draw position: drawn at (5, 5), the 4 x 3 shape starts at (4,
    // 4).
    v.originX = v.originY = 1;
    v.vectorShapes = wadgen::vectorShapeWriter(wadgen::solidRectangleShapes(0xFF00FF00, 4, 3));
    game.sprites = {v};
    // A ".vks" file beside it: a red 2 x 2 square.
    game.files = {
        {"square.vks", wadgen::vectorShapeBytes(wadgen::solidRectangleShapes(0xFF0000FF, 2, 2))}};
    game.rows = {{"kfl_adder_Step", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
                      CInstance* me = InstanceOf(self);
                      const double added = CallWith(
                          "sprite_add", me,
                          {StringValue("square.vks"), Real(1), Real(0), Real(0), Real(0), Real(0)});
                      // The data file's sprite holds index 0, so the added one is expected at 1,
                      // with a width of 2 taken from its shape.
                      g_added.push_back(added);
                      g_added.push_back(CallWith("sprite_get_width", me, {Real(added)}));
                      CallWith("draw_sprite", me, {Real(0), Real(0), Real(5), Real(5)});
                      CallWith("draw_sprite", me, {Real(added), Real(0), Real(12), Real(4)});
                      VertexBatch_Flush();
                      // One region holds both shapes, 16 pixels to a row, hence the y * 16 + x
                      // indices below.
                      g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, 16, 8);
                      g_pendingRoom = -100;
                  }),
                  &g_addSlots[0]}};
    wadgen::ObjectType adder;
    adder.name = "obj_adder";
    adder.events = {{kEventStep, 0, 0}};
    game.objects = {adder};
    game.room.name = "room0";
    game.room.width = 32;
    game.room.height = 32;
    game.room.instances = {wadgen::RoomInstance{}};

    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    EXPECT_EQ(g_added, (std::vector<double>{1, 2}));
    ASSERT_EQ(g_pixels.size(), 128u);
    // The limits leave room for small colour losses. Only red and green are looked at, which is
    // enough to tell the two shapes from each other and from the background.
    auto green = [](uint32_t p) { return (p >> 8 & 0xFF) > 240 && (p & 0xFF) < 8; };
    auto red = [](uint32_t p) { return (p & 0xFF) > 240 && (p >> 8 & 0xFF) < 8; };
    // The rectangle covers x 4..7, y 4..6; the square x 12..13, y 4..5.
    EXPECT_TRUE(green(g_pixels[4 * 16 + 4])) << std::hex << g_pixels[4 * 16 + 4];
    EXPECT_TRUE(green(g_pixels[6 * 16 + 7]));
    // Row 7 and column 8 are the first ones outside the rectangle, so a shape one pixel too large
    // fails here.
    EXPECT_FALSE(green(g_pixels[7 * 16 + 7]));
    EXPECT_FALSE(green(g_pixels[4 * 16 + 8]));
    EXPECT_TRUE(red(g_pixels[4 * 16 + 12])) << std::hex << g_pixels[4 * 16 + 12];
    EXPECT_TRUE(red(g_pixels[5 * 16 + 13]));
    EXPECT_FALSE(red(g_pixels[6 * 16 + 13]));
}

namespace
{

NameIdSlot g_shadedSlots[1] = {{"kfl_shaded_Step", 100000}};

// The base texture alone: a solid fill shows the texel it was given.
const char* kBaseTexturePixelGlsl = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D kf_BaseTexture;
out vec4 colour;
void main()
{
    colour = texture(kf_BaseTexture, v_uv);
}
)";

}  // namespace

// Draws the same white rectangle twice, without and with a shader that outputs only the base
// texture. The second copy therefore shows which texel the solid fill is given.
TEST(SpriteGame, UnderAShaderASolidVectorFillSamplesTheTopLeftTexelOfItsFirstPage)
{
    g_pixels.clear();
    spritegame::Game game;
    // A 4 x 4 page of distinct texels; the sprite's fill page starts at texel (2, 1).
    game.pageWidth = game.pageHeight = 4;
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            game.page.insert(game.page.end(),
                             {uint8_t(40 * x + 10), uint8_t(40 * y + 10), 0x80, 255});
        }
    }
    // The item starts away from the page's corner, so sampling texel (0, 0) of the whole page
    // would give a different colour.
    game.items = {{2, 1, 2, 2, 0, 0, 2, 2, 2, 2, 0}};
    wadgen::SpriteData v;
    v.name = "spr_shape";
    v.extendedVersion = 1;
    v.kind = 1;
    v.vectorShapes = wadgen::vectorShapeWriter(wadgen::solidRectangleShapes(0xFFFFFFFF, 4, 3));
    game.sprites = {v};
    game.vectorFills = {{0}};
    wadgen::ShaderData shader = shadertest::GameShader("sh_base");
    // Replaces one source of the test shader and keeps the others it came with.
    shader.sources[3] = kBaseTexturePixelGlsl;
    game.shaders = {shader};
    game.rows = {{"kfl_shaded_Step", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
                      CInstance* me = InstanceOf(self);
                      // Without a shader the fill keeps its own colour (white) ...
                      Call("draw_sprite", me, {0, 0, 0, 0});
                      // ... and under one it is the page's texel.
                      Shader_Request(Shader_Get(0));
                      // Drawn 8 pixels to the right, in columns 8..11, clear of the first copy in
                      // 0..3.
                      Call("draw_sprite", me, {0, 0, 8, 0});
                      // The flush comes before the shader is dropped, so the batched second copy
                      // is drawn while the shader is still requested.
                      VertexBatch_Flush();
                      Shader_Request(nullptr);
                      g_pixels = GR_D3D_ReadBackBufferRegion(0, 0, 16, 4);
                      g_pendingRoom = -100;
                  }),
                  &g_shadedSlots[0]}};
    wadgen::ObjectType shaded;
    shaded.name = "obj_shaded";
    shaded.events = {{kEventStep, 0, 0}};
    game.objects = {shaded};
    game.room.name = "room0";
    game.room.width = 32;
    game.room.height = 32;
    game.room.instances = {wadgen::RoomInstance{}};

    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    ASSERT_EQ(g_pixels.size(), 64u);
    // Vector fills go through the colour transform, which may lose a step or two per channel.
    auto near = [](uint32_t got, uint32_t want) {
        // Compares the four channels one by one. The casts to int matter: an unsigned difference
        // would wrap round when got is the smaller value.
        for (int shift = 0; shift < 32; shift += 8)
        {
            if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > 3)
            {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(near(g_pixels[1 * 16 + 1], 0xFFFFFFFFu)) << std::hex << g_pixels[1 * 16 + 1];
    // Texel (2, 1): red 90, green 50, blue 0x80 (an unsampled texture would give black).
    const uint32_t texel = 0xFF80325Au;
    EXPECT_TRUE(near(g_pixels[0 * 16 + 8], texel)) << std::hex << g_pixels[0 * 16 + 8];
    // Pixel (11, 2) is the corner opposite to (8, 0). Both must show the same texel, so the page
    // is not stretched over the shape; neighbouring texels differ by 40 in a channel, far more
    // than the 3 allowed.
    EXPECT_TRUE(near(g_pixels[2 * 16 + 11], texel)) << std::hex << g_pixels[2 * 16 + 11];
    // Column 12 lies just right of the second copy and must not carry the texel's colour.
    EXPECT_FALSE(near(g_pixels[0 * 16 + 12], texel)) << std::hex << g_pixels[0 * 16 + 12];
}

}  // namespace sprite_game_test
