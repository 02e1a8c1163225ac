// Sprites through the runner's own start-up and frame loop: a wadgen game whose handlers ask the
// collision built-ins and draw, run with `runner -game FILE` until the game ends itself.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/ObjectTypeRecord.h"
#include "SpriteGame.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace runner;

namespace
{

std::vector<std::string> g_trace;
int g_step = 0;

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
    const RValue result = test::CallBuiltin(name, args, &error, self);
    EXPECT_EQ(error, "") << name;
    return GetValueKind(&result) == kKindReal ? result.real : -1000;
}

NameIdSlot g_slots[2] = {{"kfl_left_Step", 100000}, {"kfl_left_Collision", 100001}};

// A precise 16 x 16 sprite solid where solid(x) says, from no page item.
wadgen::SpriteData Half(const char* name, bool left)
{
    wadgen::SpriteData s;
    s.name = name;
    s.width = s.height = 16;
    s.bboxRight = s.bboxBottom = 15;
    s.collisionKind = 1;
    std::vector<uint8_t> mask(256, 0);
    for (int i = 0; i < 256; ++i)
    {
        mask[i] = ((i % 16) < 8) == left ? 1 : 0;
    }
    s.masks = {mask};
    return s;
}

}  // namespace

TEST(SpriteGame, PreciseMasksDecidePlaceMeetingAndTheCollisionEvent)
{
    g_trace.clear();
    g_step = 0;
    spritegame::Game game;
    game.sprites = {Half("spr_left", true), Half("spr_right", false)};
    game.frames = {{-1}, {-1}};
    game.rows = {
        {"kfl_left_Step", AsGameFunction(+[](CInstance* self, CInstance*) {
             ++g_step;
             g_trace.push_back("step " + std::to_string(g_step) + " place " +
                               std::to_string(static_cast<int>(
                                   Call("place_meeting", self, {self->x, self->y, 1}))));
             if (g_step == 2)
             {
                 // The right half's left edge moves onto the left half's last column.
                 g_instanceMap.Find(100002)->SetPosition(-1, 0);
             }
             if (g_step == 3)
             {
                 g_pendingRoom = -100;
             }
         }),
         &g_slots[0]},
        {"kfl_left_Collision", AsGameFunction(+[](CInstance*, CInstance* other) {
             g_trace.push_back("step " + std::to_string(g_step) + " hits " +
                               std::to_string(other->id));
         }),
         &g_slots[1]},
    };
    wadgen::ObjectType left;
    left.name = "obj_left";
    left.sprite = 0;
    left.events = {{kEventStep, 0, 0}, {kEventCollision, 1, 1}};
    wadgen::ObjectType right;
    right.name = "obj_right";
    right.sprite = 1;
    game.objects = {left, right};
    game.room.name = "room0";
    game.room.width = 64;
    game.room.height = 64;
    wadgen::RoomInstance a;
    a.objectIndex = 0;
    a.id = 100001;
    wadgen::RoomInstance b;
    b.objectIndex = 1;
    b.id = 100002;
    b.x = 4;  // the boxes share columns 4..15, the masks none
    game.room.instances = {a, b};

    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    // The game ends in the Step stage of step 3, before its collision stage.
    const std::vector<std::string> expected = {"step 1 place 0", "step 2 place 0",
                                               "step 2 hits 100002", "step 3 place 1"};
    EXPECT_EQ(g_trace, expected) << printed;
}
