// The resource built-ins as a started game meets them: a wadgen data file with an object type and
// a sprite of one name, two sounds of one name, a background, a path, a timeline and a script,
// run by the real program entry; its compiled Create handler asks asset_get_index and
// asset_get_type by the ids the loader bound, reads the order of the registered resource
// built-ins, runs the script and a built-in through script_execute and script_execute_ext, and
// builds a timeline and runs one of its script moments.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Object/EventDispatch.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Run/GameFunctionTable.h"
#include "Files/Run/StartupServices.h"
#include "Files/Script/Script_Main.h"
#include "Support/BoundGame.h"
#include "Support/BuiltinCall.h"
#include "Support/RunGameFile.h"
#include "wadgen/ChunkBgnd.h"
#include "wadgen/ChunkPath.h"
#include "wadgen/ChunkSond.h"
#include "wadgen/ChunkSprt.h"
#include "wadgen/ChunkTmln.h"
#include "wadgen/Scripts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace runner;
using runner::test::StringValue;

namespace
{

NameIdSlot g_getIndex{"asset_get_index", 0};
NameIdSlot g_getType{"asset_get_type", 0};
NameIdSlot* g_builtinSlots[] = {&g_getIndex, &g_getType, nullptr};

// (index, kind) per asked name.
std::vector<std::pair<double, double>> g_found;
// The table index of each resource built-in, in the registration order the group fixes, and how
// many records bear its name.
std::vector<int> g_order;
std::vector<int> g_records;

const char* const kAsked[] = {"obj_res", "spr_only", "snd_twice", "bg_sky",  "pth_a",
                              "tl_a",    "helper",   "room_res",  "nothing", "kfl_Script_helper"};

// The resource group's names that a data file with the new-format flag registers, in order.
const char* const kResourceOrder[] = {
    "asset_get_index",
    "asset_get_type",
    "asset_add_tags",
    "asset_remove_tags",
    "asset_clear_tags",
    "asset_get_tags",
    "asset_has_tags",
    "asset_has_any_tag",
    "tag_get_assets",
    "tag_get_asset_ids",
    "sprite_exists",
    "sprite_nineslice_create",
    "sprite_get_speed",
    "sprite_set_speed",
    "path_add",
    "path_get_speed",
    "object_exists",
    "object_event_add",
    "room_exists",
    "room_set_view_enabled",
    "room_set_viewport",
    "room_set_camera",
    "room_add",
    "room_instance_clear",
    "script_execute",
    "timeline_moment_add",
    "sequence_create",
    "animcurve_point_new",
    "font_exists",
    "font_set_cache_size",
    "fx_create",
    "layer_fx_is_enabled",
    "texture_prefetch",
    "texture_debug_messages",
    "texturegroup_get_tilesets",
    "sprite_prefetch",
    "sprite_flush_multi",
};

double Number(const NameIdSlot& slot, VKObjectBase* self, const char* name)
{
    std::vector<RValue> args = {StringValue(name)};
    RValue result = runtest::CallBound(slot, self, args);
    FreeValue(&args[0]);
    const double value = GetValueKind(&result) == kKindReal ? result.real : -99;
    FreeValue(&result);
    return value;
}

// What the helper script saw per call: its argument count, argument_count and the arguments.
std::vector<std::string> g_calls;
// What the script and timeline built-ins answered, as text.
std::vector<std::string> g_scripts;

std::string Describe(const RValue& v)
{
    switch (GetValueKind(&v))
    {
        case kKindReal:
        {
            char number[32];
            std::snprintf(number, sizeof number, "%g", v.real);
            return number;
        }
        case kKindString:
            return GetValueString(&v);
        case kKindUndefined:
            return "undefined";
        default:
            return "kind " + std::to_string(GetValueKind(&v));
    }
}

// Calls the built-in named name; its result as text, or the message it raised.
std::string Call(const char* name, std::vector<RValue> args, VKObjectBase* self)
{
    std::string error;
    RValue result = runner::test::CallBuiltin(name, args, &error, self);
    const std::string text = error.empty() ? Describe(result) : "error: " + error;
    FreeValue(&result);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    return text;
}

RValue Numbers(std::initializer_list<double> values)
{
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    array->Grow(static_cast<int64_t>(values.size()));
    int i = 0;
    for (double v : values)
    {
        *array->ElementAt(i++) = runner::test::Real(v);
    }
    return runner::test::Array(array);
}

void RunScripts(VKObjectBase* self)
{
    using runner::test::Real;
    const double max = FindBuiltinIndex("max");
    const double helper = kScriptIdBase;
    g_scripts.push_back(Call("script_execute", {Real(max), Real(3), Real(9), Real(4)}, self));
    g_scripts.push_back(Call("script_execute", {Real(helper), Real(1), StringValue("two")}, self));
    g_scripts.push_back(
        Call("script_execute", {Real(GetBuiltinFunctionCount() + 5.0), Real(1)}, self));
    g_scripts.push_back(Call("script_execute", {}, self));
    g_scripts.push_back(Call("script_execute_ext",
                             {Real(helper), Numbers({1, 2, 3, 4, 5}), Real(2), Real(10)}, self));
    g_scripts.push_back(
        Call("script_execute_ext", {Real(helper), Numbers({1, 2, 3, 4, 5}), Real(5)}, self));
    g_scripts.push_back(
        Call("script_execute_ext", {Real(helper), Numbers({1, 2, 3, 4, 5}), Real(6)}, self));
    g_scripts.push_back(Call("script_execute_ext", {Real(helper), Numbers({})}, self));
    g_scripts.push_back(Call("script_execute_ext", {Real(max), Numbers({7, 8})}, self));
    g_scripts.push_back(Call("script_get_name", {Real(helper)}, self));
    g_scripts.push_back(Call("script_get_name", {Real(max)}, self));
    g_scripts.push_back(Call("script_get_name", {Real(-1)}, self));
    g_scripts.push_back(Call("script_exists", {Real(helper)}, self));
    g_scripts.push_back(Call("script_exists", {Real(helper + 1)}, self));

    const double timeline = std::stod(Call("timeline_add", {}, self));
    g_scripts.push_back(Call("timeline_get_name", {Real(timeline)}, self));
    g_scripts.push_back(Call("timeline_max_moment", {Real(timeline)}, self));
    Call("timeline_moment_add_script", {Real(timeline), Real(30), Real(helper)}, self);
    Call("timeline_moment_add_script", {Real(timeline), Real(10), Real(helper)}, self);
    Call("timeline_moment_add_script", {Real(timeline), Real(30), Real(max)}, self);
    // The event passes run a script moment through the script table.
    g_calls.push_back("moment");
    PerformTimelineMoment(InstanceOf(self), InstanceOf(self), static_cast<int32_t>(timeline), 0);
    Call("timeline_moment_clear", {Real(timeline), Real(20)}, self);
    g_scripts.push_back(Call("timeline_max_moment", {Real(timeline)}, self));
    g_scripts.push_back(Call("timeline_size", {Real(timeline)}, self));
    Call("timeline_moment_clear", {Real(timeline), Real(30)}, self);
    g_scripts.push_back(Call("timeline_max_moment", {Real(timeline)}, self));
    g_scripts.push_back(Call("timeline_delete", {Real(timeline)}, self));
    g_scripts.push_back(Call("timeline_size", {Real(timeline)}, self));
    g_scripts.push_back(Call("timeline_delete", {Real(timeline)}, self));
}

void OnCreate(VKObjectBase* self, VKObjectBase*)
{
    for (const char* name : kAsked)
    {
        g_found.emplace_back(Number(g_getIndex, self, name), Number(g_getType, self, name));
    }
    for (const char* name : kResourceOrder)
    {
        g_order.push_back(FindBuiltinIndex(name));
        int records = 0;
        for (int i = 0; i < GetBuiltinFunctionCount(); ++i)
        {
            BuiltinFunctionRecord* record = nullptr;
            BuiltinFunction function = nullptr;
            int argc = 0;
            GetBuiltinRecord(i, &record, &function, &argc);
            records += std::string(GetBuiltinName(record)) == name ? 1 : 0;
        }
        g_records.push_back(records);
    }
    RunScripts(self);
}

void OnStep(VKObjectBase*, VKObjectBase*)
{
    g_pendingRoom = kPendingRoomGameEnd;
}

// The script: notes its arguments and answers "done".
RValue& Helper(VKObjectBase*, VKObjectBase*, RValue& result, int argc, RValue** args)
{
    std::string seen = std::to_string(argc) + "/" + std::to_string(g_scriptArgumentCount) + ":";
    for (int i = 0; i < argc; ++i)
    {
        seen += " " + Describe(*args[i]);
    }
    g_calls.push_back(seen);
    MakeStringValue(&result, "done");
    return result;
}

NameIdSlot g_rowSlots[3] = {
    {"kfl_res_Create", 100000}, {"kfl_res_Step", 100001}, {"kfl_Script_helper", 100002}};
GameFunctionRow g_rows[3] = {
    {"kfl_res_Create", AsGameFunction(OnCreate), &g_rowSlots[0]},
    {"kfl_res_Step", AsGameFunction(OnStep), &g_rowSlots[1]},
    {"kfl_Script_helper", AsGameFunction(Helper), &g_rowSlots[2]},
};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 3;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

wadgen::Bytes ResourceGame()
{
    return runtest::OneObjectGame(
        "res", g_rows, {{kEventCreate, 0, 0}, {kEventStep, 0, 1}}, [](wadgen::DataFile& f) {
            wadgen::SpriteData twin;
            twin.name = "obj_res";  // the object type's name
            wadgen::SpriteData only;
            only.name = "spr_only";
            wadgen::addSpriteChunk(f, {std::nullopt, twin, only}, true);
            wadgen::SoundEntry first{"snd_twice", 1, "a.ogg"};
            wadgen::SoundEntry other{"snd_other", 1, "b.ogg"};
            wadgen::addSoundChunk(f, {first, other, first});
            wadgen::BackgroundData sky;
            sky.name = "bg_sky";
            wadgen::addBackgroundChunk(f, {std::nullopt, sky});
            wadgen::PathData path;
            path.name = "pth_a";
            wadgen::addPathChunk(f, {std::nullopt, std::nullopt, path});
            wadgen::TimelineData timeline;
            timeline.name = "tl_a";
            wadgen::addTimelineChunk(f, {timeline});
            wadgen::addScriptChunk(f, {wadgen::ScriptEntry{"kfl_Script_helper", 2}});
        });
}

}  // namespace

TEST(ResourceBuiltinsGame, AssetLookupSearchesTheTablesInOrder)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_found.clear();
    g_order.clear();
    g_records.clear();
    g_calls.clear();
    g_scripts.clear();

    const wadgen::Bytes bytes = ResourceGame();
    ASSERT_FALSE(bytes.empty());
    std::string debug;
    const int code = runtest::RunGameFileWithDebugLog(bytes, &FillTable, &debug);

    EXPECT_EQ(code, 0) << debug;
    const std::vector<std::pair<double, double>> expected = {
        {0, 0},       // the object type wins over the sprite of the same name
        {2, 1},       // a sprite
        {2, 2},       // the later of two sounds
        {1, 9},       // a background is a tileset with the new-format flag
        {2, 5},       // a path
        {0, 8},       // a timeline
        {100000, 6},  // a script by its bare name: its script id
        {0, 3},       // a room
        {-1, -1},     // no asset
        {100000, 6},  // a script by its compiled name
    };
    EXPECT_EQ(g_found, expected);
    ASSERT_EQ(g_order.size(), std::size(kResourceOrder));
    for (size_t i = 0; i < g_order.size(); ++i)
    {
        EXPECT_GE(g_order[i], 0) << kResourceOrder[i];
        EXPECT_EQ(g_records[i], 1) << kResourceOrder[i] << " is registered once";
        if (i > 0)
        {
            EXPECT_GT(g_order[i], g_order[i - 1]) << kResourceOrder[i] << " follows";
        }
    }

    const std::vector<std::string> scripts = {
        "9",  // max ran with the arguments after the id
        "done",
        "error: Trying to execute non-existing script.",
        "error: Trying to execute non-existing script.",
        "done",
        "done",
        "error: array base offset 6 is out of range 0..5",
        "error: script_execute_ext : argument 2 is not an array",
        "8",
        "helper",
        "max",
        "<unknown>",
        "1",
        "0",
        "__newtimeline1",
        "0",
        "30",
        "2",  // the second moment at 30 replaced the script of the first
        "10",
        "1",
        "-1",
        "error: Trying to delete non-existing timeline.",
    };
    EXPECT_EQ(g_scripts, scripts);
    const std::vector<std::string> calls = {"2/2: 1 two", "3/3: 3 4 5", "0/0:", "moment",
                                            "0/0:"};
    EXPECT_EQ(g_calls, calls);

    GetStartupServices() = StartupServices{};
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}
