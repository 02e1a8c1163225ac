// The effect and layer-effect built-ins in a started game: a wadgen data file describes a
// scripted effect "effect_glow" in FEDS whose constructor script gives the made struct "step" and
// "room_start" methods; a layer named "effect_fire" gets its effect from its name alone. The Step
// handler makes effects, reads and sets their parameters, puts one effect on two layers and takes
// it off one again.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/EffectInstance.h"
#include "Files/Room/RoomStart.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sprite/SpriteGame.h"
#include "Support/BuiltinCall.h"
#include "wadgen/ChunkFeds.h"
#include "wadgen/Scripts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace resource_effects_game_test
{

using namespace runner;
using runner::test::Real;
using runner::test::StringValue;

namespace
{

std::vector<std::string> g_seen;
std::map<VKObjectBase*, int> g_steps;
std::map<VKObjectBase*, int> g_roomStarts;
int g_frame = 0;
RValue g_glow{};

std::string Describe(const RValue& v)
{
    switch (GetValueKind(&v))
    {
        case kKindReal:
        case kKindInt32:
        {
            char number[32];
            std::snprintf(number, sizeof number, "%g", ValueToReal(&v));
            return number;
        }
        case kKindString:
            return GetValueString(&v);
        case kKindArray:
        {
            std::string text = "[";
            for (int i = 0; v.arr != nullptr && i < v.arr->Length(); ++i)
            {
                text += (i > 0 ? "," : "") + Describe(*v.arr->ElementAt(i));
            }
            return text + "]";
        }
        case kKindObject:
            return std::string("object ") + (v.obj->className != nullptr ? v.obj->className : "");
        case kKindUndefined:
            return "undefined";
        default:
            return "kind " + std::to_string(GetValueKind(&v));
    }
}

// Calls a built-in; its result (kept in *kept when asked) as text, or the message it raised.
std::string Call(const char* name, std::vector<RValue> args, RValue* kept = nullptr)
{
    std::string error;
    RValue result = runner::test::CallBuiltin(name, args, &error);
    const std::string text = error.empty() ? Describe(result) : "error: " + error;
    if (kept != nullptr)
    {
        FreeValue(kept);
        *kept = result;
    }
    else
    {
        FreeValue(&result);
    }
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    return text;
}

RValue Copy(const RValue& value)
{
    RValue copy{};
    InitValueCopy(&copy, &value);
    return copy;
}

// The constructor of "effect_glow" (and of "_effect_fire"): the new struct gets a property of
// its own and the two methods.
RValue& Construct(VKObjectBase* self, VKObjectBase*, RValue& result, int, RValue**)
{
    self->AddPropertyReal("made_in_constructor", 7, 7);
    for (const auto& [name, script] : {std::pair{"step", 1}, std::pair{"room_start", 2}})
    {
        RValue method{};
        MakeMethodFromFunctionId(self, self, kScriptIdBase + script, &method);
        self->AddPropertyValue(name, &method, 7);
        FreeValue(&method);
    }
    return result;
}

RValue& Step(VKObjectBase* self, VKObjectBase*, RValue& result, int, RValue**)
{
    ++g_steps[self];
    return result;
}

RValue& RoomStart(VKObjectBase* self, VKObjectBase*, RValue& result, int, RValue**)
{
    ++g_roomStarts[self];
    return result;
}

// The steps of g_glow's host and of every other host so far.
void NoteSteps()
{
    VKObjectBase* host = EffectsManager_GetFilterHost(&g_glow);
    int others = 0;
    for (const auto& [object, count] : g_steps)
    {
        others += object != host ? count : 0;
    }
    g_seen.push_back("glow steps " + std::to_string(g_steps[host]));
    g_seen.push_back("fire steps " + std::to_string(others));
}

void OnStep(VKObjectBase*, VKObjectBase*)
{
    ++g_frame;
    if (g_frame == 1)
    {
        auto glow = [] { return Copy(g_glow); };
        g_seen.push_back(Call("fx_create", {StringValue("effect_glow")}, &g_glow));
        g_seen.push_back(Call("fx_create", {StringValue("filter_without_shader")}));
        g_seen.push_back(Call("fx_create", {StringValue("effect_without_script")}));
        g_seen.push_back(Call("fx_get_name", {glow()}));
        g_seen.push_back(Call("fx_get_parameter_names", {glow()}));
        for (const char* name :
             {"g_colour", "g_amount", "g_noise", "g_missing", "g_count", "made_in_constructor"})
        {
            g_seen.push_back(Call("fx_get_parameter", {glow(), StringValue(name)}));
        }
        Call("fx_set_parameter", {glow(), StringValue("g_amount"), Real(0.25)});
        Call("fx_set_parameter", {glow(), StringValue("g_colour"), Real(0), Real(1)});
        Call("fx_set_parameter", {glow(), StringValue("undescribed"), Real(1)});
        for (const char* name : {"g_amount", "g_colour", "undescribed"})
        {
            g_seen.push_back(Call("fx_get_parameter", {glow(), StringValue(name)}));
        }
        g_seen.push_back(Call("fx_get_single_layer", {glow()}));
        Call("fx_set_single_layer", {glow(), Real(1)});
        g_seen.push_back(Call("fx_get_single_layer", {glow()}));

        // The parameters as a struct, changed and given to a second effect.
        RValue values{};
        g_seen.push_back(Call("fx_get_parameters", {glow()}, &values));
        values.obj->FindOrAddPropertyByName("g_amount")->real = 2;
        RValue other{};
        Call("fx_create", {StringValue("effect_glow")}, &other);
        Call("fx_set_parameters", {Copy(other), Copy(values)});
        g_seen.push_back(Call("fx_get_parameter", {Copy(other), StringValue("g_amount")}));
        FreeValue(&values);
        FreeValue(&other);

        // One effect on two layers (names match in any case), set twice on the first.
        Call("layer_set_fx", {StringValue("instances"), glow()});
        Call("layer_set_fx", {StringValue("Instances"), glow()});
        Call("layer_set_fx", {StringValue("Other"), glow()});
        g_seen.push_back(std::to_string(g_runningRoom->effectLayerIds.size()));
        RValue got{};
        Call("layer_get_fx", {StringValue("Other")}, &got);
        g_seen.push_back(got.obj == g_glow.obj ? "same" : "other");
        FreeValue(&got);

        struct Misuse
        {
            const char* name;
            std::vector<RValue> args;
        };
        std::vector<Misuse> misuses;
        misuses.push_back({"fx_create", {}});
        misuses.push_back({"fx_get_name", {Real(5)}});
        misuses.push_back({"fx_set_parameter", {glow(), StringValue("g_amount")}});
        misuses.push_back({"fx_set_parameters", {glow(), Real(5)}});
        misuses.push_back({"fx_get_parameter", {Real(3), StringValue("g_amount")}});
        misuses.push_back({"layer_set_fx", {StringValue("Other"), Real(5)}});
        for (Misuse& misuse : misuses)
        {
            g_seen.push_back(Call(misuse.name, std::move(misuse.args)));
        }
    }
    if (g_frame == 3)
    {
        NoteSteps();
        g_seen.push_back("room starts " + std::to_string(g_roomStarts.size()));
        Call("layer_clear_fx", {StringValue("Other")});
        g_seen.push_back(Call("layer_get_fx", {StringValue("Other")}));
        g_seen.push_back(std::to_string(g_runningRoom->effectLayerIds.size()));
        // Off from the next frame step on.
        Call("layer_enable_fx", {StringValue("effect_fire"), Real(0)});
        g_seen.push_back(Call("layer_fx_is_enabled", {StringValue("EFFECT_FIRE")}));
    }
    if (g_frame == 5)
    {
        NoteSteps();
        FreeValue(&g_glow);
        g_pendingRoom = kPendingRoomGameEnd;
    }
}

// The code-index bit of a constructor script.
constexpr uint32_t kConstructor = 0x80000000u;

NameIdSlot g_slots[4] = {{"kfl_fxb_Step", 100000},
                         {"kfl_Script_effect_glow", 100001},
                         {"kfl_Script_glow_step", 100002},
                         {"kfl_Script_glow_room_start", 100003}};
GameFunctionRow g_rows[4] = {
    {"kfl_fxb_Step", AsGameFunction(OnStep), &g_slots[0]},
    {"kfl_Script_effect_glow", AsGameFunction(Construct), &g_slots[1]},
    {"kfl_Script_glow_step", AsGameFunction(Step), &g_slots[2]},
    {"kfl_Script_glow_room_start", AsGameFunction(RoomStart), &g_slots[3]},
};

}  // namespace

TEST(ResourceEffectsGame, EffectsAreMadeReadSetAndPutOnLayers)
{
    g_seen.clear();
    g_steps.clear();
    g_roomStarts.clear();
    g_frame = 0;
    SetUndefined(&g_glow);

    spritegame::Game game;
    wadgen::SpriteData noise;
    noise.name = "spr_noise";
    game.sprites = {noise};
    game.rows = {g_rows[0], g_rows[1], g_rows[2], g_rows[3]};
    game.more = [](wadgen::DataFile& f) {
        wadgen::addScriptChunk(f,
                               {wadgen::ScriptEntry{"kfl_Script_effect_glow", kConstructor | 1},
                                wadgen::ScriptEntry{"kfl_Script_glow_step", 2},
                                wadgen::ScriptEntry{"kfl_Script_glow_room_start", 3},
                                wadgen::ScriptEntry{"kfl_Script__effect_fire", kConstructor | 1}});
        wadgen::addEffectChunk(
            f, {{"effect_glow", R"({"name": "effect_glow", "type": "effect", "parameters": [
                    {"name": "g_colour", "type": "float", "elements": 4, "defaults": [1, 0, 0, 1]},
                    {"name": "g_amount", "type": "float", "elements": 1, "default": 0.5},
                    {"name": "g_noise", "type": "sampler", "elements": 1, "default": "spr_noise"},
                    {"name": "g_missing", "type": "sampler", "elements": 1,
                     "default": "spr_missing"},
                    {"name": "g_count", "type": "int", "elements": 1, "default": 3}]})"}});
    };
    wadgen::ObjectType object;
    object.name = "obj_fxb";
    object.events = {{kEventStep, 0, 0}};
    game.objects = {object};
    game.room.width = game.room.height = 16;
    game.room.instances = {wadgen::RoomInstance{}};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.id = 1;
    instances.instanceIds = {100001};
    wadgen::RoomLayer other;
    other.name = "Other";
    other.id = 2;
    other.depth = 10;
    wadgen::RoomLayer fire;
    fire.name = "effect_fire";
    fire.id = 3;
    fire.depth = 20;
    game.room.layers = {instances, other, fire};

    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    const std::vector<std::string> expected = {
        "object ",
        "-1",  // a filter whose shader does not exist
        "-1",  // an effect whose constructor script does not exist
        "effect_glow",
        "[g_colour,g_amount,g_noise,g_missing,g_count]",
        "[1,0,0,1]",
        "0.5",
        "0",   // the sprite the sampler names
        "-1",  // a sampler naming no sprite
        "3",
        "-1",  // the host's own property is no parameter
        "0.25",
        "[0,1]",  // more than one value: an array
        "-1",
        "0",
        "1",
        "object EffectParameterObject",
        "2",
        "3",  // the name-made "effect_fire" layer, "Instances" once and "Other"
        "same",
        "error: fx_create() - wrong number of arguments",
        "error: fx_get_name() - parameter should be an FX object",
        "error: fx_set_parameter() - wrong number of arguments",
        "error: fx_set_parameters() - second parameter should be a parameter struct",
        "error: fx_get_parameter() - first parameter should be an FX object",
        "error: layer_set_fx() - second parameter should be an FX object",
        "glow steps 2",  // once per frame for the two layers that share it
        "fire steps 3",
        "room starts 1",
        "-1",
        "2",
        "0",
        "glow steps 4",  // still on "Instances"
        "fire steps 3",  // not stepped once its layer's effect is off
    };
    EXPECT_EQ(g_seen, expected);
}

// Room changes call "room_start" on the layer effects of the room that starts, after its Room
// Start event, and "room_end" on those of the room that ends, before its Room End event; the
// game's end ends its last room the same way.
namespace
{

std::string RoomName()
{
    return g_runningRoom != nullptr ? g_runningRoom->name : "no room";
}

RValue& ConstructFire(VKObjectBase* self, VKObjectBase*, RValue& result, int, RValue**)
{
    // Script ids count the script table: 1 and 2 are the two method scripts.
    for (const auto& [name, script] : {std::pair{"room_start", 1}, std::pair{"room_end", 2}})
    {
        RValue method{};
        MakeMethodFromFunctionId(self, self, kScriptIdBase + script, &method);
        self->AddPropertyValue(name, &method, 7);
        FreeValue(&method);
    }
    return result;
}

RValue& FireRoomStart(VKObjectBase*, VKObjectBase*, RValue& result, int, RValue**)
{
    g_seen.push_back("fx room_start " + RoomName());
    return result;
}

RValue& FireRoomEnd(VKObjectBase*, VKObjectBase*, RValue& result, int, RValue**)
{
    g_seen.push_back("fx room_end " + RoomName());
    return result;
}

void OnRoomStartEvent(VKObjectBase*, VKObjectBase*)
{
    g_seen.push_back("Room Start " + RoomName());
}

void OnRoomEndEvent(VKObjectBase*, VKObjectBase*)
{
    g_seen.push_back("Room End " + RoomName());
}

void OnWalkStep(VKObjectBase*, VKObjectBase*)
{
    g_pendingRoom = RoomName() == "room_first" ? 1 : kPendingRoomGameEnd;
}

NameIdSlot g_walkSlots[6] = {{"kfl_walk_Step", 100000},
                             {"kfl_Script__effect_fire", 100001},
                             {"kfl_Script_fire_room_start", 100002},
                             {"kfl_Script_fire_room_end", 100003},
                             {"kfl_walk_RoomStart", 100004},
                             {"kfl_walk_RoomEnd", 100005}};
GameFunctionRow g_walkRows[6] = {
    {"kfl_walk_Step", AsGameFunction(OnWalkStep), &g_walkSlots[0]},
    {"kfl_Script__effect_fire", AsGameFunction(ConstructFire), &g_walkSlots[1]},
    {"kfl_Script_fire_room_start", AsGameFunction(FireRoomStart), &g_walkSlots[2]},
    {"kfl_Script_fire_room_end", AsGameFunction(FireRoomEnd), &g_walkSlots[3]},
    {"kfl_walk_RoomStart", AsGameFunction(OnRoomStartEvent), &g_walkSlots[4]},
    {"kfl_walk_RoomEnd", AsGameFunction(OnRoomEndEvent), &g_walkSlots[5]},
};

// A room with one walker instance and, when asked, the layer "effect_fire".
wadgen::Room WalkRoom(const char* name, int32_t instanceId, bool withEffect)
{
    wadgen::Room room;
    room.name = name;
    room.width = room.height = 16;
    wadgen::RoomInstance walker;
    walker.id = instanceId;
    room.instances = {walker};
    wadgen::RoomLayer instances;
    instances.name = "Instances";
    instances.id = 1;
    instances.instanceIds = {instanceId};
    room.layers = {instances};
    if (withEffect)
    {
        wadgen::RoomLayer fire;
        fire.name = "effect_fire";
        fire.id = 2;
        fire.depth = 20;
        room.layers.push_back(fire);
    }
    return room;
}

}  // namespace

TEST(ResourceEffectsGame, RoomChangesCallRoomEndAndRoomStartOnTheLayerEffects)
{
    struct Case
    {
        bool secondHasEffect;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {true,
         {"Room Start room_first", "fx room_start room_first", "fx room_end room_first",
          "Room End room_first", "Room Start room_second", "fx room_start room_second",
          "fx room_end room_second", "Room End room_second"}},
        // Only the current room's layers are called: the first room's effect is not called
        // again while the second room runs or ends.
        {false,
         {"Room Start room_first", "fx room_start room_first", "fx room_end room_first",
          "Room End room_first", "Room Start room_second", "Room End room_second"}},
    };
    for (const Case& c : cases)
    {
        g_seen.clear();
        spritegame::Game game;
        game.rows = {g_walkRows[0], g_walkRows[1], g_walkRows[2],
                     g_walkRows[3], g_walkRows[4], g_walkRows[5]};
        game.more = [](wadgen::DataFile& f) {
            wadgen::addScriptChunk(
                f, {wadgen::ScriptEntry{"kfl_Script__effect_fire", kConstructor | 1},
                    wadgen::ScriptEntry{"kfl_Script_fire_room_start", 2},
                    wadgen::ScriptEntry{"kfl_Script_fire_room_end", 3}});
        };
        wadgen::ObjectType walker;
        walker.name = "obj_walk";
        walker.events = {
            {kEventStep, 0, 0}, {kEventOther, kOtherRoomStart, 4}, {kEventOther, kOtherRoomEnd, 5}};
        game.objects = {walker};
        game.room = WalkRoom("room_first", 100001, true);
        game.moreRooms = {WalkRoom("room_second", 100002, c.secondHasEffect)};
        std::string printed;
        ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
        EXPECT_EQ(g_seen, c.expected) << "second room with effect: " << c.secondHasEffect;
    }
}

}  // namespace resource_effects_game_test
