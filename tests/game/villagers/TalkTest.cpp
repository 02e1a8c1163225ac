// Talking to the villagers through the running game: the get-item key at a villager's handle
// opens its box when none is open; while the box exists the villager talks, stands (its step count
// held at 2) and faces the player, and walking 350 px away closes it. A villager without a story
// text, or an angry cat guard, loses its handle and opens nothing.
#include "game/villagers/VillagerStage.h"

#include <gtest/gtest.h>

namespace talk_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using villagertest::Count;

// A player at (960, 900) with the mouse far to the right has its hand at (1110, 800): the handle
// of a villager at (1110, 1040), 240 px below it.
constexpr double kPlayerX = 960, kPlayerY = 900;
constexpr double kX = 1110, kY = 1040;

struct TalkCase
{
    const char* name;
    Obj villager;
    const char* context;
    bool angry;
    bool opens;
};

TEST(Talk, TheHandleOpensTheBoxAndWalkingAwayClosesIt)
{
    const TalkCase cases[] = {
        {"rabbit with a story", obj_npc_rabbit, "text_1", false, true},
        {"rabbit without one", obj_npc_rabbit, "noone", false, false},
        {"calm cat guard", obj_npc_catGuard, "text_1", false, true},
        {"angry cat guard", obj_npc_catGuard, "text_1", true, false},
    };
    for (const TalkCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Value villager, player;
        bool handleAfterDraw = false, talking = false, talkingAway = true;
        int boxes = -1, boxesAway = -1;
        double timer = -1, facingDirection = -1;
        GameRun run;
        run.atStart([] { villagertest::SetGlobals(); });
        run.place(c.villager, kX, kY, [&c] {
            Inst self(Context::self());
            self["context_id"_v] = c.context;
            if (c.angry)
            {
                self["angry"_v] = true;
            }
        });
        run.at(
            1,
            [&](Frame&) {
                villagertest::SetGlobals();
                instance_create_layer(0, 0, "Instances_obj", obj_grid_manager);
                villagertest::HoldDarkness(0, 0);
                player = playertest::MakePlayer(kPlayerX, kPlayerY);
                villager = instance_find(c.villager, 0);
            },
            When::BeginStep);
        run.mouse(2, 1900, 800);
        run.at(2, [&](Frame&) {
            handleAfterDraw = false;
            for (Inst handle : with(obj_item_handle))
            {
                handleAfterDraw = handleAfterDraw || handle["target_id"_v] == villager;
            }
        });
        run.key(itemtest::kGetItem, 3, 4);
        run.at(5, [&](Frame&) {
            talking = of(villager)["talk"_v].get().truthy();
            boxes = Count(obj_gui_textBox);
            timer = of(villager)["state_timer"_v].get().real();
            facingDirection = of(villager)["direction"_v].get().real();
        });
        run.at(
            6,
            [&](Frame&) {
                of(player)["x"_v] = kX - 350;
                of(player)["y"_v] = kY;
            },
            When::BeginStep);
        run.at(7, [&](Frame&) {
            talkingAway = of(villager)["talk"_v].get().truthy();
            boxesAway = Count(obj_gui_textBox);
        });
        run.frames(7);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(handleAfterDraw, c.opens);
        EXPECT_EQ(talking, c.opens);
        EXPECT_EQ(boxes, c.opens ? 1 : 0);
        if (c.opens)
        {
            // Held at 2 by every Draw; the idle step after it counts 3.
            EXPECT_DOUBLE_EQ(timer, 3);
            // The player stands up and to the left: the villager turns that way.
            EXPECT_GT(facingDirection, 90);
            EXPECT_LT(facingDirection, 270);
            EXPECT_FALSE(talkingAway);
            EXPECT_EQ(boxesAway, 0);
        }
    }
}

}  // namespace talk_test
