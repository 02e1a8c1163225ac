// The resource built-ins as a started game meets them: a wadgen data file with an object type and
// a sprite of one name, two sounds of one name, a background, a path, a timeline and a script,
// run by the real program entry; its compiled Create handler asks asset_get_index and
// asset_get_type by the ids the loader bound, and reads the order of the registered resource
// built-ins.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Object/EventDispatch.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Run/GameFunctionTable.h"
#include "Files/Run/StartupServices.h"
#include "Support/BoundGame.h"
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
// The table index of each resource built-in, in the registration order the group fixes.
std::vector<int> g_order;

const char* const kAsked[] = {"obj_res", "spr_only", "snd_twice", "bg_sky",  "pth_a",
                              "tl_a",    "helper",   "room_res",  "nothing", "kfl_Script_helper"};

// The resource group's names that a data file with the new-format flag registers, in order.
const char* const kResourceOrder[] = {
    "asset_get_index",  "asset_get_type",    "asset_add_tags", "asset_remove_tags",
    "asset_clear_tags", "asset_get_tags",    "asset_has_tags", "asset_has_any_tag",
    "tag_get_assets",   "tag_get_asset_ids", "sprite_exists",  "sprite_nineslice_create",
    "sprite_get_speed", "sprite_set_speed",  "font_exists",    "font_set_cache_size",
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

void OnCreate(VKObjectBase* self, VKObjectBase*)
{
    for (const char* name : kAsked)
    {
        g_found.emplace_back(Number(g_getIndex, self, name), Number(g_getType, self, name));
    }
    for (const char* name : kResourceOrder)
    {
        g_order.push_back(FindBuiltinIndex(name));
    }
}

void OnStep(VKObjectBase*, VKObjectBase*)
{
    g_pendingRoom = kPendingRoomGameEnd;
}

RValue& Helper(VKObjectBase*, VKObjectBase*, RValue& result, int, RValue**)
{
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
        if (i > 0)
        {
            EXPECT_GT(g_order[i], g_order[i - 1]) << kResourceOrder[i] << " follows";
        }
    }

    GetStartupServices() = StartupServices{};
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}
