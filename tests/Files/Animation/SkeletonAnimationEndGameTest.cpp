// Animation End of skeleton sprites in a running game: the image index of an instance drawing a
// skeleton sprite wraps around the frames of the animation playing on its track 0, each pass of
// the looping animation raising Animation End (Other 7), forwards and backwards.
#include "../Sprite/SpriteGame.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/StringRef.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Support/BuiltinCall.h"
#include "wadgen/SkeletonPayload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skeleton_animation_end_game_test
{

using namespace runner;

namespace
{

using runner::test::StringValue;

NameIdSlot g_slots[3] = {
    {"kfl_animEnd_Step", 100000}, {"kfl_animEnd_Other_7", 100001}, {"kfl_still_Other_7", 100002}};

// "long" lasts 1 s and "short" 0.5 s; at the sprite's 30 frames a second they have 30 and 15
// frames, and at the game's 60 steps a second an image speed of 2 moves the image index one frame
// a step.
const char* const kRigJson = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "skins": [{"name": "default", "attachments": {"body": {"body": {"width": 4, "height": 4}}}}],
  "animations": [
    {"name": "long", "bones": {"root": {"rotate": [{"time": 0}, {"time": 1, "angle": 90}]}}},
    {"name": "short", "bones": {"root": {"rotate": [{"time": 0}, {"time": 0.5, "angle": 90}]}}}
  ]
})";

// A rig without animations: nothing plays, so its image index has no frames to wrap around.
const char* const kStillJson = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "skins": [{"name": "default", "attachments": {"body": {"body": {"width": 4, "height": 4}}}}]
})";

struct End
{
    int step;
    float index;
    std::string animation;
};

struct Seen
{
    int steps = 0;
    std::vector<End> ends;
    int stillEnds = 0;
    float stillIndex = -1;
    float numberLong = -1;
    float numberShort = -1;
    float numberStill = -1;
};
Seen g_seen;

std::string AnimationOf(CInstance* self)
{
    std::string error;
    RValue result = runner::test::CallBuiltin("skeleton_animation_get", {}, &error, self);
    std::string name = result.str != nullptr && result.str->text != nullptr ? result.str->text : "";
    FreeValue(&result);
    return name;
}

void Step(CInstance* me)
{
    const int step = ++g_seen.steps;
    if (step == 50)
    {
        g_seen.numberLong = me->GetImageNumber();
    }
    if (step == 65)
    {
        // No mix: the switch restarts the image index at 0.
        std::vector<RValue> args{StringValue("short")};
        std::string error;
        RValue result = runner::test::CallBuiltin("skeleton_animation_set", args, &error, me);
        FreeValue(&result);
        FreeValue(&args[0]);
        g_seen.numberShort = me->GetImageNumber();
    }
    if (step == 100)
    {
        me->imageSpeed = -2.0f;
    }
    if (step == 125)
    {
        CInstance* still = g_instanceMap.Find(100002);
        g_seen.stillIndex = still != nullptr ? still->imageIndex : -1.0f;
        g_seen.numberStill = still != nullptr ? still->GetImageNumber() : -1.0f;
        g_pendingRoom = -100;
    }
}

spritegame::Game RigGame()
{
    spritegame::Game game;
    const auto rigSprite = [](const char* name, const char* json) {
        wadgen::SpriteData s;
        s.name = name;
        s.extendedVersion = 1;
        s.kind = 2;
        s.playbackSpeed = 30;
        s.playbackSpeedType = 0;
        wadgen::SkeletonRig rig;
        rig.json = json;
        rig.atlas = "page rig.png 8 8\nregion body 0 0 4 4\n";
        rig.pages = {{8, 8, wadgen::makePngImage(8, 8, std::vector<uint8_t>(8 * 8 * 4, 0xFF))}};
        s.skeletonPayload = wadgen::skeletonPayloadWriter(3, rig);
        return s;
    };
    game.sprites = {rigSprite("spr_rig", kRigJson), rigSprite("spr_still", kStillJson)};
    game.rows = {
        {"kfl_animEnd_Step",
         AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) { Step(InstanceOf(self)); }),
         &g_slots[0]},
        {"kfl_animEnd_Other_7", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
             CInstance* me = InstanceOf(self);
             g_seen.ends.push_back({g_seen.steps + 1, me->imageIndex, AnimationOf(me)});
         }),
         &g_slots[1]},
        {"kfl_still_Other_7",
         AsGameFunction(+[](VKObjectBase*, VKObjectBase*) { ++g_seen.stillEnds; }), &g_slots[2]},
    };
    wadgen::ObjectType rig;
    rig.name = "obj_rig";
    rig.sprite = 0;
    rig.events = {{kEventStep, 0, 0}, {kEventOther, 7, 1}};
    wadgen::ObjectType still;
    still.name = "obj_still";
    still.sprite = 1;
    still.events = {{kEventOther, 7, 2}};
    game.objects = {rig, still};
    game.room.name = "room0";
    game.room.width = game.room.height = 64;
    wadgen::RoomInstance first;
    first.x = first.y = 20;
    first.imageSpeed = 2;
    wadgen::RoomInstance second = first;
    second.imageSpeed = 1;
    second.objectIndex = 1;
    second.id = 100002;
    game.room.instances = {first, second};
    return game;
}

TEST(SkeletonAnimationEnd, EachPassOfTheCurrentAnimationEndsWithAnimationEnd)
{
    g_seen = {};
    spritegame::Game game = RigGame();
    std::string printed;
    ASSERT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    ASSERT_EQ(g_seen.steps, 125);
    EXPECT_FLOAT_EQ(g_seen.numberLong, 30);
    EXPECT_FLOAT_EQ(g_seen.numberShort, 15);
    // "long" ends every 30 steps; "short", restarted at 0 in step 65, every 15; played backwards
    // from step 101, "short" leaves its first frame in step 106 and wraps to its last frame.
    const End expected[] = {
        {30, 0.0f, "long"},  {60, 0.0f, "long"},    {80, 0.0f, "short"},
        {95, 0.0f, "short"}, {106, 14.0f, "short"}, {121, 14.0f, "short"},
    };
    ASSERT_EQ(g_seen.ends.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_seen.ends[i].step, expected[i].step);
        EXPECT_FLOAT_EQ(g_seen.ends[i].index, expected[i].index);
        EXPECT_EQ(g_seen.ends[i].animation, expected[i].animation);
    }
    // Without an animation the image index only counts on, half a frame a step.
    EXPECT_EQ(g_seen.stillEnds, 0);
    EXPECT_FLOAT_EQ(g_seen.numberStill, 0);
    EXPECT_FLOAT_EQ(g_seen.stillIndex, 62.5);
}

}  // namespace

}  // namespace skeleton_animation_end_game_test
