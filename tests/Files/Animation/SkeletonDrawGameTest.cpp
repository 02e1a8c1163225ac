// Skeletons drawn and collided in a running game: wadgen data files with a skeleton sprite,
// started through the program entry; the room's own instance drawing draws the rig, and the
// collision built-ins meet its bounding-box attachments.
#include "../Sprite/SpriteGame.h"
#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/SkeletonRuntime.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/ShaderResource.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Room/RoomDrawLayers.h"
#include "Files/Shader/ShaderTestSupport.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Support/BuiltinCall.h"
#include "wadgen/SkeletonPayload.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace skeleton_draw_game_test
{

using namespace runner;

namespace
{

// Calls a built-in with real arguments on behalf of self and returns its number. A result of
// another kind comes back as -1000, a value none of the checks here expects, so it can't pass for
// an answer. A reported error fails the test but lets it go on.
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
    RValue result = runner::test::CallBuiltin(name, args, &error, self);
    EXPECT_EQ(error, "") << name;
    const double number = GetValueKind(&result) == kKindReal ? result.real : -1000;
    FreeValue(&result);
    return number;
}

constexpr int32_t kRigId = 100001;

// A one-bone rig: slot "body" shows a 4 x 4 region centred on the bone, slot "hit" (with box)
// a right triangle bounding box with legs of 20 (along x) and 30 (downwards); an event key at
// 0.01 s.
wadgen::SpriteData Rig(const std::string& blend, int32_t collisionKind, bool box,
                       const std::string& dark = "")
{
    // The page: its top two rows white, its bottom two green.
    std::vector<uint8_t> page;
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            page.insert(page.end(), {uint8_t(y < 2 ? 255 : 0), 255, uint8_t(y < 2 ? 255 : 0), 255});
        }
    }
    wadgen::SkeletonRig rig;
    // The dark field is written only when a colour is given, and without a box the slot "hit"
    // stays but shows nothing. The rotate keys hold no angles, so the bone doesn't turn, but the
    // key at 1 s makes the animation a second long. Without it the animation would end at its
    // event key, 0.01 s, and pass that key again on every loop.
    rig.json = R"({"bones": [{"name": "root"}],
        "slots": [{"name": "body", "bone": "root", "attachment": "body", "blend": ")" +
               blend + "\"" + (dark.empty() ? std::string() : R"(, "dark": ")" + dark + "\"") +
               R"(}, {"name": "hit", "bone": "root")" +
               std::string(box ? R"(, "attachment": "hit")" : "") +
               R"(}],
        "skins": [{"name": "default", "attachments": {
            "body": {"body": {"width": 4, "height": 4}},
            "hit": {"hit": {"type": "boundingbox", "vertices": [0, 0, 20, 0, 0, -30]}}}}],
        "events": [{"name": "tick"}],
        "animations": [{"name": "idle", "bones": {"root": {"rotate": [{"time": 0}, {"time": 1}]}},
                        "events": [{"time": 0.01, "name": "tick"}]}]})";
    rig.atlas = "page rig.png 4 4\nregion body 0 0 4 4\n";
    rig.pages = {{4, 4, wadgen::makePngImage(4, 4, page)}};
    wadgen::SpriteData s;
    s.name = "spr_rig";
    // The sprite's own size and box are a single pixel, so a hit a few pixels from the origin,
    // such as the point (103, 103) for a rig at (100, 100), has to come from the bounding-box
    // attachment.
    s.width = s.height = 1;
    s.bboxRight = s.bboxBottom = 0;
    s.collisionKind = collisionKind;
    s.extendedVersion = 1;
    s.kind = kSpriteKindSkeleton;
    s.skeletonPayload = wadgen::skeletonPayloadWriter(2, rig);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------

struct DrawRun
{
    // The first three fields are set by a test before the run; the rest are filled in by the event
    // handlers. prepare runs at every Draw Begin, so it must leave the same state when repeated.
    void (*prepare)(CInstance* rig) = nullptr;
    bool slotBlendModes = false;
    bool shader = false;
    int frames = 0;
    std::vector<uint32_t> pixels;
    int animationEvents = 0;
    int eventsWithRigDrawing = 0;
};
// The handlers are plain function pointers and can't capture, so tests and handlers meet here. It
// has to be cleared before each run: a frame count left at 3 would make the next game's first Draw
// End read the pixels at once.
DrawRun g_run;

// The rows of a game keep pointers to these entries, and DrawGame returns the game by value, so
// they can't be locals of it.
NameIdSlot g_drawSlots[3] = {
    {"kfl_reader_DrawBegin", 100000}, {"kfl_reader_DrawEnd", 100001}, {"kfl_rig_Other59", 100002}};

// A pixel stage that shows the dark tint uniform alone (the texture is sampled, not shown).
const char* kDarkTintGlsl = R"(#version 330 core
in vec2 v_uv;
uniform vec4 kf_SpineTintBlackColour;
uniform sampler2D kf_BaseTexture;
out vec4 colour;
void main()
{
    colour = vec4(kf_SpineTintBlackColour.rgb, 1.0) + 0.0 * texture(kf_BaseTexture, v_uv);
}
)";

wadgen::ShaderData DarkTintShader()
{
    wadgen::ShaderData shader = shadertest::GameShader("sh_dark");
    // Only this one source is replaced, so v_uv still has to come from the vertex stage that
    // GameShader supplies. The uniform and sampler names in the tables below must match those in
    // the text.
    shader.sources[3] = kDarkTintGlsl;
    shader.pixel->buffers = {{"PixelUniforms", 1, 16}};
    shader.pixel->uniforms = {{"kf_SpineTintBlackColour", 0, 0, 16, 3, 4, 1, 0}};
    shader.pixel->samplers = {{"kf_BaseTexture", 0}};
    return shader;
}

// Builds a room where the reader's Draw Begin and Draw End handlers bracket the drawing of the
// rig. The rig has no draw event of its own, so the room's default drawing shows it. The shader is
// part of each game but is requested only when g_run.shader is set.
spritegame::Game DrawGame(const std::string& blend, const std::string& dark = "")
{
    spritegame::Game game;
    game.sprites = {Rig(blend, 0, false, dark)};
    game.shaders = {DarkTintShader()};
    game.rows = {
        {"kfl_reader_DrawBegin", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
             Call("draw_enable_skeleton_blendmodes", InstanceOf(self),
                  {g_run.slotBlendModes ? 1.0 : 0.0});
             if (g_run.prepare != nullptr)
             {
                 g_run.prepare(g_instanceMap.Find(kRigId));
             }
             if (g_run.shader)
             {
                 Shader_Request(Shader_Get(0));
             }
         }),
         &g_drawSlots[0]},
        {"kfl_reader_DrawEnd", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
             // The first two frames only give the animation time to move past its event key; the
             // third is the one read.
             if (++g_run.frames < 3)
             {
                 return;
             }
             // The batch is flushed while the shader is still set, so queued vertices are drawn
             // with it, and before the read, so they are in the pixels. The 8 x 8 block starts at
             // (6, 6) and takes in pixels 6..13, which leaves a margin of two around the rig's
             // 8..11.
             VertexBatch_Flush();
             Shader_Request(nullptr);
             g_run.pixels = GR_D3D_ReadBackBufferRegion(6, 6, 8, 8);
             g_pendingRoom = -100;
         }),
         &g_drawSlots[1]},
        {"kfl_rig_Other59", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
             ++g_run.animationEvents;
             // Tells an event raised in the middle of the rig's own drawing from one raised at
             // another point in the frame.
             if (Graphics_GetCurrentDrawingInstance() == InstanceOf(self))
             {
                 ++g_run.eventsWithRigDrawing;
             }
         }),
         &g_drawSlots[2]},
    };
    wadgen::ObjectType reader;
    reader.name = "obj_reader";
    // The last number of each event is the position of its handler in game.rows, so the two must
    // be kept in step.
    reader.events = {{kEventDraw, kDrawEventBegin, 0}, {kEventDraw, kDrawEventEnd, 1}};
    wadgen::ObjectType rig;
    rig.name = "obj_rig";
    rig.sprite = 0;
    rig.events = {{kEventOther, kOtherAnimationEvent, 2}};
    game.objects = {reader, rig};
    game.room.name = "room0";
    game.room.width = 32;
    game.room.height = 32;
    game.room.backgroundColour = 0x808080;
    wadgen::RoomInstance a;
    a.objectIndex = 0;
    a.id = 100000;
    wadgen::RoomInstance b;
    b.objectIndex = 1;
    b.id = kRigId;
    b.x = 10;
    b.y = 10;
    game.room.instances = {a, b};
    return game;
}

// Sets the slot's colour to fixed values rather than scaling it, so calling it in each frame gives
// the same result. The white rows become half-transparent red; the green rows have no red to keep
// and turn black.
void RedHalfAlpha(CInstance* rig)
{
    spSlot* slot = spSkeleton_findSlot(rig->GetSkeletonInstance()->GetSkeleton(), "body");
    spColor_setFromFloats(&slot->color, 1.0f, 0.0f, 0.0f, 0.5f);
}

// Compares the three colour bytes, each within 2, and ignores the top byte. The slack takes up
// rounding: half of 255 plus half of 128 is 191.5, while the table has 0xBF, which is 191.
bool Near(uint32_t pixel, uint32_t rgb)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        // Both bytes are made signed before the subtraction; unsigned, 0x7F - 0x80 would wrap to a
        // huge number.
        if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                     static_cast<int>((rgb >> shift) & 0xFF)) > 2)
        {
            return false;
        }
    }
    return true;
}

TEST(SkeletonDrawGame, TheRoomDrawsTheRigAtItsPlaceTintedAndBlendedBySlot)
{
    struct Case
    {
        const char* name;
        std::string blend;
        void (*prepare)(CInstance*);
        bool slotBlendModes;
        uint32_t top;  // 0xBBGGRR inside the region's top half
    };
    // Over the grey (128) room: white; red at alpha 0.5 gives 255 x 0.5 + 128 x 0.5 in red and
    // 128 x 0.5 elsewhere; a multiply slot keeps white unless slot blend modes are on.
    const Case cases[] = {
        {"plain", "normal", nullptr, false, 0xFFFFFF},
        {"red half alpha", "normal", RedHalfAlpha, false, 0x4040BF},
        {"multiply, switch off", "multiply", nullptr, false, 0xFFFFFF},
        {"multiply, switch on", "multiply", nullptr, true, 0x808080},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_run = {};
        g_run.prepare = c.prepare;
        g_run.slotBlendModes = c.slotBlendModes;
        spritegame::Game game = DrawGame(c.blend);
        std::string printed;
        ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
        // Guards the indexing below: the vector stays empty if no third Draw End came.
        ASSERT_EQ(g_run.pixels.size(), 64u);
        // Turns room coordinates into an index in the block read from (6, 6): (8, 8) is 2 * 8 + 2
        // = 18. It holds for 6..13 on each axis.
        auto at = [](int x, int y) {
            return g_run.pixels[static_cast<size_t>((y - 6) * 8 + (x - 6))];
        };
        // The region covers pixels 8..11 around (10, 10), its top rows on top.
        for (int x = 8; x < 12; ++x)
        {
            EXPECT_TRUE(Near(at(x, 8), c.top)) << std::hex << at(x, 8);
            EXPECT_TRUE(Near(at(x, 9), c.top)) << std::hex << at(x, 9);
        }
        // The lower rows stay green only in these cases: the red slot colour turns them black
        // before blending, and multiplying them with the grey room gives about (0, 128, 0).
        if (c.prepare == nullptr && !c.slotBlendModes)
        {
            EXPECT_TRUE(Near(at(9, 10), 0x00FF00)) << std::hex << at(9, 10);
            EXPECT_TRUE(Near(at(10, 11), 0x00FF00)) << std::hex << at(10, 11);
        }
        // One pixel beyond each side still shows the room, which pins down the size of the drawn
        // region and not just its place.
        for (const auto& [x, y] : {std::pair{7, 9}, {12, 9}, {9, 7}, {9, 12}})
        {
            EXPECT_TRUE(Near(at(x, y), 0x808080)) << x << "," << y << " " << std::hex << at(x, y);
        }
        // The event key at 0.01 s is passed once, while the room draws the rig.
        EXPECT_EQ(g_run.animationEvents, 1);
        EXPECT_EQ(g_run.eventsWithRigDrawing, 1);
    }
}

TEST(SkeletonDrawGame, UnderAShaderWithTheDarkTintUniformTheSlotsDarkColourReachesIt)
{
    struct Case
    {
        const char* name;
        std::string dark;
        // Read back as 0xBBGGRR, while the rig's JSON has RRGGBB: "FF0000" shows as 0x0000FF.
        uint32_t shown;
    };
    // The white tint times the dark colour; a slot without one gives black.
    const Case cases[] = {{"red dark colour", "FF0000", 0x0000FF},
                          {"no dark colour", "", 0x000000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_run = {};
        g_run.shader = true;
        spritegame::Game game = DrawGame("normal", c.dark);
        std::string printed;
        ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
        ASSERT_EQ(g_run.pixels.size(), 64u);
        // The pixel stage shows the tint alone, so any pixel of the region would do. Black differs
        // from the grey room, so the case without a dark colour also proves that the rig was
        // drawn.
        const uint32_t inside = g_run.pixels[3 * 8 + 3];  // (9, 9)
        EXPECT_TRUE(Near(inside, c.shown)) << std::hex << inside;
    }
}

// ---------------------------------------------------------------------------------------------
// Collisions
// ---------------------------------------------------------------------------------------------

std::vector<double> g_found;
NameIdSlot g_probeSlots[1] = {{"kfl_probe_Step", 100000}};

TEST(SkeletonDrawGame, CollisionBuiltinsMeetTheBoundingBoxAttachment)
{
    // Cleared so that a Step that never ran leaves an empty list, which can't match the six
    // expected values.
    g_found.clear();
    spritegame::Game game;
    // The rig's triangle spans (100, 100)-(120, 130); the probe is a 4 x 4 block.
    game.sprites = {Rig("normal", 1, true), [] {
                        wadgen::SpriteData s;
                        s.name = "spr_block";
                        s.width = s.height = 4;
                        s.bboxRight = s.bboxBottom = 3;
                        return s;
                    }()};
    game.frames = {{}, {-1}};
    game.rows = {{"kfl_probe_Step", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
                      CInstance* me = InstanceOf(self);
                      // The position of obj_rig in game.objects, which the built-ins take as the
                      // object to look for.
                      const double rig = 1;  // obj_rig
                      // The slanted side runs from (120, 100) to (100, 130). At y 125 it is at x
                      // 103.3, so a block placed at x 115 lies beyond it; at y 128 it is at x
                      // 101.3, so the point (118, 128) does too. The second rectangle's diagonal
                      // from (60, 95) to (125, 200) is already near y 160 when x reaches 100,
                      // below the triangle's lowest corner at 130.
                      g_found = {
                          Call("place_meeting", me, {101, 101, rig}),
                          // In the extent, past the hypotenuse.
                          Call("place_meeting", me, {115, 125, rig}),
                          Call("collision_rectangle", me, {95, 95, 125, 135, rig, 1, 1}),
                          // The whole triangle inside, clear of the diagonal: missed.
                          Call("collision_rectangle", me, {60, 95, 125, 200, rig, 1, 1}),
                          Call("collision_point", me, {103, 103, rig, 1, 1}),
                          Call("collision_point", me, {118, 128, rig, 1, 1}),
                      };
                      g_pendingRoom = -100;
                  }),
                  &g_probeSlots[0]}};
    wadgen::ObjectType probe;
    probe.name = "obj_probe";
    // place_meeting tests with the caller's own sprite, so the probe needs one even though it
    // isn't drawn.
    probe.sprite = 1;
    probe.visible = false;
    probe.events = {{kEventStep, 0, 0}};
    wadgen::ObjectType rig;
    rig.name = "obj_rig";
    rig.sprite = 0;
    game.objects = {probe, rig};
    game.room.name = "room0";
    game.room.width = 200;
    game.room.height = 200;
    wadgen::RoomInstance a;
    a.objectIndex = 0;
    a.id = 100000;
    wadgen::RoomInstance b;
    b.objectIndex = 1;
    b.id = kRigId;
    b.x = 100;
    b.y = 100;
    game.room.instances = {a, b};
    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    // In the order of the calls: place_meeting answers 1 or 0, the collision_ calls answer with
    // the id of the instance found, or -4 for none.
    const std::vector<double> expected = {1, 0, kRigId, -4, kRigId, -4};
    EXPECT_EQ(g_found, expected) << printed;
}

}  // namespace

}  // namespace skeleton_draw_game_test
