// Trading with the villagers through the running game: the wanted item dropped into the 150 x 220
// area 100 px above a villager becomes the offered item, one a step, until the limit; then the
// villager offers the item it last took and asks for nothing. The vending villager (a carrot for a
// key, five times) turns dark grey once used up and swaps its two items on every change of
// `activate`, with its limit restored and its count kept.
#include "game/villagers/VillagerStage.h"

#include <gtest/gtest.h>

#include <string>

namespace trade_test
{

using namespace game;
using gametest::Frame;
using gametest::GameResult;
using gametest::GameRun;
using gametest::When;
using villagertest::Count;

constexpr double kX = 900, kY = 700;

struct TradeCase
{
    const char* name;
    Obj villager;
    double limit;  // < 0: the villager's own default
    int offered;   // carrots dropped, one every 4 steps
    int traded;    // offered items that appear
    double inputAfter, returnAfter;
};

TEST(Trade, TakesTheWantedItemUpToTheLimitThenOffersWhatItTook)
{
    const TradeCase cases[] = {
        {"rabbit, limit 0", obj_npc_rabbit, 0, 3, 1, noone, 558},
        {"rabbit, limit 1", obj_npc_rabbit, 1, 3, 1, noone, 558},
        {"rabbit, limit 3", obj_npc_rabbit, 3, 5, 3, noone, 558},
        {"rabbit worker, limit 2", obj_npc_rabbit_worker, 2, 4, 2, noone, 558},
        {"sheep worker, limit 2", obj_npc_sheepWorker, 2, 4, 2, noone, 558},
        {"cat guard, limit 2", obj_npc_catGuard, 2, 4, 2, noone, 558},
        {"vending villager, defaults", obj_npc_autoSeller, -1, 7, 5, noone, 558},
    };
    for (const TradeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool vending = c.villager.index == obj_npc_autoSeller.index;
        const Obj given = vending ? obj_item_key : obj_item_hammer;
        Value villager;
        int dropped = 0;
        std::vector<int> givenAt;
        Value inputAfter, returnAfter, blend, blendBefore;
        GameRun run;
        run.place(c.villager, kX, kY, [&] {
            if (!vending)
            {
                Inst self(Context::self());
                self["input_item"_v] = obj_item_carrot;
                self["return_item"_v] = obj_item_hammer;
                self["item_change_limit"_v] = c.limit;
            }
        });
        run.at(
            1,
            [&](Frame&) {
                villagertest::SetGlobals();
                villager = instance_find(c.villager, 0);
            },
            When::BeginStep);
        run.every(
            [&](Frame& f) {
                if (f.number() >= 2 && f.number() % 4 == 0 && dropped < c.offered)
                {
                    instance_create_layer(kX, kY - 100, "Instances_obj", obj_item_carrot);
                    ++dropped;
                }
                if (f.number() == 4 * (c.traded) + 1)
                {
                    blendBefore = of(villager)["image_blend"_v];
                }
            },
            When::BeginStep);
        run.every([&](Frame&) {
            givenAt.push_back(Count(given));
            inputAfter = of(villager)["input_item"_v];
            returnAfter = of(villager)["return_item"_v];
            blend = of(villager)["image_blend"_v];
        });
        run.frames(4 * c.offered + 10);
        const GameResult result = run.start();
        ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
        EXPECT_EQ(givenAt.back(), c.traded);
        // One item a step at most.
        for (size_t i = 1; i < givenAt.size(); ++i)
        {
            EXPECT_LE(givenAt[i] - givenAt[i - 1], 1);
        }
        EXPECT_EQ(inputAfter, Value(c.inputAfter));
        EXPECT_EQ(returnAfter, Value(c.returnAfter));
        if (vending)
        {
            EXPECT_EQ(blend, Value(4210752));
        }
    }
}

TEST(Trade, VendingVillagerSwapsOnEveryChangeOfActivateAndKeepsItsCount)
{
    Value seller;
    std::vector<std::string> seen;
    GameRun run;
    run.place(obj_npc_autoSeller, kX, kY);
    run.at(
        1,
        [&](Frame&) {
            villagertest::SetGlobals();
            seller = instance_find(obj_npc_autoSeller, 0);
        },
        When::BeginStep);
    // Two carrots become two keys; then activate goes true, stays true, goes false.
    run.at(
        4, [&](Frame&) { instance_create_layer(kX, kY - 100, "Instances_obj", obj_item_carrot); },
        When::BeginStep);
    run.at(
        8, [&](Frame&) { instance_create_layer(kX, kY - 100, "Instances_obj", obj_item_carrot); },
        When::BeginStep);
    auto look = [&] {
        seen.push_back(of(seller)["input_item"_v].get().text() + "/" +
                       of(seller)["return_item"_v].get().text() + "/" +
                       of(seller)["item_changed_numb"_v].get().text());
    };
    run.at(12, [&](Frame&) {
        look();
        // The keys it gave lie in its area: moved away, so that only the key dropped next counts.
        for (Inst key : with(obj_item_key))
        {
            key["x"_v] = 100;
        }
    });
    run.at(
        13, [&](Frame&) { of(seller)["activate"_v] = true; }, When::BeginStep);
    run.at(13, [&](Frame&) { look(); });
    run.at(
        14, [&](Frame&) { of(seller)["activate"_v] = true; }, When::BeginStep);
    run.at(14, [&](Frame&) { look(); });
    // A key taken for a carrot after the swap counts on from two.
    run.at(
        15, [&](Frame&) { instance_create_layer(kX, kY - 100, "Instances_obj", obj_item_key); },
        When::BeginStep);
    run.at(18, [&](Frame&) { look(); });
    run.at(
        19, [&](Frame&) { of(seller)["activate"_v] = false; }, When::BeginStep);
    run.at(19, [&](Frame&) { look(); });
    run.frames(20);
    const GameResult result = run.start();
    ASSERT_TRUE(result.ranClean()) << result.printed << result.errors;
    const std::vector<std::string> expected = {"558/153/2", "153/558/2", "153/558/2", "153/558/3",
                                               "558/153/3"};
    EXPECT_EQ(seen, expected);
}

}  // namespace trade_test
