// Sequence objects under the collector, through the runner's own start-up and frame loop: game
// code builds a sequence (a group track holding a graphic track with a keyframe and its data, and
// a message keyframe) and a curve (a channel with a point), and drops every reference to the
// parts, which are then reachable only through the sequence and the curve. It also makes a track
// and a keyframe that nothing holds, and asks for a collection. Steps later the parts are alive
// and read back as written, and the unreferenced ones are gone.
#include "../Sprite/SpriteGame.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/TrackKeys.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sequence_collect_game_test
{

using namespace runner;
using runner::test::CallBuiltin;
using runner::test::Real;
using runner::test::StringValue;

namespace
{

// Build asks for the collection in the Create event. Check returns early on its first two calls
// and reads on the third, so the request has whole frames in which to be carried out.
constexpr int kCheckAtStep = 3;

int g_step = 0;
// These two handles and the weak references are what Build leaves behind. Its handles to the parts
// are locals that end with it.
RValue g_sequence{};
RValue g_curve{};
// A label and its weak reference per watched object, in Watch order, which is also the order of
// the first lines in g_seen.
std::vector<std::pair<std::string, RValue>> g_weak;
// Failures inside the game's events are collected here and compared with an empty list once the
// game has ended.
std::vector<std::string> g_errors;
std::vector<std::string> g_seen;
NameIdSlot g_slots[2] = {{"kfl_seqgc_Create", 100000}, {"kfl_seqgc_Step", 100001}};

// Takes over its arguments: each is freed once the builtin returns, even after an error, so a
// string passed in must not be used again by the caller.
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

// The slot is looked up on the prototype, and the object is passed along as the one the write is
// for. The value stays the caller's to free, as Build does with its name strings.
void Set(const RValue& object, const char* name, const RValue& value)
{
    VKObjectBase* o = object.obj;
    RValue* slot = o->prototype->FindPropertyByName(name);
    const std::string error =
        runner::test::ErrorOf([&] { AssignToSlot(slot, &value, o, kNoArrayIndex); });
    if (!error.empty())
    {
        g_errors.push_back(std::string(name) + ": " + error);
    }
}

RValue Get(const RValue& object, const char* name)
{
    RValue out{};
    // Lets a chain of reads such as Item(Item(group, ...)) go on past a missing link: the error is
    // recorded and an empty value handed up.
    if (object.obj == nullptr)
    {
        g_errors.push_back(std::string("no object to read ") + name + " from");
        return out;
    }
    VKObjectBase* o = object.obj;
    GetValueAtIndex(&out, o->prototype->FindPropertyByName(name), o, kNoArrayIndex, false, false);
    return out;
}

// object.name[index], for an array property.
RValue Item(const RValue& object, const char* name, int index)
{
    const RValue array = Get(object, name);
    // The kind is tested first, because arr means something only in an array value. An index equal
    // to the length is already out of range.
    if (GetValueKind(&array) != kKindArray || array.arr == nullptr || array.arr->length <= index)
    {
        g_errors.push_back(std::string(name) + " has no item " + std::to_string(index));
        return RValue{};
    }
    return array.arr->items[index];
}

// Unlike Call, this does not free the items: a string such as "hello" goes into the array and
// stays there. The array is grown to its full size before any element is written.
RValue ArrayOf(std::vector<RValue> items)
{
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    array->Grow(static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
    {
        *array->ElementAt(static_cast<int>(i)) = items[i];
    }
    return runner::test::Array(array);
}

// A weak reference to the object, itself kept alive so that it can be asked later.
void Watch(const char* what, const RValue& object)
{
    RValue weak = Call("weak_ref_create", {object});
    if (weak.obj != nullptr)
    {
        AddGCRoot(weak.obj);
    }
    // Added even when no weak reference could be made, so the list keeps one entry per watched
    // object.
    g_weak.emplace_back(what, weak);
}

// Runs as the Create event and links from the inside out: data into keyframe, keyframe into
// graphic track, that into the group, and the group into the sequence.
void Build(VKObjectBase*, VKObjectBase*)
{
    g_sequence = Call("sequence_create", {});
    Set(g_sequence, "length", Real(10));

    RValue graphic = Call("sequence_track_new", {Real(kTrackGraphic)});
    RValue keyframe = Call("sequence_keyframe_new", {Real(kTrackGraphic)});
    RValue data = Call("sequence_keyframedata_new", {Real(kTrackGraphic)});
    Set(data, "channel", Real(0));
    Set(data, "spriteIndex", Real(3));
    Set(keyframe, "frame", Real(2));
    Set(keyframe, "length", Real(4));
    Set(keyframe, "channels", ArrayOf({data}));
    Set(graphic, "keyframes", ArrayOf({keyframe}));
    RValue group = Call("sequence_track_new", {Real(kTrackGroup)});
    RValue holder = StringValue("holder");
    Set(group, "name", holder);
    FreeValue(&holder);
    Set(group, "tracks", ArrayOf({graphic}));
    Set(g_sequence, "tracks", ArrayOf({group}));

    RValue message = Call("sequence_keyframe_new", {Real(kKeyKindMessage)});
    RValue said = Call("sequence_keyframedata_new", {Real(kKeyKindMessage)});
    Set(said, "channel", Real(0));
    Set(said, "events", ArrayOf({StringValue("hello")}));
    Set(message, "frame", Real(5));
    Set(message, "channels", ArrayOf({said}));
    // The message keyframe hangs directly on the sequence instead of on a track, so it tests a
    // separate path by which the collector must reach parts.
    Set(g_sequence, "messageEventKeyframes", ArrayOf({message}));

    g_curve = Call("animcurve_create", {});
    RValue channel = Call("animcurve_channel_new", {});
    RValue point = Call("animcurve_point_new", {});
    Set(point, "posx", Real(0.25));
    Set(point, "value", Real(0.75));
    RValue x = StringValue("x");
    Set(channel, "name", x);
    FreeValue(&x);
    Set(channel, "points", ArrayOf({point}));
    Set(g_curve, "channels", ArrayOf({channel}));

    Watch("group track", group);
    Watch("graphic track", graphic);
    Watch("graphic keyframe", keyframe);
    Watch("graphic data", data);
    Watch("message keyframe", message);
    Watch("message data", said);
    Watch("curve channel", channel);
    Watch("curve point", point);
    // These two are the control: only weak references name them. If they were still alive at the
    // check, the "alive" lines would not show that a collection had taken place.
    Watch("unheld track", Call("sequence_track_new", {Real(kTrackGraphic)}));
    Watch("unheld keyframe", Call("sequence_keyframe_new", {Real(kTrackGraphic)}));
    Call("gc_collect", {});
}

std::string Number(const RValue& v)
{
    // std::to_string prints six decimals, so a frame of 2 reads "2.000000". Any other kind gives
    // text that cannot match the expected line.
    return GetValueKind(&v) == kKindReal ? std::to_string(v.real) : "not a number";
}

void Check(VKObjectBase*, VKObjectBase*)
{
    if (++g_step < kCheckAtStep)
    {
        return;
    }
    for (const auto& [what, weak] : g_weak)
    {
        g_seen.push_back(what + (Call("weak_ref_alive", {weak}).real != 0 ? " alive" : " gone"));
    }
    const RValue group = Item(g_sequence, "tracks", 0);
    RValue name = Get(group, "name");
    g_seen.push_back("group " + std::string(GetValueString(&name)));
    // Get filled name for this caller, so it is freed here; said, further down, is a bare copy of
    // an item the array still holds and is left alone.
    FreeValue(&name);
    const RValue keyframe = Item(Item(group, "tracks", 0), "keyframes", 0);
    g_seen.push_back("keyframe " + Number(Get(keyframe, "frame")) + " " +
                     Number(Get(keyframe, "length")) + " sprite " +
                     Number(Get(Item(keyframe, "channels", 0), "spriteIndex")));
    const RValue message = Item(g_sequence, "messageEventKeyframes", 0);
    const RValue said = Item(Item(message, "channels", 0), "events", 0);
    g_seen.push_back("message " + Number(Get(message, "frame")) + " " +
                     std::string(GetValueString(&said)));
    const RValue point = Item(Item(g_curve, "channels", 0), "points", 0);
    g_seen.push_back("point " + Number(Get(point, "posx")) + " " + Number(Get(point, "value")));
    // Ends the game, which lets RunGame return to the test.
    g_pendingRoom = -100;
}

}  // namespace

TEST(SequenceCollectGame, PartsHeldOnlyBySequenceObjectsOutliveACollection)
{
    // The state is file-wide, so a repeated run in one process would otherwise start with the old
    // step count and lines.
    g_step = 0;
    g_weak.clear();
    g_errors.clear();
    g_seen.clear();
    spritegame::Game game;
    wadgen::ObjectType builder;
    builder.name = "obj_builder";
    // The last number of each event is the index of its function in game.rows: 0 is Build, 1 is
    // Check.
    builder.events = {{kEventCreate, 0, 0}, {kEventStep, 0, 1}};
    game.objects = {builder};
    game.rows = {{"kfl_seqgc_Create", AsGameFunction(&Build), &g_slots[0]},
                 {"kfl_seqgc_Step", AsGameFunction(&Check), &g_slots[1]}};
    game.room.width = 8;
    game.room.height = 8;
    wadgen::RoomInstance placed;
    placed.id = 100000;
    game.room.instances = {placed};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.id = 1;
    // Must match the id of the placed instance, since the layer lists its instances by id.
    instances.instanceIds = {100000};
    game.room.layers = {instances};
    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;

    // Compared before the readings, so a builtin or property that failed is reported by name ahead
    // of the mismatch it causes.
    EXPECT_EQ(g_errors, std::vector<std::string>{});
    const std::vector<std::string> want = {
        "group track alive",      "graphic track alive",
        "graphic keyframe alive", "graphic data alive",
        "message keyframe alive", "message data alive",
        "curve channel alive",    "curve point alive",
        "unheld track gone",      "unheld keyframe gone",
        "group holder",           "keyframe 2.000000 4.000000 sprite 3.000000",
        "message 5.000000 hello", "point 0.250000 0.750000",
    };
    EXPECT_EQ(g_seen, want) << printed;
    // The handles refer to objects of a game that has ended, so none are kept past the test.
    g_weak.clear();
    g_sequence = RValue{};
    g_curve = RValue{};
}

}  // namespace sequence_collect_game_test
