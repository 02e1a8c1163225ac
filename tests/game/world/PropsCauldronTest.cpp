// The cauldron through the running game: a pot with no request completes in its first step; a
// pot that asks for items swallows each wanted item in its intake area up to its limit (one of
// each kind a step), completes at the start of the step after the last one, and from then on
// turns empty syringes and buckets into green ones; destroying one brewing pot leaves the other
// bubbling.
#include "game/GameFixture.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace props_cauldron_test
{

using namespace game;
using frameworktest::MakeBox;
using frameworktest::Num;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;

constexpr double kPotX = 800;
constexpr double kPotY = 500;

int Count(Obj type)
{
    return instance_number(type).toInt();
}

// An item lying with the top left of its 16 x 16 box at (x, y).
Value Item(Obj type, double x, double y)
{
    const Value item = MakeBox(type, x, y);
    of(item)["hp"_v] = 3;
    return item;
}

// Items whose hp the pot set to 0 remove themselves in their next step, as the items do; the
// test does it for them at the end of each frame.
void RemoveSwallowed()
{
    std::vector<Value> gone;
    for (Obj type : {obj_item_plask_blue, obj_item_plask_yellow, obj_item_syringe_empty,
                     obj_item_bucket_empty})
    {
        for (Inst i : with(type))
        {
            if (i["hp"_v] <= Value(0))
            {
                gone.push_back(i["id"_v]);
            }
        }
    }
    for (const Value& id : gone)
    {
        instance_destroy(id, false);
    }
}

int Played(const GameResult& result, int32_t sound)
{
    return static_cast<int>(std::count_if(result.sounds.begin(), result.sounds.end(),
                                          [&](const auto& s) { return s.sound == sound; }));
}

TEST(PropsCauldron, APotWithNoRequestCompletesInItsFirstStep)
{
    struct Seen
    {
        bool activate = false, complete = false;
        double sprite = 0;
        int done = 0, glow = 0;
    };
    std::map<int, Seen> seen;
    GameRun run;
    run.place(obj_pot, kPotX, kPotY).frames(3);
    run.atStart([] { global["sfx_vol"_v] = 1; });
    run.every([&](Frame& f) {
        const Value pot = instance_find(obj_pot, 0);
        Seen s;
        s.activate = of(pot)["activate"_v].get().truthy();
        s.complete = of(pot)["potion_complite"_v].get().truthy();
        s.sprite = Num(pot, "sprite_index"_v);
        s.done = Count(obj_effect_pot_done);
        s.glow = Count(obj_effect_pot_glow);
        seen[f.number()] = s;
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (int frame : {1, 3})
    {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(seen[frame].activate);
        EXPECT_TRUE(seen[frame].complete);
        EXPECT_DOUBLE_EQ(seen[frame].sprite, 629);
        EXPECT_EQ(seen[frame].done, 1);
        EXPECT_EQ(seen[frame].glow, 1);
    }
    // The brew loops from the first step: one voice.
    EXPECT_EQ(Played(result, 41), 1);
}

// Asked for one blue and two yellow flasks: two blue and one yellow arrive in frame 1 (one blue
// taken, one yellow), a yellow in frame 2 (the second blue stays, its count is full), so the pot
// completes in frame 3. A syringe outside the intake area (161 pixels right of the pot) is never
// taken; one inside after completion becomes a green syringe 5 pixels below the pot.
TEST(PropsCauldron, ItSwallowsWantedItemsUpToTheirLimitsThenConverts)
{
    struct Seen
    {
        double blue = 0, yellow = 0;
        bool complete = false;
        int blues = 0, greens = 0, greenBuckets = 0, itemGets = 0, syringes = 0;
    };
    std::map<int, Seen> seen;
    double greenY = 0;
    GameRun run;
    run.frames(5);
    run.at(
        1,
        [&](Frame&) {
            global["sfx_vol"_v] = 1;
            const Value pot = instance_create_layer(kPotX, kPotY, "Instances_obj", obj_pot);
            of(pot)["item_change_limit_0"_v] = 1;
            of(pot)["item_change_limit_1"_v] = 2;
            Item(obj_item_plask_blue, kPotX - 150, kPotY - 150);
            Item(obj_item_plask_blue, kPotX + 100, kPotY + 100);
            Item(obj_item_plask_yellow, kPotX, kPotY);
            Item(obj_item_syringe_empty, kPotX + 161, kPotY);
        },
        When::BeginStep);
    run.at(
        2, [&](Frame&) { Item(obj_item_plask_yellow, kPotX - 20, kPotY + 110); }, When::BeginStep);
    run.at(
        4,
        [&](Frame&) {
            Item(obj_item_syringe_empty, kPotX + 10, kPotY - 10);
            Item(obj_item_bucket_empty, kPotX - 40, kPotY - 10);
        },
        When::BeginStep);
    run.every([&](Frame& f) {
        const Value pot = instance_find(obj_pot, 0);
        Seen s;
        s.blue = Num(pot, "item_changed_numb_0"_v);
        s.yellow = Num(pot, "item_changed_numb_1"_v);
        s.complete = of(pot)["potion_complite"_v].get().truthy();
        RemoveSwallowed();
        s.blues = Count(obj_item_plask_blue);
        s.greens = Count(obj_item_syringe_green);
        s.greenBuckets = Count(obj_item_bucket_green);
        s.itemGets = Count(obj_effect_pot_itemGet);
        s.syringes = Count(obj_item_syringe_empty);
        if (s.greens > 0)
        {
            greenY = Num(instance_find(obj_item_syringe_green, 0), "y"_v);
        }
        seen[f.number()] = s;
    });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    struct Expected
    {
        int frame;
        double blue, yellow;
        bool complete;
        int blues, greens, itemGets, syringes;
    };
    const Expected expected[] = {
        {1, 1, 1, false, 1, 0, 2, 1}, {2, 1, 2, false, 1, 0, 3, 1}, {3, 1, 2, true, 1, 0, 3, 1},
        {4, 1, 2, true, 1, 1, 3, 1},  {5, 1, 2, true, 1, 1, 3, 1},
    };
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(e.frame);
        const Seen& s = seen[e.frame];
        EXPECT_DOUBLE_EQ(s.blue, e.blue);
        EXPECT_DOUBLE_EQ(s.yellow, e.yellow);
        EXPECT_EQ(s.complete, e.complete);
        EXPECT_EQ(s.blues, e.blues);
        EXPECT_EQ(s.greens, e.greens);
        EXPECT_EQ(s.itemGets, e.itemGets);
        EXPECT_EQ(s.syringes, e.syringes);
    }
    EXPECT_EQ(seen[4].greenBuckets, 1);
    EXPECT_DOUBLE_EQ(greenY, kPotY + 5);
    EXPECT_EQ(Played(result, 59), 3);
    EXPECT_EQ(Played(result, 18), 2);
}

// Two complete pots brew on their own emitters; destroying one stops only its own brew, and the
// brew sound ends with the last pot.
TEST(PropsCauldron, DestroyingOnePotLeavesTheOtherBubbling)
{
    bool playingBefore = false;
    bool playingAfterOne = false;
    bool playingAfterBoth = true;
    GameRun run;
    run.place(obj_pot, 400, 500).place(obj_pot, 1400, 500).frames(4);
    run.atStart([] { global["sfx_vol"_v] = 1; });
    run.at(2, [&](Frame&) {
        playingBefore = audio_is_playing(41).truthy();
        instance_destroy(instance_find(obj_pot, 0));
    });
    run.at(3, [&](Frame&) {
        playingAfterOne = audio_is_playing(41).truthy();
        instance_destroy(instance_find(obj_pot, 0));
    });
    run.at(4, [&](Frame&) { playingAfterBoth = audio_is_playing(41).truthy(); });
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_TRUE(playingBefore);
    EXPECT_TRUE(playingAfterOne);
    EXPECT_FALSE(playingAfterBoth);
    EXPECT_EQ(Played(result, 41), 2);
}

}  // namespace props_cauldron_test
