// sequence_instance_override_object through the runner's own start-up and frame loop: before
// the sequence's first update, a controller hands one instance track an instance it made
// itself and gives the other track another object to create; the sequence then moves those
// instead of making its own.
#include "../Sprite/SpriteGame.h"
#include "Files/Instance/CInstance.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/CGameRoom.h"
#include "Support/BuiltinCall.h"
#include "wadgen/ChunkSeqn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sequence_override_game_test
{

using namespace runner;
using runner::test::CallBuiltin;
using runner::test::Real;
using wadgen::SeqField;

namespace
{

constexpr int kSteps = 3;
std::vector<std::string> g_log;
int g_step = 0;
NameIdSlot g_slots[2] = {{"kfl_seqover_Create", 100000}, {"kfl_seqover_Step", 100001}};

// An error is recorded as a test failure naming the builtin, but the result is still returned and
// the game goes on.
RValue Call(const char* name, std::vector<RValue> args)
{
    std::string error;
    RValue result = CallBuiltin(name, std::move(args), &error);
    EXPECT_EQ(error, "") << name;
    return result;
}

// The overrides have to be in place before the sequence first updates, which is why they are made
// in Create and not in Step. A failed ASSERT leaves just this function; the run itself continues.
void ControllerCreate(VKObjectBase*, VKObjectBase*)
{
    CRoomLayer* layer = RoomLayers_FindLayerByName(g_runningRoom, "Assets");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->firstElement, nullptr);
    RValue instance = Call("layer_sequence_get_instance", {Real(layer->firstElement->id)});
    ASSERT_EQ(GetValueKind(&instance), kKindObject);
    // Object 1's track adopts a button made here; object 2's track makes object 4 instead.
    RValue button = Call("instance_create_depth", {Real(50), Real(50), Real(0), Real(3)});
    Call("sequence_instance_override_object", {instance, Real(1), button});
    Call("sequence_instance_override_object", {instance, Real(2), Real(4)});
}

void ControllerStep(VKObjectBase*, VKObjectBase*)
{
    ++g_step;
    std::string line = "step " + std::to_string(g_step);
    // The line follows the order of the active list, so the expected text depends on creation
    // order: the button (object 3) is made in Create and comes before object 4. Object 0 is the
    // controller, which is left out.
    for (CInstance* i = g_runningRoom->active.first; i != nullptr; i = i->activeNext)
    {
        if (i->objectIndex != 0)
        {
            line += " obj" + std::to_string(i->objectIndex) + " at " +
                    std::to_string(static_cast<int>(i->x)) + "," +
                    std::to_string(static_cast<int>(i->y));
        }
    }
    g_log.push_back(line);
    if (g_step == kSteps)
    {
        g_pendingRoom = -100;
    }
}

// Builds an instance track for the given object, with a child track that holds its position.
// Channel 0 carries x and channel 1 carries y, and both keyframes start at 0 and last 30 frames,
// the whole length of the sequence, so the position stays constant.
wadgen::SeqTrackData Dancer(int32_t object, float x, float y)
{
    wadgen::SeqTrackData position;
    position.kind = "RealTrack";
    position.name = "position";
    position.builtin = 14;
    auto value = [](float v) {
        return std::vector<SeqField>{SeqField::Float(v), SeqField::Int(0), SeqField::Int(-1)};
    };
    position.keyframes = {{0, 30, false, false, {{0, value(x)}, {1, value(y)}}}};
    wadgen::SeqTrackData dancer;
    dancer.kind = "InstanceTrack";
    dancer.children = {position};
    dancer.keyframes = {{0, 30, false, false, {{0, {SeqField::Int(object)}}}}};
    return dancer;
}

}  // namespace

TEST(SequenceOverrideGame, OverriddenTracksMoveTheGivenInstanceAndTheReplacementObject)
{
    g_log.clear();
    g_step = 0;
    spritegame::Game game;
    game.rows = {{"kfl_seqover_Create", AsGameFunction(&ControllerCreate), &g_slots[0]},
                 {"kfl_seqover_Step", AsGameFunction(&ControllerStep), &g_slots[1]}};
    wadgen::ObjectType controller;
    controller.name = "obj_controller";
    controller.events = {{kEventCreate, 0, 0}, {kEventStep, 0, 1}};
    game.objects = {controller};
    // The order of this list fixes the object indices used elsewhere: the controller is 0, then
    // obj_dancer 1, obj_partner 2, obj_button 3 and obj_stand_in 4.
    for (const char* name : {"obj_dancer", "obj_partner", "obj_button", "obj_stand_in"})
    {
        wadgen::ObjectType plain;
        plain.name = name;
        game.objects.push_back(plain);
    }
    game.room.width = 64;
    game.room.height = 64;
    wadgen::RoomInstance placed;
    // The same id appears in the Instances layer's instanceIds below, which ties the placed
    // controller to that layer.
    placed.id = 100000;
    game.room.instances = {placed};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.instanceIds = {100000};
    wadgen::RoomLayer assets;
    assets.name = "Assets";
    assets.type = wadgen::kRoomLayerAssets;
    // One default asset is enough: the controller finds it as the first element of the layer, and
    // the data holds a single sequence.
    assets.sequences = {wadgen::RoomLayerAsset{}};
    game.room.layers = {assets, instances};
    game.more = [](wadgen::DataFile& f) {
        wadgen::SequenceData s;
        s.name = "seq_menu";
        s.playbackSpeed = 1;
        s.playbackSpeedType = 1;
        // With three steps run, playback stays well inside these 30 frames, so neither looping nor
        // the end of the sequence comes into play.
        s.length = 30;
        s.tracks = {Dancer(1, 10, 20), Dancer(2, 30, 40)};
        wadgen::addSequenceChunk(f, {s});
    };
    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;

    // The stand-in is made by the first update, after the button; neither track makes its own
    // object.
    std::vector<std::string> want;
    for (int step = 1; step <= kSteps; ++step)
    {
        // The button was created at 50,50 but must already stand at 10,20 in step 1, which shows
        // that the track moves it. An obj1 or obj2 in the line would mean that a track had made
        // its own object as well.
        want.push_back("step " + std::to_string(step) + " obj3 at 10,20 obj4 at 30,40");
    }
    EXPECT_EQ(g_log, want) << printed;
}

}  // namespace sequence_override_game_test
