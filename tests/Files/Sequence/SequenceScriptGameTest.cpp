// A sequence built by game code at run time, through the runner's own start-up and frame loop:
// the constructors make a sequence track that plays the sequence itself and a graphic track,
// their properties are written as compiled code writes them, and layer_sequence_create plays
// it. The self-nesting track is not entered again, the graphic track draws, and the sequence
// instance names the element that plays it until the element is destroyed.
#include "../Sprite/SpriteGame.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sequence_script_game_test
{

using namespace runner;
using runner::test::CallBuiltin;
using runner::test::Real;
using runner::test::StringValue;

namespace
{

// Colours as they come from the back buffer, with red in the lowest byte and alpha in the highest.
// The page's opaque red pixel, bytes 255, 0, 0, 255, therefore reads as 0xFF0000FF.
constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGrey = 0xFF808080;
constexpr int kSide = 8;
constexpr int kSteps = 4;

int g_step = 0;
double g_element = -1;
// Set in Build and used by every ReadBack, including once after the element is destroyed, to see
// how elementID changes.
RValue g_instance{};
// Holds 1 for a frame in which elementID matched g_element and 0 for a mismatch. The last entry is
// different: it is the raw elementID read after the destroy call.
std::vector<double> g_elementIds;
std::vector<std::string> g_errors;
std::vector<std::vector<uint32_t>> g_frames;
NameIdSlot g_slots[2] = {{"kfl_seqscript_Create", 100000}, {"kfl_seqscript_DrawGUI", 100001}};

// Errors are collected in g_errors rather than checked here, so the test can compare them all
// after the run. The arguments are freed once the call is done, which covers values made in the
// argument list, such as the layer name string.
RValue Call(const char* name, std::vector<RValue> args)
{
    std::string error;
    RValue result = CallBuiltin(name, args, &error);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    if (!error.empty())
    {
        g_errors.push_back(name + std::string(": ") + error);
    }
    return result;
}

// object.name := value, through the accessor of the object's class.
void Set(const RValue& object, const char* name, const RValue& value)
{
    // The slot comes from the prototype but the write is applied to the object, so one accessor
    // serves all objects of the class. A failed write is logged under the property name and the
    // build carries on.
    VKObjectBase* o = object.obj;
    RValue* slot = o->prototype->FindPropertyByName(name);
    const std::string error = test::ErrorOf([&] { AssignToSlot(slot, &value, o, kNoArrayIndex); });
    if (!error.empty())
    {
        g_errors.push_back(std::string(name) + ": " + error);
    }
}

// object.name, through the accessor of the object's class.
double Get(const RValue& object, const char* name)
{
    // The real member is returned without a look at the kind, so this suits numeric properties
    // such as elementID.
    VKObjectBase* o = object.obj;
    RValue out{};
    GetValueAtIndex(&out, o->prototype->FindPropertyByName(name), o, kNoArrayIndex, false, false);
    return out.real;
}

RValue ArrayOf(std::vector<RValue> items)
{
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    array->Grow(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
    {
        *array->ElementAt(static_cast<int>(i)) = items[i];
    }
    return test::Array(array);
}

// One track of a kind whose one keyframe [0, 10) holds data with field := value.
RValue TrackWithKey(int kind, const char* field, const RValue& value)
{
    // Track, keyframe and key data are all made with the same kind, because a keyframe store
    // refuses keyframes of another key kind. The parts are then joined from the inside out: data
    // into channels, keyframe into keyframes.
    RValue track = Call("sequence_track_new", {Real(kind)});
    RValue keyframe = Call("sequence_keyframe_new", {Real(kind)});
    RValue data = Call("sequence_keyframedata_new", {Real(kind)});
    Set(data, "channel", Real(0));
    Set(data, field, value);
    Set(keyframe, "frame", Real(0));
    Set(keyframe, "length", Real(10));
    Set(keyframe, "channels", ArrayOf({data}));
    Set(track, "keyframes", ArrayOf({keyframe}));
    return track;
}

void Build(VKObjectBase*, VKObjectBase*)
{
    RValue sequence = Call("sequence_create", {});
    Set(sequence, "length", Real(10));
    Set(sequence, "loopmode", Real(1));
    Set(sequence, "playbackSpeed", Real(1));
    Set(sequence, "playbackSpeedType", Real(1));
    // The key of this track refers to the very sequence that will hold the track, so the two form
    // a cycle. Playback has to stop at the nested copy, or it would descend without end.
    RValue itself = TrackWithKey(7, "sequence", sequence);
    RValue graphic = TrackWithKey(1, "spriteIndex", Real(0));
    // Assigned tracks go in at the front, so the self-nesting track ends up ahead of the graphic
    // one. The graphic track must still draw after it.
    Set(sequence, "tracks", ArrayOf({graphic, itself}));
    // The returned number is the element id, which later calls need to find the instance and to
    // destroy the element. The position 4,1 is where the test looks for the sprite.
    g_element =
        Call("layer_sequence_create", {StringValue("Assets"), Real(4), Real(1), sequence}).real;
    g_instance = Call("layer_sequence_get_instance", {Real(g_element)});
}

void ReadBack(VKObjectBase*, VKObjectBase*)
{
    // Batched vertices have to be drawn before the pixels are read, otherwise the copy could lack
    // the sprite.
    VertexBatch_Flush();
    g_frames.push_back(GR_D3D_ReadBackBufferRegion(0, 0, kSide, kSide));
    // The instance finds the element that plays it, until the element goes.
    g_elementIds.push_back(Get(g_instance, "elementID") == g_element ? 1 : 0);
    // On the last step the frame and the matching id are recorded before the element is destroyed,
    // so all four frames show the sprite and one extra id entry follows them.
    if (++g_step == kSteps)
    {
        Call("layer_sequence_destroy", {Real(g_element)});
        g_elementIds.push_back(Get(g_instance, "elementID"));
        g_pendingRoom = -100;
    }
}

}  // namespace

TEST(SequenceScriptGame, ASelfNestingSequenceMadeByGameCodePlaysAndDraws)
{
    g_step = 0;
    g_elementIds.clear();
    g_errors.clear();
    g_frames.clear();
    spritegame::Game game;
    game.pageWidth = 2;
    game.pageHeight = 2;
    // The page is 2 by 2 pixels with four bytes each, 16 zero bytes in all. The loop sets the
    // first and fourth byte of each pixel, which makes it opaque red.
    game.page.assign(2 * 2 * 4, 0);
    for (size_t i = 0; i < game.page.size(); i += 4)
    {
        game.page[i] = 255;
        game.page[i + 3] = 255;
    }
    game.items = {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}};
    wadgen::SpriteData red;
    red.name = "spr_red";
    red.width = red.height = 2;
    game.sprites = {red};
    game.frames = {{0}};
    wadgen::ObjectType builder;
    builder.name = "obj_builder";
    // The final 1 picks the second entry of game.rows, so ReadBack runs in this draw event while
    // Build, entry 0, runs at creation.
    builder.events = {{kEventCreate, 0, 0}, {kEventDraw, 64, 1}};
    game.objects = {builder};
    game.rows = {{"kfl_seqscript_Create", AsGameFunction(&Build), &g_slots[0]},
                 {"kfl_seqscript_DrawGUI", AsGameFunction(&ReadBack), &g_slots[1]}};
    game.room.width = kSide;
    game.room.height = kSide;
    // The background fills the pixels around the sprite. They read back as kGrey, the same colour
    // with full alpha on top.
    game.room.backgroundColour = 0x808080;
    wadgen::RoomInstance placed;
    placed.id = 100000;
    game.room.instances = {placed};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.id = 1;
    instances.depth = -100;
    instances.instanceIds = {100000};
    wadgen::RoomLayer assets;
    assets.name = "Assets";
    assets.id = 2;
    assets.type = wadgen::kRoomLayerAssets;
    game.room.layers = {instances, assets};
    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;

    EXPECT_EQ(g_errors, std::vector<std::string>{});
    // Four frames with a matching id, then -1 once the element is gone.
    EXPECT_EQ(g_elementIds, (std::vector<double>{1, 1, 1, 1, -1}));
    ASSERT_EQ(g_frames.size(), size_t(kSteps));
    for (const std::vector<uint32_t>& pixels : g_frames)
    {
        ASSERT_EQ(pixels.size(), size_t(kSide * kSide));
        for (int y = 0; y < kSide; ++y)
        {
            for (int x = 0; x < kSide; ++x)
            {
                // The 2 by 2 sprite placed at 4,1 covers columns 4 and 5 and rows 1 and 2. The
                // other 60 of the 64 pixels must be background, so a nested copy drawn elsewhere
                // in this region would fail the check.
                const bool red = x >= 4 && x < 6 && y >= 1 && y < 3;
                EXPECT_EQ(pixels[static_cast<size_t>(y * kSide + x)], red ? kRed : kGrey)
                    << x << "," << y;
            }
        }
    }
}

}  // namespace sequence_script_game_test
