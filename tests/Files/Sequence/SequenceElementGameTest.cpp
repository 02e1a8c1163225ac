// A sequence playing on a room layer through the runner's own start-up and frame step: its
// instance track creates an instance and moves it along a position track, its broadcast
// messages reach the room's instances and its moment calls its function, it finishes, and
// layer_sequence_play starts it again.
#include "../Code/ValueTestSupport.h"
#include "../Sprite/SpriteGame.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Instance/CInstance.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Variable/Variable_Instance.h"
#include "Support/BuiltinCall.h"
#include "wadgen/ChunkSeqn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sequence_element_game_test
{

using namespace runner;
using runner::test::CallBuiltin;
using runner::test::Real;
using runner::test::StringValue;
using wadgen::SeqField;

namespace
{

std::vector<std::string> g_log;
int g_step = 0;
constexpr int kSteps = 24;

// The sequence element on the "Assets" layer (the instances its tracks make may stand there too).
int32_t ElementId()
{
    CRoomLayer* layer = RoomLayers_FindLayerByName(g_runningRoom, "Assets");
    for (CLayerElement* e = layer != nullptr ? layer->firstElement : nullptr; e != nullptr;
         e = e->next)
    {
        if (e->type == kLayerElementSequence)
        {
            return e->id;
        }
    }
    return -1;
}

double Call(const char* name, std::vector<RValue> args)
{
    std::string error;
    RValue result = CallBuiltin(name, args, &error);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    EXPECT_EQ(error, "") << name;
    return GetValueKind(&result) == kKindReal ? result.real : -999;
}

std::string MapText(const char* key)
{
    return runner::test::MapValueText(g_eventDataMapId, key);
}

void WatcherStep(VKObjectBase*, VKObjectBase*)
{
    ++g_step;
    const int32_t element = ElementId();
    std::string line =
        "step " + std::to_string(g_step) + " head " +
        std::to_string(static_cast<int>(Call("layer_sequence_get_headpos", {Real(element)})));
    for (CInstance* i = g_runningRoom->active.first; i != nullptr; i = i->activeNext)
    {
        if (i->objectIndex == 1)
        {
            line += " at " + std::to_string(static_cast<int>(i->x)) + "," +
                    std::to_string(static_cast<int>(i->y));
            line += (i->instanceFlags & kInstanceInSequence) != 0 ? " in" : " out";
        }
    }
    if (Call("layer_sequence_is_finished", {Real(element)}) == 1)
    {
        line += " finished";
    }
    if (Call("ds_exists", {Real(0), Real(2)}) == 1)
    {
        line += " list";
    }
    g_log.push_back(line);
    if (g_step == 22)
    {
        Call("layer_sequence_play", {Real(element)});
    }
    if (g_step == kSteps)
    {
        g_pendingRoom = -100;
    }
}

void WatcherMessage(VKObjectBase*, VKObjectBase*)
{
    g_log.push_back("message " + MapText("message") + " " + MapText("event_type") + " " +
                    (std::stoi(MapText("element_id")) == ElementId() ? "own" : "other"));
}

void DancerCreate(VKObjectBase*, VKObjectBase*)
{
    g_log.push_back("dancer created");
}

NameIdSlot g_slots[3] = {
    {"kfl_seqel_Step", 100000}, {"kfl_seqel_Message", 100001}, {"kfl_seqel_DancerCreate", 100002}};

wadgen::SequenceData DanceSequence()
{
    wadgen::SequenceData s;
    s.name = "seq_dance";
    s.loopmode = 0;
    s.playbackSpeed = 1;
    s.playbackSpeedType = 1;
    s.length = 20;
    wadgen::SeqTrackData position;
    position.kind = "RealTrack";
    position.name = "position";
    position.builtin = 14;
    position.interpolation = 1;
    auto key = [](float x) {
        return std::vector<SeqField>{SeqField::Float(x), SeqField::Int(0), SeqField::Int(-1)};
    };
    position.keyframes = {{0, 1, false, false, {{0, key(10)}, {1, key(20)}}},
                          {10, 1, false, false, {{0, key(110)}, {1, key(220)}}}};
    wadgen::SeqTrackData dancer;
    dancer.kind = "InstanceTrack";
    dancer.name = "dancer";
    dancer.children = {position};
    dancer.keyframes = {{0, 20, false, false, {{0, {SeqField::Int(1)}}}}};
    s.tracks = {dancer};
    s.messages = {
        {3, 1, false, false, {{0, {SeqField::Int(2), SeqField::Text("a"), SeqField::Text("b")}}}}};
    s.moments = {{5, 1, false, false, {{0, {SeqField::Int(1), SeqField::Text("ds_list_create")}}}}};
    return s;
}

}  // namespace

TEST(SequenceElementGame, AnInstanceTrackCreatesAndMovesAnInstanceThroughTheFrameStep)
{
    g_log.clear();
    g_step = 0;
    spritegame::Game game;
    game.rows = {{"kfl_seqel_Step", AsGameFunction(&WatcherStep), &g_slots[0]},
                 {"kfl_seqel_Message", AsGameFunction(&WatcherMessage), &g_slots[1]},
                 {"kfl_seqel_DancerCreate", AsGameFunction(&DancerCreate), &g_slots[2]}};
    wadgen::ObjectType watcher;
    watcher.name = "obj_watcher";
    watcher.events = {{kEventStep, 0, 0}, {kEventOther, 76, 1}};
    wadgen::ObjectType dancer;
    dancer.name = "obj_dancer";
    dancer.events = {{kEventCreate, 0, 2}};
    game.objects = {watcher, dancer};
    game.more = [](wadgen::DataFile& f) { wadgen::addSequenceChunk(f, {DanceSequence()}); };
    game.room.width = 64;
    game.room.height = 64;
    // The header's id counter starts at 100000: the room's instance takes that id, so the
    // instances the sequence makes get fresh ones.
    wadgen::RoomInstance placed;
    placed.id = 100000;
    game.room.instances = {placed};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.instanceIds = {100000};
    wadgen::RoomLayer assets;
    assets.name = "Assets";
    assets.type = wadgen::kRoomLayerAssets;
    assets.depth = -10;
    wadgen::RoomLayerAsset element;
    element.index = 0;
    element.x = 5;
    element.y = 7;
    assets.sequences = {element};
    game.room.layers = {assets, instances};

    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;

    std::vector<std::string> want;
    want.push_back("dancer created");  // the first update makes it, before the Step events
    for (int k = 1; k <= kSteps; ++k)
    {
        if (k == 4)
        {
            // The key at frame 3 is crossed by the move from 3 to 4 and delivered at the end
            // of that update, before the Step events, in list order.
            want.push_back("message a sequence event own");
            want.push_back("message b sequence event own");
        }
        // layer_sequence_play in step 22 restarts the finished sequence at 0.
        const int head = k <= 20 ? k : k <= 22 ? 20 : k - 22;
        const int along = head < 10 ? head : 10;
        std::string line = "step " + std::to_string(k) + " head " + std::to_string(head) + " at " +
                           std::to_string(15 + 10 * along) + "," + std::to_string(27 + 20 * along);
        // The finishing step releases the instance; playing again takes it back.
        line += k >= 20 && k <= 22 ? " out finished" : " in";
        if (k >= 6)
        {
            line += " list";
        }
        want.push_back(line);
    }
    EXPECT_EQ(g_log, want) << printed;
}

namespace
{

// ---- Removing a playing element ----------------------------------------------------------------

struct ReleaseRun
{
    int step = 0;
    bool viaLayer = false;  // the element goes with its layer instead of on its own
    std::vector<std::string> log;
} g_release;

constexpr int32_t kPartnerId = 100001;

RValue CallValue(const char* name, std::vector<RValue> args)
{
    std::string error;
    RValue result = CallBuiltin(name, args, &error);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    EXPECT_EQ(error, "") << name;
    return result;
}

// Counts of each object and whether the placed partner is still in the sequence.
std::string Census()
{
    std::string line;
    for (int object = 1; object <= 2; ++object)
    {
        line += " " + std::to_string(static_cast<int>(Call("instance_number", {Real(object)})));
    }
    CInstance* partner = g_instanceMap.Find(kPartnerId);
    line += partner == nullptr                                    ? " partner gone"
            : (partner->instanceFlags & kInstanceInSequence) != 0 ? " partner in"
                                                                  : " partner out";
    return line;
}

void ReleaseStep(VKObjectBase*, VKObjectBase*)
{
    ++g_release.step;
    if (g_release.step == 1)
    {
        // The partner track takes the placed instance in place of the one it made.
        RValue instance = CallValue("layer_sequence_get_instance", {Real(ElementId())});
        RValue none =
            CallValue("sequence_instance_override_object", {instance, Real(2), Real(kPartnerId)});
        FreeValue(&none);
    }
    if (g_release.step == 3)
    {
        if (g_release.viaLayer)
        {
            Call("layer_destroy", {Real(RoomLayers_FindLayerByName(g_runningRoom, "Assets")->id)});
        }
        else
        {
            Call("layer_sequence_destroy", {Real(ElementId())});
        }
    }
    g_release.log.push_back("step " + std::to_string(g_release.step) + Census());
    if (g_release.step == 5)
    {
        g_pendingRoom = -100;
    }
}

void MadeDestroyed(VKObjectBase* self, VKObjectBase*)
{
    g_release.log.push_back("destroyed " +
                            std::to_string(static_cast<CInstance*>(self)->objectIndex));
}

NameIdSlot g_releaseSlots[2] = {{"kfl_seqrel_Step", 100000}, {"kfl_seqrel_Destroyed", 100001}};

wadgen::SeqTrackData InstanceTrack(const char* name, int32_t object)
{
    wadgen::SeqTrackData track;
    track.kind = "InstanceTrack";
    track.name = name;
    track.keyframes = {{0, 20, false, false, {{0, {SeqField::Int(object)}}}}};
    return track;
}

// A room with the watcher and a placed partner (object 2), and on its "Assets" layer an element
// of a sequence whose tracks are given.
spritegame::Game SequenceRoom(const std::vector<wadgen::SeqTrackData>& tracks,
                              const std::vector<GameFunctionRow>& rows)
{
    spritegame::Game game;
    game.rows = rows;
    wadgen::ObjectType watcher;
    watcher.name = "obj_watcher";
    watcher.events = {{kEventStep, 0, 0}};
    wadgen::ObjectType dancer;
    dancer.name = "obj_dancer";
    dancer.events = {{kEventDestroy, 0, 1}};
    wadgen::ObjectType partner = dancer;
    partner.name = "obj_partner";
    game.objects = {watcher, dancer, partner};
    game.more = [tracks](wadgen::DataFile& f) {
        wadgen::SequenceData s;
        s.name = "seq_pair";
        s.playbackSpeed = 1;
        s.playbackSpeedType = 1;
        s.length = 20;
        s.tracks = tracks;
        wadgen::addSequenceChunk(f, {s});
    };
    game.room.width = 64;
    game.room.height = 64;
    game.lastInstanceId = kPartnerId;
    wadgen::RoomInstance placed;
    placed.id = 100000;
    wadgen::RoomInstance placedPartner;
    placedPartner.id = kPartnerId;
    placedPartner.objectIndex = 2;
    game.room.instances = {placed, placedPartner};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.instanceIds = {100000, kPartnerId};
    wadgen::RoomLayer assets;
    assets.name = "Assets";
    assets.type = wadgen::kRoomLayerAssets;
    assets.depth = -10;
    wadgen::RoomLayerAsset element;
    element.index = 0;
    assets.sequences = {element};
    game.room.layers = {assets, instances};
    return game;
}

}  // namespace

// Removing the element of a playing sequence destroys the instances its instance tracks made,
// with their Destroy events; an instance the sequence only took over stays, out of the sequence.
TEST(SequenceElementGame, RemovingTheElementDestroysTheInstancesItsTracksMade)
{
    g_release = ReleaseRun{};
    spritegame::Game game = SequenceRoom(
        {InstanceTrack("dancer", 1), InstanceTrack("partner", 2)},
        {{"kfl_seqrel_Step", AsGameFunction(&ReleaseStep), &g_releaseSlots[0]},
         {"kfl_seqrel_Destroyed", AsGameFunction(&MadeDestroyed), &g_releaseSlots[1]}});
    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    const std::vector<std::string> want = {
        // The partner the track made gives way to the placed one, which the next update takes
        // into the sequence.
        "destroyed 2",
        "step 1 1 1 partner out",
        "step 2 1 1 partner in",
        "destroyed 1",
        "step 3 0 1 partner out",
        "step 4 0 1 partner out",
        "step 5 0 1 partner out",
    };
    EXPECT_EQ(g_release.log, want) << printed;
}

// Destroying the element's layer does the same as destroying the element: the instances its
// tracks made go, the adopted partner stays, out of the sequence, and the rest of the room runs.
TEST(SequenceElementGame, DestroyingTheLayerDestroysTheInstancesItsTracksMade)
{
    g_release = ReleaseRun{};
    g_release.viaLayer = true;
    spritegame::Game game = SequenceRoom(
        {InstanceTrack("dancer", 1), InstanceTrack("partner", 2)},
        {{"kfl_seqrel_Step", AsGameFunction(&ReleaseStep), &g_releaseSlots[0]},
         {"kfl_seqrel_Destroyed", AsGameFunction(&MadeDestroyed), &g_releaseSlots[1]}});
    // The layers need ids of their own for layer_destroy to name one of them.
    game.room.layers[1].id = 5;
    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    const std::vector<std::string> want = {
        "destroyed 2",
        "step 1 1 1 partner out",
        "step 2 1 1 partner in",
        "destroyed 1",
        "step 3 0 1 partner out",
        "step 4 0 1 partner out",
        "step 5 0 1 partner out",
    };
    EXPECT_EQ(g_release.log, want) << printed;
}

namespace
{

// ---- Link traits -------------------------------------------------------------------------------

int g_linkStep = 0;
std::string g_linkCensus;

void LinkStep(VKObjectBase*, VKObjectBase*)
{
    if (++g_linkStep == 2)
    {
        g_linkCensus = Census();
        g_pendingRoom = -100;
    }
}

NameIdSlot g_linkSlots[2] = {{"kfl_seqlink_Step", 100000}, {"kfl_seqlink_Destroyed", 100001}};

}  // namespace

// An instance track linked to another track takes that track's keys only when the other track is
// of its own kind; a link to a track of another kind leaves it with its own keys.
TEST(SequenceElementGame, AnInstanceTrackFollowsALinkOnlyToATrackOfItsKind)
{
    struct Case
    {
        const char* kind;
        std::vector<SeqField> key;  // the other track's key, whose first field reads 2
        const char* census;         // dancers, partners (the placed one counts)
    };
    const Case cases[] = {
        {"InstanceTrack", {SeqField::Int(2)}, " 0 3 partner out"},
        {"GraphicTrack", {SeqField::Int(2)}, " 1 1 partner out"},
        {"AudioTrack", {SeqField::Int(2), SeqField::Int(-1), SeqField::Int(0)}, " 1 1 partner out"},
        {"SequenceTrack", {SeqField::Int(2)}, " 1 1 partner out"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        g_linkStep = 0;
        g_linkCensus.clear();
        // The dancer track is track 0 and the other track 1.
        wadgen::SeqTrackData dancer = InstanceTrack("dancer", 1);
        dancer.traitRecords = {{0, 1}};
        wadgen::SeqTrackData other;
        other.kind = c.kind;
        other.name = "other";
        other.keyframes = {{0, 20, false, false, {{0, c.key}}}};
        spritegame::Game game = SequenceRoom(
            {dancer, other},
            {{"kfl_seqlink_Step", AsGameFunction(&LinkStep), &g_linkSlots[0]},
             {"kfl_seqlink_Destroyed", AsGameFunction(&MadeDestroyed), &g_linkSlots[1]}});
        std::string printed;
        ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
        EXPECT_EQ(g_linkCensus, c.census) << printed;
    }
}

}  // namespace sequence_element_game_test
