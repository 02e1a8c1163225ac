// The resource built-ins as a started game meets them: a wadgen data file with an object type and
// a sprite of one name, two sounds of one name, a background, a path, a timeline and a script,
// run by the real program entry; its compiled Create handler asks asset_get_index and
// asset_get_type by the ids the loader bound, reads the order of the registered resource
// built-ins, runs the script and a built-in through script_execute and script_execute_ext, and
// builds a timeline and runs one of its script moments.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Script/Script_Main.h"
#include "Files/TimeLine/TimeLine_Main.h"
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

namespace resource_builtins_game_test
{

using namespace runner;
using runner::test::StringValue;

namespace
{

// Only these two built-ins are called through ids bound at start-up; the others are looked up by
// name while the game runs.
NameIdSlot g_getIndex{"asset_get_index", 0};
NameIdSlot g_getType{"asset_get_type", 0};
NameIdSlot* g_builtinSlots[] = {&g_getIndex, &g_getType, nullptr};

// (index, kind) per asked name.
std::vector<std::pair<double, double>> g_found;
// The table index of each resource built-in, in the registration order the group fixes, and how
// many records bear its name.
std::vector<int> g_order;
// Runs parallel to g_order: entry i of both belongs to kResourceOrder[i].
std::vector<int> g_records;

// Each position here matches the same position in the test's expected pairs, so a new name needs a
// pair at the same place.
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

// Every name of the resource group as the built-in tables of asset lookup, sprites, paths,
// objects and rooms, scripts and timelines, sequences and curves, fonts, effects and texture
// groups give them, in their order: 205 built-ins, one of them under two spellings
// ("room_set_background_color" and "room_set_background_colour"). tileset_get_name belongs to the
// layer built-ins.
const char* const kResourceGroup[] = {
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
    "sprite_get_name",
    "sprite_get_number",
    "sprite_get_width",
    "sprite_get_height",
    "sprite_get_xoffset",
    "sprite_get_yoffset",
    "sprite_get_bbox_mode",
    "sprite_get_bbox_left",
    "sprite_get_bbox_right",
    "sprite_get_bbox_top",
    "sprite_get_bbox_bottom",
    "sprite_get_speed",
    "sprite_get_speed_type",
    "sprite_get_tpe",
    "sprite_set_offset",
    "sprite_set_bbox_mode",
    "sprite_set_bbox",
    "sprite_collision_mask",
    "sprite_set_speed",
    "sprite_set_alpha_from_sprite",
    "sprite_set_cache_size",
    "sprite_set_cache_size_ext",
    "sprite_add",
    "sprite_replace",
    "sprite_create_from_surface",
    "sprite_add_from_surface",
    "sprite_delete",
    "sprite_duplicate",
    "sprite_assign",
    "sprite_merge",
    "sprite_save",
    "sprite_save_strip",
    "sprite_get_nineslice",
    "sprite_set_nineslice",
    "sprite_nineslice_create",
    "path_add",
    "path_exists",
    "path_get_name",
    "path_delete",
    "path_duplicate",
    "path_assign",
    "path_append",
    "path_add_point",
    "path_insert_point",
    "path_change_point",
    "path_delete_point",
    "path_clear_points",
    "path_set_kind",
    "path_set_closed",
    "path_set_precision",
    "path_shift",
    "path_rescale",
    "path_rotate",
    "path_mirror",
    "path_flip",
    "path_reverse",
    "path_get_closed",
    "path_get_kind",
    "path_get_precision",
    "path_get_number",
    "path_get_length",
    "path_get_point_x",
    "path_get_point_y",
    "path_get_point_speed",
    "path_get_x",
    "path_get_y",
    "path_get_speed",
    "object_exists",
    "object_get_name",
    "object_get_sprite",
    "object_get_mask",
    "object_get_parent",
    "object_get_solid",
    "object_get_visible",
    "object_get_persistent",
    "object_get_physics",
    "object_is_ancestor",
    "object_set_sprite",
    "object_set_mask",
    "object_set_solid",
    "object_set_visible",
    "object_set_persistent",
    "object_set_parent",
    "object_add",
    "object_delete",
    "object_event_clear",
    "object_event_add",
    "room_exists",
    "room_get_name",
    "room_set_width",
    "room_set_height",
    "room_set_caption",
    "room_set_persistent",
    "room_set_background_color",
    "room_set_background_colour",
    "room_set_view_enabled",
    "room_set_viewport",
    "room_get_viewport",
    "room_get_camera",
    "room_set_camera",
    "room_add",
    "room_duplicate",
    "room_assign",
    "room_instance_add",
    "room_instance_clear",
    "script_execute",
    "script_execute_ext",
    "script_exists",
    "script_get_name",
    "timeline_add",
    "timeline_delete",
    "timeline_exists",
    "timeline_get_name",
    "timeline_clear",
    "timeline_size",
    "timeline_max_moment",
    "timeline_moment_clear",
    "timeline_moment_add_script",
    "timeline_moment_add",
    "sequence_create",
    "sequence_destroy",
    "sequence_exists",
    "sequence_get",
    "sequence_get_name",
    "sequence_name",
    "sequence_get_length",
    "sequence_length",
    "sequence_get_loopmode",
    "sequence_loopmode",
    "sequence_get_fps",
    "sequence_fps",
    "sequence_get_tracks",
    "sequence_get_objects",
    "sequence_instance_override_object",
    "sequence_track_get_name",
    "sequence_track_get_type",
    "sequence_track_get_numkeyframes",
    "sequence_track_get_tracks",
    "sequence_track_get_animcurves",
    "sequence_track_get_keyframe",
    "sequence_track_new",
    "sequence_keyframe_new",
    "sequence_keyframedata_new",
    "animcurve_create",
    "animcurve_destroy",
    "animcurve_exists",
    "animcurve_get",
    "animcurve_get_channel",
    "animcurve_get_channel_index",
    "animcurve_channel_evaluate",
    "animcurve_channel_new",
    "animcurve_point_new",
    "font_exists",
    "font_get_name",
    "font_get_fontname",
    "font_get_size",
    "font_get_bold",
    "font_get_italic",
    "font_get_first",
    "font_get_last",
    "font_add_enable_aa",
    "font_add_get_enable_aa",
    "font_add",
    "font_add_sprite",
    "font_add_sprite_ext",
    "font_replace_sprite",
    "font_replace_sprite_ext",
    "font_delete",
    "font_set_cache_size",
    "fx_create",
    "fx_get_name",
    "fx_get_parameter_names",
    "fx_get_parameter",
    "fx_get_parameters",
    "fx_set_parameter",
    "fx_set_parameters",
    "fx_get_single_layer",
    "fx_set_single_layer",
    "layer_set_fx",
    "layer_get_fx",
    "layer_clear_fx",
    "layer_enable_fx",
    "layer_fx_is_enabled",
    "texture_prefetch",
    "texture_flush",
    "texture_is_ready",
    "texture_debug_messages",
    "texturegroup_get_textures",
    "texturegroup_get_sprites",
    "texturegroup_get_fonts",
    "texturegroup_get_tilesets",
    "sprite_prefetch",
    "sprite_flush",
    "sprite_prefetch_multi",
    "sprite_flush_multi",
};

// Per name of kResourceGroup: its table index and how many records bear it.
std::vector<int> g_groupIndex;
// Runs parallel to g_groupIndex; both are filled in one loop over kResourceGroup.
std::vector<int> g_groupRecords;
// The functions under the two spellings of the background colour setter.
BuiltinFunction g_colorFunction = nullptr;
// Copied out during the run so that the test can compare the two pointers after the game has
// ended.
BuiltinFunction g_colourFunction = nullptr;

// Walks the whole table instead of using FindBuiltinIndex, which gives a single index and so could
// not show that a name was registered twice.
int RecordsNamed(const char* name)
{
    int records = 0;
    for (int i = 0; i < GetBuiltinFunctionCount(); ++i)
    {
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(i, &record, &function, &argc);
        records += std::string(GetBuiltinName(record)) == name ? 1 : 0;
    }
    return records;
}

// Gives null for a name that is not registered; a negative index must not reach GetBuiltinRecord.
BuiltinFunction FunctionNamed(const char* name)
{
    const int index = FindBuiltinIndex(name);
    if (index < 0)
    {
        return nullptr;
    }
    BuiltinFunctionRecord* record = nullptr;
    BuiltinFunction function = nullptr;
    int argc = 0;
    GetBuiltinRecord(index, &record, &function, &argc);
    return function;
}

double Number(const NameIdSlot& slot, VKObjectBase* self, const char* name)
{
    std::vector<RValue> args = {StringValue(name)};
    RValue result = runtest::CallBound(slot, self, args);
    FreeValue(&args[0]);
    // -99 stands for an answer that is not a real. It differs from -1, the expected answer for a
    // name without an asset, so the two cannot be confused.
    const double value = GetValueKind(&result) == kKindReal ? result.real : -99;
    FreeValue(&result);
    return value;
}

// What the helper script saw per call: its argument count, argument_count and the arguments.
std::vector<std::string> g_calls;
// What the script and timeline built-ins answered, as text.
std::vector<std::string> g_scripts;

// The expected lists in the test are written in this form, so a change to the formatting here
// changes them all.
std::string Describe(const RValue& v)
{
    switch (GetValueKind(&v))
    {
        case kKindReal:
        {
            // %g drops trailing zeros, so 9.0 reads as "9" and -1.0 as "-1".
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
    // Stays empty when the built-in raises nothing; that is how the next lines choose between
    // result and message.
    std::string error;
    RValue result = runner::test::CallBuiltin(name, args, &error, self);
    // The text is copied before the result and the arguments are freed, since a string result may
    // not outlive them. The "error: " prefix keeps a raised message apart from a string answer.
    const std::string text = error.empty() ? Describe(result) : "error: " + error;
    FreeValue(&result);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    return text;
}

// Builds an array value from the numbers. It is passed on as an argument to Call, which frees it
// along with the rest.
RValue Numbers(std::initializer_list<double> values)
{
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    // The array is sized first so that ElementAt has a place for each index; an empty list gives
    // an array of length 0.
    array->Grow(static_cast<int64_t>(values.size()));
    int i = 0;
    for (double v : values)
    {
        *array->ElementAt(i++) = runner::test::Real(v);
    }
    return runner::test::Array(array);
}

// Every push to g_scripts matches one line of the expected list in the test, in this order. Calls
// made without a push only change the timeline, and their effect is read by a later push.
void RunScripts(VKObjectBase* self)
{
    using runner::test::Real;
    // A built-in's table index serves as its id for script_execute, next to script ids, which
    // start at kScriptIdBase.
    const double max = FindBuiltinIndex("max");
    // The data file holds a single script, so the first script id is the helper's.
    const double helper = kScriptIdBase;
    // The first argument names the function and the rest are handed on: the largest of 3, 9 and 4
    // is 9.
    g_scripts.push_back(Call("script_execute", {Real(max), Real(3), Real(9), Real(4)}, self));
    g_scripts.push_back(Call("script_execute", {Real(helper), Real(1), StringValue("two")}, self));
    // This id lies past the last built-in and belongs to no script, so the call raises the
    // non-existing script error.
    g_scripts.push_back(
        Call("script_execute", {Real(GetBuiltinFunctionCount() + 5.0), Real(1)}, self));
    // Without any argument there is no id either, and the same error is expected.
    g_scripts.push_back(Call("script_execute", {}, self));
    // Offset 2 skips the values 1 and 2. The count of 10 is more than what is left, so it is cut
    // to three and the helper sees 3, 4 and 5.
    g_scripts.push_back(Call("script_execute_ext",
                             {Real(helper), Numbers({1, 2, 3, 4, 5}), Real(2), Real(10)}, self));
    // An offset equal to the length is still allowed: the helper runs with no arguments and logs
    // "0/0:".
    g_scripts.push_back(
        Call("script_execute_ext", {Real(helper), Numbers({1, 2, 3, 4, 5}), Real(5)}, self));
    // One past the length is out of range. The helper does not run, so this call adds nothing to
    // g_calls.
    g_scripts.push_back(
        Call("script_execute_ext", {Real(helper), Numbers({1, 2, 3, 4, 5}), Real(6)}, self));
    // An empty array is refused with the "is not an array" error, and again the helper does not
    // run.
    g_scripts.push_back(Call("script_execute_ext", {Real(helper), Numbers({})}, self));
    // Without offset and count the whole array is passed, so max answers 8.
    g_scripts.push_back(Call("script_execute_ext", {Real(max), Numbers({7, 8})}, self));
    // The data file names the script "kfl_Script_helper"; the answer is the bare "helper".
    g_scripts.push_back(Call("script_get_name", {Real(helper)}, self));
    g_scripts.push_back(Call("script_get_name", {Real(max)}, self));
    // An id that names nothing gives the text "<unknown>" and raises no error.
    g_scripts.push_back(Call("script_get_name", {Real(-1)}, self));
    g_scripts.push_back(Call("script_exists", {Real(helper)}, self));
    // The id right after the only script, so the answer is 0.
    g_scripts.push_back(Call("script_exists", {Real(helper + 1)}, self));

    // Call answers in text, so the new timeline's id is turned back into a number for the calls
    // that follow.
    const double timeline = std::stod(Call("timeline_add", {}, self));
    g_scripts.push_back(Call("timeline_get_name", {Real(timeline)}, self));
    // A timeline without moments answers 0.
    g_scripts.push_back(Call("timeline_max_moment", {Real(timeline)}, self));
    Call("timeline_moment_add_script", {Real(timeline), Real(30), Real(helper)}, self);
    // Added after the moment at 30 although it comes earlier, which makes the order of the stored
    // moments matter below.
    Call("timeline_moment_add_script", {Real(timeline), Real(10), Real(helper)}, self);
    Call("timeline_moment_add_script", {Real(timeline), Real(30), Real(max)}, self);
    // The event passes run a script moment through the script table.
    g_calls.push_back("moment");
    // The last argument is the position of a moment, not its time. Position 0 is the moment at 10,
    // which still has the helper; the one at 30 now has max, which would log nothing. The "0/0:"
    // after "moment" therefore shows that moments are kept sorted by time.
    PerformTimelineMoment(InstanceOf(self), InstanceOf(self), static_cast<int32_t>(timeline), 0);
    // There is no moment at 20, so nothing changes: the largest stays 30 and the size stays 2.
    Call("timeline_moment_clear", {Real(timeline), Real(20)}, self);
    g_scripts.push_back(Call("timeline_max_moment", {Real(timeline)}, self));
    g_scripts.push_back(Call("timeline_size", {Real(timeline)}, self));
    // Removing the moment at 30 leaves the one at 10 as the largest.
    Call("timeline_moment_clear", {Real(timeline), Real(30)}, self);
    g_scripts.push_back(Call("timeline_max_moment", {Real(timeline)}, self));
    g_scripts.push_back(Call("timeline_delete", {Real(timeline)}, self));
    // Once the timeline is deleted its size reads as -1, without an error.
    g_scripts.push_back(Call("timeline_size", {Real(timeline)}, self));
    // Unlike the size query, deleting a timeline that is gone raises an error.
    g_scripts.push_back(Call("timeline_delete", {Real(timeline)}, self));
}

// Everything is gathered here, while the started game has its assets and built-ins in place. The
// handler only records; the comparisons are made in the test after the run.
void OnCreate(VKObjectBase* self, VKObjectBase*)
{
    for (const char* name : kAsked)
    {
        g_found.emplace_back(Number(g_getIndex, self, name), Number(g_getType, self, name));
    }
    // Records the position and the number of records per name, so that the test can check order
    // and uniqueness separately.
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
    // The same two facts for the complete group, where the test checks presence and uniqueness but
    // not order.
    for (const char* name : kResourceGroup)
    {
        g_groupIndex.push_back(FindBuiltinIndex(name));
        g_groupRecords.push_back(RecordsNamed(name));
    }
    // Two names may be two records with one function behind them, so the functions are fetched for
    // comparison rather than the indices.
    g_colorFunction = FunctionNamed("room_set_background_color");
    g_colourFunction = FunctionNamed("room_set_background_colour");
    RunScripts(self);
}

// The first step ends the game, after the Create handler has filled the logs.
void OnStep(VKObjectBase*, VKObjectBase*)
{
    g_pendingRoom = kPendingRoomGameEnd;
}

// The script: notes its arguments and answers "done".
RValue& Helper(VKObjectBase*, VKObjectBase*, RValue& result, int argc, RValue** args)
{
    // Writes the passed count and the global argument count side by side, so "2/2" shows that the
    // global was set to match the call.
    std::string seen = std::to_string(argc) + "/" + std::to_string(g_scriptArgumentCount) + ":";
    for (int i = 0; i < argc; ++i)
    {
        seen += " " + Describe(*args[i]);
    }
    g_calls.push_back(seen);
    // The text goes into the caller's result slot; it is the "done" that script_execute hands
    // back.
    MakeStringValue(&result, "done");
    return result;
}

// The helper's slot id 100002 follows its row in the code table and is not its script id, which is
// 100000.
NameIdSlot g_rowSlots[3] = {
    {"kfl_res_Create", 100000}, {"kfl_res_Step", 100001}, {"kfl_Script_helper", 100002}};
// The event list and the script entry in ResourceGame refer to these rows by position: 0 for
// Create, 1 for Step, 2 for the helper.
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

// Builds the data file. The position of an entry in each chunk is the index that asset_get_index
// must answer, so moving an entry changes the expected pairs.
wadgen::Bytes ResourceGame()
{
    // The last number of each event entry is the code row that handles it.
    return runtest::OneObjectGame(
        "res", g_rows, {{kEventCreate, 0, 0}, {kEventStep, 0, 1}}, [](wadgen::DataFile& f) {
            wadgen::SpriteData twin;
            twin.name = "obj_res";  // the object type's name
            wadgen::SpriteData only;
            only.name = "spr_only";
            // The empty first place shifts the others, so "spr_only" is at index 2 and an answer
            // that skipped gaps would show.
            wadgen::addSpriteChunk(f, {std::nullopt, twin, only}, true);
            wadgen::SoundEntry first{"snd_twice", 1, "a.ogg"};
            wadgen::SoundEntry other{"snd_other", 1, "b.ogg"};
            // The same name stands at 0 and 2 with another sound between, so the answer 2 shows
            // that the later one wins.
            wadgen::addSoundChunk(f, {first, other, first});
            wadgen::BackgroundData sky;
            sky.name = "bg_sky";
            // One empty place puts "bg_sky" at index 1.
            wadgen::addBackgroundChunk(f, {std::nullopt, sky});
            wadgen::PathData path;
            path.name = "pth_a";
            // Two empty places put "pth_a" at index 2.
            wadgen::addPathChunk(f, {std::nullopt, std::nullopt, path});
            wadgen::TimelineData timeline;
            timeline.name = "tl_a";
            wadgen::addTimelineChunk(f, {timeline});
            // Ties the script name to code row 2. As the only entry it becomes script index 0 and
            // so gets id 100000.
            wadgen::addScriptChunk(f, {wadgen::ScriptEntry{"kfl_Script_helper", 2}});
        });
}

}  // namespace

TEST(ResourceBuiltinsGame, AssetLookupSearchesTheTablesInOrder)
{
    // The hooks and the pending room are process-wide, so values left by an earlier game must not
    // steer this one.
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    // The handlers only append to these vectors, so entries from an earlier run in the same
    // process would shift every comparison.
    g_found.clear();
    g_order.clear();
    g_records.clear();
    g_groupIndex.clear();
    g_groupRecords.clear();
    g_calls.clear();
    g_scripts.clear();

    const wadgen::Bytes bytes = ResourceGame();
    ASSERT_FALSE(bytes.empty());
    std::string debug;
    const int code = runtest::RunGameFileWithDebugLog(bytes, &FillTable, &debug);

    EXPECT_EQ(code, 0) << debug;
    // Each pair is index and asset type, in the order of kAsked; a name without an asset gives -1
    // for both.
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
    // Fatal on purpose: if the handler did not run to the end, the loop would pair names with the
    // wrong entries or with none.
    ASSERT_EQ(g_order.size(), std::size(kResourceOrder));
    for (size_t i = 0; i < g_order.size(); ++i)
    {
        EXPECT_GE(g_order[i], 0) << kResourceOrder[i];
        EXPECT_EQ(g_records[i], 1) << kResourceOrder[i] << " is registered once";
        // Each index must be larger than the one before, but not the next number: kResourceOrder
        // is a selection and other built-ins may lie between.
        if (i > 0)
        {
            EXPECT_GT(g_order[i], g_order[i - 1]) << kResourceOrder[i] << " follows";
        }
    }
    // The whole group, with the new-format flag: 206 names, each registered once; the two
    // spellings of the colour setter are one built-in.
    ASSERT_EQ(std::size(kResourceGroup), 206u);
    // Guards the loop below, which uses one index for the name, its position and its record count.
    ASSERT_EQ(g_groupIndex.size(), std::size(kResourceGroup));
    for (size_t i = 0; i < g_groupIndex.size(); ++i)
    {
        EXPECT_GE(g_groupIndex[i], 0) << kResourceGroup[i] << " is registered";
        EXPECT_EQ(g_groupRecords[i], 1) << kResourceGroup[i] << " is registered once";
    }
    // Checked first because two null pointers would also compare equal, and missing built-ins
    // would then pass as one shared function.
    EXPECT_NE(g_colorFunction, nullptr);
    EXPECT_EQ(g_colorFunction, g_colourFunction);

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
    // In order: script_execute with 1 and "two", the array call from offset 2, the one from offset
    // 5, the marker, and the timeline moment. The refused calls leave no entry.
    const std::vector<std::string> calls = {"2/2: 1 two", "3/3: 3 4 5", "0/0:", "moment", "0/0:"};
    EXPECT_EQ(g_calls, calls);

    // Put back to the starting state so that a later test in this process does not inherit hooks
    // or a pending game end.
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}

}  // namespace resource_builtins_game_test
