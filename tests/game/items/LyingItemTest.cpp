// Lying items through the running game: the item base's pickup with its count and its breaking,
// the sack's friction equal to its count, its one handle and its near and far looks, the food
// and the cat box that any hit box breaks, the corn that pops in fire, the leghold trap that arms
// 60 steps after its throw, the trader's exchange and the upgrade pickups.
#include "game/items/ItemStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lying_item_test
{

using namespace game;
using frameworktest::CallAs;
using frameworktest::MakeBox;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using itemtest::MakeItem;
using itemtest::Row;
using itemtest::SetRow;

using Slots = std::vector<std::string>;

// The player at (960, 900): the hand origin at (960, 800) and, with the mouse far right, the hand
// point at (1110, 800).
constexpr double kPlayerX = 960;
constexpr double kPlayerY = 900;
constexpr double kHandX = 1110;
constexpr double kHandY = 800;

GameRun& PlayerStage(GameRun& run, std::function<void()> make)
{
    itemtest::Stage(run, [make] {
        instance_create_layer(0, 0, "Instances_obj", obj_depth_sorter);
        playertest::MakePlayer(kPlayerX, kPlayerY);
        SetRow({"noone", "noone", "noone", "noone"});
        make();
    });
    return run.mouse(2, 1900, 800);
}

TEST(LyingItem, PickedUpWithItsCountOrBrokenAndLost)
{
    Value three, broken;
    Slots row;
    bool brokenLeft = true, threeLeft = true;
    GameRun run;
    PlayerStage(run, [&] {
        three = MakeItem(obj_item_ball, kHandX, kHandY);
        of(three)["item_numb"_v] = 3;
        broken = MakeItem(obj_item_meat, kHandX - 40, kHandY);
        of(broken)["hp"_v] = 0;
    });
    run.key(itemtest::kGetItem, 3, 4);
    run.at(3, [&](Frame&) {
        row = Row();
        threeLeft = instance_exists(three).truthy();
        brokenLeft = instance_exists(broken).truthy();
    });
    run.frames(3);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_FALSE(threeLeft);
    EXPECT_FALSE(brokenLeft);
    EXPECT_EQ(row, (Slots{"obj_item_ball 3", "noone", "noone", "noone"}));
}

// The sack's first step slides on at the thrown speed (no friction yet); from then on it loses
// its count in speed each step.
TEST(ItemSack, FrictionIsItsCountAndOnlyItsHandlePicksItUp)
{
    Value sack;
    std::vector<double> speeds;
    int handles = -1;
    double handleDy = 0;
    double nearSprite = -1, farSprite = -1;
    bool heldLeft = false, pressedLeft = true;
    Slots row;
    GameRun run;
    PlayerStage(run, [&] {
        sack = MakeItem(obj_item_sack, 300, 300);
        of(sack)["item_name"_v] = "obj_item_key";
        of(sack)["item_numb"_v] = 5;
        of(sack)["activate"_v] = false;
        of(sack)["move_speed"_v] = 20;
        of(sack)["move_angle"_v] = 90;
    });
    run.every([&](Frame& f) {
        if (f.number() <= 4)
        {
            speeds.push_back(of(sack)["move_speed"_v].get().real());
        }
        if (f.number() == 4)
        {
            farSprite = of(sack)["sprite_index"_v].get().real();
            // Near the player with its handle on the hand point.
            of(sack)["x"_v] = kHandX;
            of(sack)["y"_v] = kHandY + 180;
            of(sack)["item_numb"_v] = 0;
            of(sack)["move_speed"_v] = 0;
        }
        if (f.number() == 7)
        {
            nearSprite = of(sack)["sprite_index"_v].get().real();
            // At rest, so its handle stands where its last Step put it.
            handles = instance_number(obj_item_handle).toInt();
            handleDy = (of(obj_item_handle)["y"_v] - of(sack)["y"_v]).real();
            heldLeft = instance_exists(sack).truthy();
        }
        if (f.number() == 10)
        {
            pressedLeft = instance_exists(sack).truthy();
            row = Row();
        }
    });
    // Held since before the sack came near: nothing; a press once its handle sits on the hand
    // point picks it up.
    run.key(itemtest::kGetItem, 3, 8).key(itemtest::kGetItem, 9, 10);
    run.frames(10);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(speeds, (std::vector<double>{20, 15, 10, 5}));
    EXPECT_EQ(handles, 1) << "one prompt per sack";
    EXPECT_DOUBLE_EQ(handleDy, -180);
    EXPECT_DOUBLE_EQ(farSprite, 519);
    EXPECT_DOUBLE_EQ(nearSprite, 137);
    EXPECT_TRUE(heldLeft);
    EXPECT_FALSE(pressedLeft);
    EXPECT_EQ(row, (Slots{"obj_item_key 0", "noone", "noone", "noone"}));
}

TEST(ItemSack, NearMeansNearerThan400)
{
    std::map<double, double> sprite;
    const double distances[] = {399.9, 400};
    std::vector<Value> sacks;
    GameRun run;
    PlayerStage(run, [&] {
        for (size_t i = 0; i < std::size(distances); ++i)
        {
            // Each sack in a room of its own: the others stand far away.
            sacks.push_back(MakeItem(obj_item_sack, kPlayerX, kPlayerY - distances[i]));
        }
    });
    run.at(3, [&](Frame&) {
        for (size_t i = 0; i < sacks.size(); ++i)
        {
            sprite[distances[i]] = of(sacks[i])["sprite_index"_v].get().real();
        }
    });
    run.frames(3);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_DOUBLE_EQ(sprite[399.9], 137);
    EXPECT_DOUBLE_EQ(sprite[400], 519);
}

// Any hit box breaks food and the cat box, whatever its target; plain items take no hits. A
// broken item goes a step later and never reaches the inventory; a broken cat box counts a cat.
TEST(LyingItem, FoodAndTheCatBoxBreakUnderAnyHitBox)
{
    struct Case
    {
        const char* what;
        Obj type;
        double damage;
        int hits;
        const char* target;
        bool broken;
        double hpLeft;
    };
    const Case cases[] = {
        {"turnip, two hits of 2", obj_item_turnip, 2, 2, "player", true, 0},
        {"meat, one hit of 2", obj_item_meat, 2, 1, "enemy", false, 1},
        {"carrot, three hits of 1", obj_item_carrot, 1, 3, "noone", true, 0},
        {"carrot, two hits of 1", obj_item_carrot, 1, 2, "all", false, 1},
        {"cat box, one hit", obj_item_paperBox_cat, 1, 1, "player", true, 0},
        {"ball, no damage test", obj_item_ball, 5, 1, "all", false, 1},
    };
    std::vector<Value> items;
    std::map<size_t, bool> alive;
    std::map<size_t, double> hp;
    double cats = 0;
    Slots row;
    GameRun run;
    itemtest::Stage(run, [&] {
        SetRow({"noone", "noone"});
        for (size_t i = 0; i < std::size(cases); ++i)
        {
            items.push_back(MakeItem(cases[i].type, 150 + 280 * static_cast<double>(i), 500));
        }
    });
    // One hit box on each item per frame, from frame 2, as many frames as it takes hits.
    run.every(
        [&](Frame& f) {
            for (size_t i = 0; i < std::size(cases); ++i)
            {
                if (f.number() >= 2 && f.number() < 2 + cases[i].hits &&
                    instance_exists(items[i]).truthy())
                {
                    const Value box =
                        MakeBox(obj_damage_collision, of(items[i])["x"_v].get().real(),
                                of(items[i])["y"_v].get().real(), 8, 8);
                    of(box)["damage"_v] = cases[i].damage;
                    of(box)["damage_target"_v] = cases[i].target;
                    of(items[i])["move_speed"_v] = 0;
                }
            }
        },
        When::BeginStep);
    run.at(7, [&](Frame&) {
        for (size_t i = 0; i < items.size(); ++i)
        {
            alive[i] = instance_exists(items[i]).truthy();
            hp[i] = alive[i] ? of(items[i])["hp"_v].get().real() : 0;
        }
        cats = global["catKillCount"_v].get().real();
        row = Row();
    });
    run.frames(7);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(alive[i], !cases[i].broken);
        EXPECT_DOUBLE_EQ(hp[i], cases[i].hpLeft);
    }
    EXPECT_DOUBLE_EQ(cats, 1);
    EXPECT_EQ(row, (Slots{"noone", "noone"}));
}

// A fire volume that burns pops a corn it touches into popcorn with sound 21; one that does not
// burn leaves it. fire_create puts the volume and a light three times its size at the anchor.
TEST(ItemFire, CornPopsInABurningVolume)
{
    Value burning, cold, volume, light;
    double vx = 0, vy = 0, vscale = 0, lscale = 0, ownerFire = -1;
    int popcorn = -1, corn = -1;
    GameRun run;
    itemtest::Stage(run, [&] {
        const Value owner = MakeItem(obj_phone, 500, 400);
        volume = CallAs(owner, "fire_create"_v, false, 0, -60, 2, 2);
        light = of(obj_light_torch)["id"_v];
        MakeItem(obj_item_corn, 1000, 500);
        MakeItem(obj_item_corn, 1500, 500);
        burning = MakeItem(obj_fireCollition, 1000, 500);
        of(burning)["fire"_v] = true;
        cold = MakeItem(obj_fireCollition, 1500, 500);
    });
    run.at(1, [&](Frame&) {
        vx = of(volume)["x"_v].get().real();
        vy = of(volume)["y"_v].get().real();
        vscale = of(volume)["image_xscale"_v].get().real();
        lscale = of(light)["image_yscale"_v].get().real();
        ownerFire = of(obj_phone)["fire"_v].get().real();
    });
    run.at(2, [&](Frame&) {
        popcorn = instance_number(obj_item_corn_popCorn).toInt();
        corn = instance_number(obj_item_corn).toInt();
    });
    run.frames(2);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_DOUBLE_EQ(vx, 500);
    EXPECT_DOUBLE_EQ(vy, 340);
    EXPECT_DOUBLE_EQ(vscale, 2);
    EXPECT_DOUBLE_EQ(lscale, 6);
    EXPECT_DOUBLE_EQ(ownerFire, 0);
    EXPECT_EQ(popcorn, 1);
    EXPECT_EQ(corn, 1);
    bool pop = false;
    for (const gametest::PlayedSound& s : result.sounds)
    {
        pop = pop || s.sound == 21;
    }
    EXPECT_TRUE(pop);
}

// A thrown trap arms on its 60th step, 50 pixels below where it lies; a placed one never does.
TEST(ItemLegholdTrap, AThrownTrapArmsAfter60Steps)
{
    Value thrown;
    std::map<int, int> armed;
    double ax = 0, ay = 0;
    bool thrownLeft = true;
    GameRun run;
    itemtest::Stage(run, [&] {
        SetRow({"noone", "noone"});
        thrown = MakeItem(obj_item_legholdTrap, 400, 300);
        of(thrown)["activate"_v] = true;
        of(thrown)["move_speed"_v] = 35;
        of(thrown)["move_angle"_v] = 0;
        MakeItem(obj_item_legholdTrap, 1400, 300);
    });
    run.every([&](Frame& f) {
        armed[f.number()] = instance_number(obj_legholdTrap_ready).toInt();
        if (f.number() == 60)
        {
            ax = of(obj_legholdTrap_ready)["x"_v].get().real();
            ay = of(obj_legholdTrap_ready)["y"_v].get().real();
            thrownLeft = instance_exists(thrown).truthy();
        }
    });
    run.frames(62);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(armed[59], 0);
    EXPECT_EQ(armed[60], 1);
    EXPECT_EQ(armed[62], 1);
    EXPECT_FALSE(thrownLeft);
    // A friction of 5 from 35: 30 + 25 + ... + 5 = 105 pixels of slide.
    EXPECT_DOUBLE_EQ(ax, 505);
    EXPECT_DOUBLE_EQ(ay, 350);
}

// The trader takes one wanted item from its zone per call and leaves the other type where it
// was, on its own layer; with either type noone it takes nothing. A taken item goes in its next
// step, so the next frame's call takes the other one.
TEST(ItemExchange, OneWantedItemInTheZoneIsSwappedPerCall)
{
    Value trader, far;
    std::vector<bool> results;
    int balls = -1, keys = -1, arrows = -1;
    std::vector<double> keyXs;
    std::string keyLayer;
    double untouchedHp = -1;
    GameRun run;
    itemtest::Stage(run, [&] {
        trader = MakeItem(obj_phone, 800, 500);
        of(trader)["layer"_v] = layer_get_id("Instances_effect");
        MakeItem(obj_item_ball, 760, 480);
        MakeItem(obj_item_ball, 820, 520);
        far = MakeItem(obj_item_ball, 1400, 500);
    });
    const auto exchange = [&](const Value& wanted, const Value& given) {
        results.push_back(
            CallAs(trader, "npc_change_item"_v, 800, 500, 300, 200, wanted, given).truthy());
    };
    run.at(1, [&](Frame&) {
        exchange(noone, obj_item_key);
        exchange(obj_item_ball, noone);
        untouchedHp = of(far)["hp"_v].get().real();
    });
    for (int frame = 2; frame <= 4; ++frame)
    {
        run.at(frame, [&](Frame&) { exchange(obj_item_ball, obj_item_key); });
    }
    run.at(5, [&](Frame&) {
        balls = instance_number(obj_item_ball).toInt();
        keys = instance_number(obj_item_key).toInt();
        for (Inst key : with(obj_item_key))
        {
            keyXs.push_back(key["x"_v].get().real());
            keyLayer = layer_get_name(key["layer"_v]).text();
        }
        arrows = instance_number(obj_effect_itemChangeArrow).toInt();
    });
    run.frames(5);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    EXPECT_EQ(results, (std::vector<bool>{false, false, true, true, false}));
    EXPECT_DOUBLE_EQ(untouchedHp, 1);
    std::sort(keyXs.begin(), keyXs.end());
    EXPECT_EQ(keyXs, (std::vector<double>{760, 820}));
    EXPECT_EQ(keyLayer, "Instances_effect");
    EXPECT_EQ(arrows, 2);
    EXPECT_EQ(balls, 1);
    EXPECT_EQ(keys, 2);
}

// Using an upgrade's handle raises its global by one in the next step and removes the pickup;
// the inventory row stays as it was.
TEST(ItemUpgrade, TheHandleRaisesTheGlobalOnce)
{
    struct Case
    {
        Obj type;
        Var raised;
        double after;
    };
    const Case cases[] = {{obj_item_rabbitFoot, "jump_level"_v, 1},
                          {obj_item_backpack, "inven_max"_v, 5}};
    for (const Case& c : cases)
    {
        double raised = -1;
        bool left = true, guideOn = true;
        Slots row;
        GameRun run;
        PlayerStage(run, [&] { MakeItem(c.type, kHandX, kHandY); });
        run.key(itemtest::kGetItem, 4, 5);
        run.at(6, [&](Frame&) {
            raised = global[c.raised].get().real();
            left = instance_exists(c.type).truthy();
            guideOn = of(obj_gui_tuto_keyGuide)["activate"_v].get().truthy();
            row = Row();
        });
        run.frames(6);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_DOUBLE_EQ(raised, c.after);
        EXPECT_FALSE(left);
        EXPECT_FALSE(guideOn);
        EXPECT_EQ(row, (Slots{"noone", "noone", "noone", "noone"}));
    }
}

}  // namespace lying_item_test
